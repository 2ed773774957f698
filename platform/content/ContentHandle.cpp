#include "platform/content/ContentHandle.h"

namespace platform {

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
  state_->released = true;
  if (state_->release) std::exchange(state_->release, {})();
  state_->items.clear();
}

}  // namespace platform
