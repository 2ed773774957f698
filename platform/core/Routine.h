#pragma once
// Routines: C++20 coroutines run by the runtime once per frame, owned by a
// component (Component::StartRoutine) and stopped with it.
//
//   platform::Routine Blink(Label& label) {
//     co_await platform::WaitForSeconds{0.5f};   // scaled time
//     co_await platform::NextFrame{};
//     co_await platform::WaitUntil{[&] { return ready; }};
//     co_await FadeOut(label);                   // nested routine: runs to its end first
//   }
//
// A routine starts at once and runs to its first wait inside StartRoutine. Every
// wait resumes on a later frame, never the frame it began in. Anything with
// `bool isDone() const` (a scene load handle, a lock) can be awaited too; the
// routine watches that very object, not a copy.
//
// g++ 12 copies a brace-built temporary of a co_await expression bit by bit and
// destroys both copies, so a lambda that owns memory (captures a string or a Ref
// by value) is freed twice when written inside the co_await. WaitUntil and
// WaitWhile therefore take such a condition only by name:
//
//     auto arrived = [piece, name] { return piece && piece->name() == name; };
//     co_await platform::WaitUntil{arrived};
//
// A condition that is trivially copyable (captures by reference, `this`, numbers)
// may stay inline, and so may a routine or a value returned by a call. The same
// holds for the arguments of a nested routine: name an aggregate or an owning
// lambda before `co_await Child(...)`.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Time.h"

namespace platform {

struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
// A wait condition: a named callable (copied), or a temporary that copies bit by bit safely.
template <class F>
concept WaitCondition = std::is_invocable_r_v<bool, std::remove_reference_t<F>&> &&
                        (std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<std::remove_cvref_t<F>>);

// Resumes on the first later frame on which `condition` is true.
class WaitUntil {
 public:
  template <WaitCondition F>
  WaitUntil(F&& condition) : condition_(std::forward<F>(condition)) {}
  const std::function<bool()>& condition() const { return condition_; }

 private:
  std::function<bool()> condition_;
};

// Resumes on the first later frame on which `condition` is false.
class WaitWhile {
 public:
  template <WaitCondition F>
  WaitWhile(F&& condition) : condition_(std::forward<F>(condition)) {}
  const std::function<bool()>& condition() const { return condition_; }

 private:
  std::function<bool()> condition_;
};

template <class T>
concept Completable = requires(const T& t) {
  { t.isDone() } -> std::convertible_to<bool>;
};

namespace detail {

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Condition, Child };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  std::uint64_t frame = 0;  // frame the wait began in
  double until = 0.0;
  std::function<bool()> condition;
};

}  // namespace detail

class Routine;
struct RoutineChildAwaiter;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle done) noexcept;
    void await_resume() noexcept {}
  };

  // Suspends the calling routine with a wait that the scheduler checks each frame.
  struct WaitAwaiter {
    detail::RoutineWait wait;
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle waiting) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    detail::RoutineWait wait;
    promise_type* parent = nullptr;
    promise_type* child = nullptr;
    const Time* clock = nullptr;  // set by the scheduler, handed down to children
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForSeconds wait);
    WaitAwaiter await_transform(WaitForSecondsRealtime wait);
    WaitAwaiter await_transform(const WaitUntil& wait);
    WaitAwaiter await_transform(const WaitWhile& wait);
    RoutineChildAwaiter await_transform(Routine&& child);
    template <class T>
      requires Completable<std::remove_cvref_t<T>>
    WaitAwaiter await_transform(T&& completable) {
      using Plain = std::remove_cvref_t<T>;
      static_assert(std::is_lvalue_reference_v<T> || !std::is_aggregate_v<Plain> || std::is_trivially_copyable_v<Plain>,
                    "co_await of a brace-built object that owns memory: name it first (see the top of Routine.h)");
      // Lives until the co_await expression ends, which is after the routine resumes.
      const Plain* watched = &completable;
      return await_transform(WaitUntil{[watched] { return watched->isDone(); }});
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // For the scheduler: give up ownership of the coroutine frame.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  friend struct RoutineChildAwaiter;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Runs a nested routine to its end before the caller goes on.
struct RoutineChildAwaiter {
  Routine child;
  bool await_ready() noexcept;
  std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
  void await_resume();
};

inline RoutineChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return RoutineChildAwaiter{std::move(child)};
}

}  // namespace platform
