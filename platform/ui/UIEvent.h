#pragma once
// UIEvent: the listeners of a control's event, in two lists kept apart: the calls
// set in the scene description (a target object and a message name, sent with
// SendMessage) and the listeners code adds. Code can only remove its own.
// Invoke runs the scene calls first, then a copy of the code listeners, since a
// listener may add or remove listeners; one that throws is logged and the rest run.
// Events with a value (a toggle's bool, a slider's float, a field's text) hand it
// to every listener, and to the scene calls as their message argument.
#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

struct PersistentCall {
  Ref<GameObject> target;
  std::string method;
};

namespace detail {
void SendPersistentCalls(const std::vector<PersistentCall>& calls, const std::any& argument);
void LogListenerFailure(const std::exception* error);
}  // namespace detail

template <class... Args>
class BasicUIEvent {
  static_assert(sizeof...(Args) <= 1, "a UI event carries at most one value");

 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  ListenerId AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back(Entry{id, std::move(listener)});
    return id;
  }
  // False when no code listener has that id.
  bool RemoveListener(ListenerId id) {
    return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  // Every code-added listener; the scene's calls stay.
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

  void Invoke(Args... args) const {
    // Copies: any call may change either list (or destroy the control) while we walk.
    const std::vector<Entry> listeners = listeners_;
    std::any value;
    if constexpr (sizeof...(Args) == 1) value = std::any(args...);
    detail::SendPersistentCalls(persistent_, value);
    for (const Entry& entry : listeners) {
      if (!entry.call) continue;
      try {
        entry.call(args...);
      } catch (const std::exception& e) {
        detail::LogListenerFailure(&e);
      } catch (...) {
        detail::LogListenerFailure(nullptr);
      }
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener call;
  };
  std::vector<PersistentCall> persistent_;
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

using UIEvent = BasicUIEvent<>;

}  // namespace platform
