#pragma once
// DebugConsole: the in-game debug console of development builds, over everything
// the game draws: the log's recent lines with their levels, newest at the bottom,
// scrolled by wheel or drag, and a CLOSE button. It follows the log while open and
// survives scene loads. One at a time: opening it again keeps the one there.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Label;
class RectTransform;
class ScrollRect;

class DebugConsole final : public Component {
 public:
  static constexpr const char* kObjectName = "DebugConsole";
  static constexpr int kSortingOrder = 2000;
  static constexpr float kLineHeight = 34.0f;

  // The open console, opened now when none is; null when no runtime runs on this thread.
  static DebugConsole* Open();
  // Null when none is open.
  static DebugConsole* Current() { return current_.get(); }
  void Close();

  // The lines as shown, oldest first ("[level] text").
  std::vector<std::string> ShownLines() const;

  void OnUpdate() override;

 private:
  // toNewest: scrolled to the newest line, else only when the reader was there.
  void Refresh(bool toNewest);

  static inline Ref<DebugConsole> current_;
  std::uint64_t shownWritten_ = 0;
  Ref<RectTransform> content_;
  Ref<ScrollRect> scroll_;
  std::vector<Ref<Label>> lines_;
};

}  // namespace platform
