/*
 * Keeps type and callback pairs in the order added and, on a pointer event, runs those whose type
 * matches.
 */
#include "platform/ui/EventTrigger.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace platform {

void EventTrigger::AddListener(PointerEventType type, Callback callback) {
  entries_.push_back(Entry{type, std::move(callback)});
}

void EventTrigger::RemoveListeners(PointerEventType type) {
  std::erase_if(entries_, [type](const Entry& e) { return e.type == type; });
}

bool EventTrigger::HandlesPointer(PointerEventType type) const {
  for (const Entry& e : entries_) {
    if (e.type == type) return true;
  }
  return false;
}

void EventTrigger::OnPointer(const PointerEventData& data) {
  if (!isActiveAndEnabled()) return;
  // A callback may add or remove listeners, which would invalidate a loop over entries_ itself;
  // such changes show from the next event.
  const std::vector<Entry> entries = entries_;
  for (const Entry& e : entries) {
    if (e.type != data.type || !e.callback) continue;
    // One try per callback, so the others still run after a throw.
    try {
      e.callback(data);
    } catch (const std::exception& ex) {
      Log::Error(std::string("EventTrigger callback threw: ") + ex.what());
    } catch (...) {
      Log::Error("EventTrigger callback threw");
    }
  }
}

}  // namespace platform
