#pragma once
// The handle of an asynchronous load: progress 0..1, done, and its outcome.
// Routines may `co_await` it.
#include <memory>

#include "platform/core/Status.h"

namespace platform {

class LoadHandle {
 public:
  struct State {
    float progress = 0.0f;
    bool done = false;
    bool allowActivation = true;
    Status status;
  };

  LoadHandle() : state_(std::make_shared<State>()) {}
  explicit LoadHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

  float progress() const { return state_->progress; }
  bool isDone() const { return state_->done; }
  const Status& status() const { return state_->status; }
  // A scene load stops at 0.9, built but not switched to, while activation is not allowed.
  bool allowSceneActivation() const { return state_->allowActivation; }
  void SetAllowSceneActivation(bool allow) { state_->allowActivation = allow; }
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
