#pragma once
// UIEvent: the listeners of a control's event, in two lists kept apart: the calls
// set in the scene description (a target object and a message name, sent with
// SendMessage) and the listeners code adds. Code can only remove its own.
// Invoke runs the scene calls first, then a copy of the code listeners, since a
// listener may add or remove listeners; one that throws is logged and the rest run.
#include <cstdint>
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

class UIEvent {
 public:
  using Listener = std::function<void()>;
  using ListenerId = std::uint64_t;

  ListenerId AddListener(Listener listener);
  // False when no code listener has that id.
  bool RemoveListener(ListenerId id);
  // Every code-added listener; the scene's calls stay.
  void RemoveAllListeners();
  std::size_t listenerCount() const { return listeners_.size(); }

  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

  void Invoke() const;

 private:
  struct Entry {
    ListenerId id;
    Listener call;
  };
  std::vector<PersistentCall> persistent_;
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace platform
