#pragma once
// ContentHandle: the handle of one asynchronous content load (an asset, a list of
// assets, or a catalogue). It reports progress 0..1, done and the outcome, hands out
// the loaded values, and gives them back with Release. Routines may `co_await` it.
// A handle is a shared view: copies see the same load. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Status.h"

namespace platform {

class ContentHandle {
 public:
  struct Item {
    std::type_index type = typeid(void);
    std::shared_ptr<void> value;
  };
  struct State {
    float progress = 0.0f;
    bool done = false;
    bool released = false;
    Status status;
    std::vector<Item> items;                      // in the order asked for
    std::function<void()> release;                // gives the items back to the cache
    std::vector<std::function<void()>> onDone;    // run once, when done
  };

  ContentHandle() = default;
  explicit ContentHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  // A load that failed before it could start (a key found nowhere, say).
  static ContentHandle Failed(Status status);

  // True for a handle of a load that was started and not released yet.
  bool valid() const { return state_ != nullptr && !state_->released; }
  bool isDone() const { return state_ == nullptr || state_->done; }
  float progress() const { return state_ == nullptr ? 0.0f : state_->progress; }
  Status status() const;
  bool succeeded() const { return state_ != nullptr && state_->done && state_->status.ok(); }

  // The first loaded value as T; null while loading, on failure, or for another type.
  template <class T>
  std::shared_ptr<T> Result() const;
  // Every loaded value of type T, in order.
  template <class T>
  std::vector<std::shared_ptr<T>> Results() const;

  // Runs `call` when the load is done (at once when it is).
  void OnDone(std::function<void()> call) const;
  // Gives the loaded values back; the handle (and its copies) become invalid. A load
  // still running ends at once with "CONTENT_RELEASED".
  void Release();

  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

template <class T>
std::shared_ptr<T> ContentHandle::Result() const {
  if (state_ == nullptr || state_->released || !state_->done) return nullptr;
  for (const Item& item : state_->items) {
    if (item.type == typeid(T)) return std::static_pointer_cast<T>(item.value);
  }
  return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> ContentHandle::Results() const {
  std::vector<std::shared_ptr<T>> out;
  if (state_ == nullptr || state_->released) return out;
  for (const Item& item : state_->items) {
    if (item.type == typeid(T) && item.value != nullptr) out.push_back(std::static_pointer_cast<T>(item.value));
  }
  return out;
}

}  // namespace platform
