#pragma once
// EventTrigger: pointer-event callbacks added by code, per event type. Each
// AddListener adds one callback; they run in the order added, over a copy.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class EventTrigger final : public Component, public PointerHandler {
 public:
  using Callback = std::function<void(const PointerEventData&)>;

  void AddListener(PointerEventType type, Callback callback);
  void RemoveAllListeners() { entries_.clear(); }
  // Every entry of that type; the other types keep theirs.
  void RemoveListeners(PointerEventType type);
  std::size_t entryCount() const { return entries_.size(); }

  bool HandlesPointer(PointerEventType type) const override;
  void OnPointer(const PointerEventData& data) override;

 private:
  struct Entry {
    PointerEventType type;
    Callback callback;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
