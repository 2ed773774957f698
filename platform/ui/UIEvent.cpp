#include "platform/ui/UIEvent.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace platform {

UIEvent::ListenerId UIEvent::AddListener(Listener listener) {
  const ListenerId id = nextId_++;
  listeners_.push_back(Entry{id, std::move(listener)});
  return id;
}

bool UIEvent::RemoveListener(ListenerId id) {
  return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
}

void UIEvent::RemoveAllListeners() { listeners_.clear(); }

void UIEvent::Invoke() const {
  // Copies: any call may change either list (or destroy the control) while we walk.
  const std::vector<PersistentCall> persistent = persistent_;
  const std::vector<Entry> listeners = listeners_;
  for (const PersistentCall& call : persistent) {
    if (GameObject* target = call.target.get()) target->SendMessage(call.method, {}, true);
  }
  for (const Entry& entry : listeners) {
    if (!entry.call) continue;
    try {
      entry.call();
    } catch (const std::exception& e) {
      Log::Error(std::string("UI event listener threw: ") + e.what());
    } catch (...) {
      Log::Error("UI event listener threw");
    }
  }
}

}  // namespace platform
