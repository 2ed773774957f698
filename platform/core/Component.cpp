/*
 * Passes a component's requests through its owner to the runtime, which runs the routines and
 * delayed calls; the enabled flag and the message handlers are kept in the component itself. Calls
 * that reach the runtime need owner_ to be set, but SetEnabled and isActiveAndEnabled also work
 * without it.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

Runtime& Component::runtime() const { return owner_->runtime(); }

const std::string& Component::name() const { return owner_->name(); }

std::string Component::Describe() const { return TypeName() + " on '" + owner_->transform().Path() + "'"; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the runtime is told, so that isActiveAndEnabled already gives the new answer
  // during the notification.
  enabled_ = enabled;
  if (owner_ != nullptr) owner_->runtime().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) { return runtime().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineId id) { runtime().StopRoutine(id); }

void Component::StopAllRoutines() { runtime().StopRoutinesOf(*this); }

bool Component::IsRoutineRunning(RoutineId id) const { return runtime().IsRoutineRunning(id); }

void Component::Invoke(std::function<void()> call, float delaySeconds) {
  runtime().Delay(delaySeconds, std::move(call), Ref<Object>(this));
}

void Component::CancelInvokes() { runtime().CancelDelayedCallsOf(*this); }

void Component::ReceiveMessage(std::string method, MessageHandler handler) {
  messages_.emplace_back(std::move(method), std::move(handler));
}

// Every handler registered under the name runs, in order of registration. The result tells whether
// one matched, even if it threw, and a throwing handler does not keep the next from running.
bool Component::HandleMessage(std::string_view method, const std::any& argument) {
  bool handled = false;
  // Handlers may add handlers, so walk by index over the count at the start.
  const std::size_t count = messages_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (messages_[i].first != method) continue;
    handled = true;
    // Copied because a handler that calls ReceiveMessage may make the vector reallocate, which
    // would destroy the function while it runs.
    MessageHandler handler = messages_[i].second;
    try {
      handler(argument);
    } catch (const std::exception& e) {
      Log::Error("message " + std::string(method) + " to " + owner_->transform().Path() + " failed: " + e.what());
    } catch (...) {
      Log::Error("message " + std::string(method) + " to " + owner_->transform().Path() + " failed");
    }
  }
  return handled;
}

}  // namespace platform
