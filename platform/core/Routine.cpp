/*
 * Carries out the suspend and resume steps that link routines into a chain of parents and
 * children. A timed or conditional wait is stored in the promise and control returns to whoever
 * resumed the routine. A nested routine is linked to its caller and entered directly, and its end
 * jumps straight back to the parent. An exception that escapes a child is kept in its promise and
 * rethrown in the parent.
 */
#include "platform/core/Routine.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) noexcept {
  promise_type* parent = done.promise().parent;
  // A root has nobody to continue, so control returns to the resumer and the finished frame stays
  // suspended until its owner destroys it.
  if (parent == nullptr) return std::noop_coroutine();
  // Unlinked before the parent runs, or the scheduler's search for the innermost routine would end
  // in this finished frame.
  parent->child = nullptr;
  parent->wait = {};
  return Handle::from_promise(*parent);
}

void Routine::WaitAwaiter::await_suspend(Handle waiting) noexcept {
  promise_type& promise = waiting.promise();
  const Time* clock = promise.clock;
  wait.frame = clock != nullptr ? clock->frameCount : 0;
  if (wait.kind == detail::WaitKind::ScaledSeconds) {
    // Turns a duration into a deadline: 0.5 seconds awaited at time 10.0 gives 10.5.
    wait.until += clock != nullptr ? clock->time : 0.0;
  } else if (wait.kind == detail::WaitKind::RealSeconds) {
    wait.until += clock != nullptr ? clock->unscaledTime : 0.0;
  }
  promise.wait = std::move(wait);
}

// An empty or finished child skips the suspension, so await_suspend can count on a valid handle.
bool RoutineChildAwaiter::await_ready() noexcept { return child.done(); }

std::coroutine_handle<> RoutineChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
  Routine::promise_type& parentPromise = parent.promise();
  Routine::promise_type& childPromise = child.handle_.promise();
  childPromise.parent = &parentPromise;
  childPromise.clock = parentPromise.clock;
  parentPromise.child = &childPromise;
  parentPromise.wait = {detail::WaitKind::Child, 0, 0.0, {}};
  return child.handle_;  // the child starts now and runs to its first wait
}

void RoutineChildAwaiter::await_resume() {
  if (child.handle_ && child.handle_.promise().error) {
    std::rethrow_exception(child.handle_.promise().error);
  }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return WaitAwaiter{{detail::WaitKind::NextFrame, 0, 0.0, {}}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
  return WaitAwaiter{{detail::WaitKind::ScaledSeconds, 0, static_cast<double>(wait.seconds), {}}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
  return WaitAwaiter{{detail::WaitKind::RealSeconds, 0, static_cast<double>(wait.seconds), {}}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const WaitUntil& wait) {
  return WaitAwaiter{{detail::WaitKind::Condition, 0, 0.0, wait.condition()}};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const WaitWhile& wait) {
  return WaitAwaiter{{detail::WaitKind::Condition, 0, 0.0, [condition = wait.condition()] { return !condition(); }}};
}

}  // namespace platform


