#pragma once
// StandInAdOverlay: a stand-in ad on screen, over everything the game draws: the video
// full window, a line saying it is a stand-in, and a close button. Closing reports
// whether the video had played to its end. Main thread only.
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/media/VideoClip.h"

namespace platform {

class StandInAdOverlay final : public Component {
 public:
  static constexpr const char* kObjectName = "StandInAd";
  static constexpr int kSortingOrder = 1001;

  // False when no runtime runs on this thread.
  static bool Open(std::shared_ptr<VideoClip> clip, bool rewarded, std::function<void(bool watchedToEnd)> onClosed);

  void OnUpdate() override;
  bool watchedToEnd() const { return watchedToEnd_; }

 private:
  void Close();

  std::function<void(bool)> onClosed_;
  bool rewarded_ = false;
  bool watchedToEnd_ = false;
};

}  // namespace platform
