#include "platform/content/ContentHandle.h"

namespace platform {

ContentHandle ContentHandle::Failed(Status status) {
  auto state = std::make_shared<State>();
  state->done = true;
  state->progress = 1.0f;
  state->status = std::move(status);
  return ContentHandle(state);
}

Status ContentHandle::status() const {
  if (state_ == nullptr) return Status::Error("CONTENT_NO_LOAD", "no load was started");
  return state_->status;
}

void ContentHandle::OnDone(std::function<void()> call) const {
  if (state_ == nullptr || state_->done) {
    call();
    return;
  }
  state_->onDone.push_back(std::move(call));
}

void ContentHandle::Release() {
  if (state_ == nullptr || state_->released) return;
  auto state = state_;  // a callback below may drop the last other owner
  state->released = true;
  if (state->release) std::exchange(state->release, {})();
  state->items.clear();
  // Whoever waits on a load given up is told so rather than left waiting.
  if (!state->done) {
    state->done = true;
    state->status = Status::Error("CONTENT_RELEASED", "the load was released before it finished");
    for (auto& call : std::exchange(state->onDone, {})) call();
  }
}

}  // namespace platform
