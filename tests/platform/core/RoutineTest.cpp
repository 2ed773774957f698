/*
 * Checks how coroutines started on a component are resumed, made to wait and ended by the
 * runtime's frame loop. Small coroutines append words to a trace, and the tests read it between
 * calls to Step, so the order of the words shows when each piece ran. StartRoutine runs a body up
 * to its first wait, and Step carries it on from there. Later tests cover the ways a routine ends
 * (stop, deactivation, destruction, exceptions) and which wait conditions may be written inline. A
 * Tracker held inside a coroutine shows when its frame is destroyed.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

class RoutineTest : public ::testing::Test {
 protected:
  Runtime runtime;
  LogCapture log;
  GameObject& object = runtime.CreateGameObject("Owner");
  Recorder& owner = object.AddComponent<Recorder>();
  // Coroutines keep references to this vector across frames. It is declared last and so destroyed
  // before runtime, which means a routine that holds a Tracker has to be ended before the test
  // body returns.
  std::vector<std::string> trace;
};

Routine Steps(std::vector<std::string>& trace) {
  trace.push_back("begin");
  co_await NextFrame{};
  trace.push_back("next");
  co_await WaitForSeconds{0.5f};
  trace.push_back("waited");
}

// The half-second wait begins inside the first step, at time 0.25, so it is due at 0.75. The
// second step reaches only 0.5 and the third reaches 0.75. Quarters are exact in binary, so no
// rounding blurs the limit.
TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOnLaterFrames) {
  RoutineId id = owner.StartRoutine(Steps(trace));
  EXPECT_THAT(trace, ElementsAre("begin"));
  runtime.Step(0.25f);
  EXPECT_THAT(trace, ElementsAre("begin", "next"));
  runtime.Step(0.25f);
  EXPECT_EQ(trace.size(), 2u);
  EXPECT_TRUE(owner.IsRoutineRunning(id));
  runtime.Step(0.25f);
  EXPECT_THAT(trace, ElementsAre("begin", "next", "waited"));
  EXPECT_FALSE(owner.IsRoutineRunning(id));
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTimeAndRealtimeDoesNot) {
  bool scaled = false;
  bool real = false;
  // The lambda captures nothing and takes its data as parameters. Parameters are stored in the
  // coroutine frame, while captures would live in the temporary closure, which is gone by the time
  // the routine resumes.
  owner.StartRoutine([](bool& done) -> Routine {
    co_await WaitForSeconds{1.0f};
    done = true;
  }(scaled));
  owner.StartRoutine([](bool& done) -> Routine {
    co_await WaitForSecondsRealtime{1.0f};
    done = true;
  }(real));
  // At scale 0.5 a step of 1.0 adds 0.5 to scaled time and 1.0 to real time. The realtime wait
  // therefore ends after one step and the scaled wait after two.
  runtime.SetTimeScale(0.5f);
  runtime.Step(1.0f);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  runtime.Step(1.0f);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, WaitUntilChecksEachLaterFrame) {
  bool flag = true;  // already true: still resumes only on the next frame
  int checks = 0;
  owner.StartRoutine([](bool& f, int& n, std::vector<std::string>& t) -> Routine {
    // This closure holds only references, so it may be passed as a temporary; the static_asserts
    // further down pin that rule.
    co_await WaitUntil{[&] {
      ++n;
      return f;
    }};
    t.push_back("until");
    // Cleared before the next wait so that its condition holds and the routine stays suspended
    // until the test sets the flag again.
    f = false;
    co_await WaitWhile{[&] { return !f; }};
    t.push_back("while");
  }(flag, checks, trace));
  EXPECT_TRUE(trace.empty());
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("until"));
  // One check after one step: the condition is not evaluated when the wait begins, only in the
  // later frame.
  EXPECT_EQ(checks, 1);
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  EXPECT_EQ(trace.size(), 1u);
  flag = true;
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("until", "while"));
}

// The tag is taken by value so that the frame owns the text it still needs after the suspension.
Routine Inner(std::vector<std::string>& trace, std::string tag) {
  trace.push_back(tag + ":in");
  co_await NextFrame{};
  trace.push_back(tag + ":out");
}

Routine Outer(std::vector<std::string>& trace) {
  trace.push_back("outer:begin");
  co_await Inner(trace, "a");
  trace.push_back("outer:between");
  co_await Inner(trace, "b");
  trace.push_back("outer:end");
}

// When an inner routine ends, its caller goes on in the same step and runs to the next real wait.
// The first step therefore yields three entries, from "a:out" to "b:in", and the two NextFrame
// waits cost two steps in total; nesting adds none.
TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
  owner.StartRoutine(Outer(trace));
  EXPECT_THAT(trace, ElementsAre("outer:begin", "a:in"));
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("outer:begin", "a:in", "a:out", "outer:between", "b:in"));
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("outer:begin", "a:in", "a:out", "outer:between", "b:in", "b:out", "outer:end"));
}

// Lives as a local in a coroutine, so its destructor runs when the body ends or when a suspended
// frame is destroyed. One "frame freed" entry stands for one destruction, which makes a leaked or
// doubly freed frame visible in the trace.
struct Tracker {
  std::vector<std::string>* trace;
  ~Tracker() { trace->push_back("frame freed"); }
};

// Has no way to finish by itself, so a "frame freed" entry can only come from the frame being
// destroyed from outside.
Routine Forever(std::vector<std::string>& trace) {
  Tracker tracker{&trace};
  for (;;) {
    co_await NextFrame{};
    trace.push_back("tick");
  }
}

TEST_F(RoutineTest, StopsWithItsOwnerAndOnDeactivation) {
  owner.StartRoutine(Forever(trace));
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("tick"));
  // Deactivation frees the frame at once, without waiting for a step, and activating the object
  // again does not bring the routine back.
  object.SetActive(false);
  EXPECT_THAT(trace, ElementsAre("tick", "frame freed"));
  object.SetActive(true);
  runtime.Step(0.1f);
  EXPECT_EQ(trace.size(), 2u);

  trace.clear();
  owner.StartRoutine(Forever(trace));
  runtime.Destroy(object);
  runtime.Step(0.1f);  // ticks once, then goes with the object at frame end
  EXPECT_THAT(trace, ElementsAre("tick", "frame freed"));
}

TEST_F(RoutineTest, StartOnInactiveObjectLogsAndDoesNotRun) {
  object.SetActive(false);
  // Steps(trace) creates the coroutine, but its body has not begun: "begin" is missing from the
  // trace. An id of 0 reports that nothing was started.
  EXPECT_EQ(owner.StartRoutine(Steps(trace)), 0u);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(log.ContainsSubstring("is inactive; the routine does not run"));
}

TEST_F(RoutineTest, StopRoutineFreesTheFrameAndARoutineMayStopItself) {
  RoutineId id = owner.StartRoutine(Forever(trace));
  owner.StopRoutine(id);
  EXPECT_THAT(trace, ElementsAre("frame freed"));
  trace.clear();
  RoutineId self = 0;
  // The id is taken by reference because it is known only once StartRoutine has returned. The
  // first NextFrame is needed for the same reason: before it, me would still be 0.
  self = owner.StartRoutine([](Recorder& r, RoutineId& me, std::vector<std::string>& t) -> Routine {
    Tracker tracker{&t};
    co_await NextFrame{};
    // Stopping itself does not destroy the frame that is still executing. The body runs on to its
    // next wait, and only there is the frame freed, so "after stop" comes before "frame freed".
    r.StopRoutine(me);
    t.push_back("after stop");
    co_await NextFrame{};
    t.push_back("never");
  }(owner, self, trace));
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("after stop", "frame freed"));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
  owner.StartRoutine([]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
  }());
  runtime.Step(0.1f);
  EXPECT_TRUE(log.ContainsSubstring("routine broke"));
  runtime.Step(0.1f);  // nothing left to resume
}

// A wait condition that throws ends its routine with a log line and never reaches
// past the frame, whatever it throws.
TEST_F(RoutineTest, AThrowingWaitConditionIsLoggedAndEndsTheRoutine) {
  // The second condition throws an int, which a handler for std::exception alone would let
  // through.
  const std::function<bool()> conditions[] = {
      []() -> bool { throw std::runtime_error("condition broke"); },
      []() -> bool { throw 7; },
  };
  for (const auto& condition : conditions) {
    log.Clear();
    bool resumed = false;
    const RoutineId id = owner.StartRoutine([](std::function<bool()> c, bool& after) -> Routine {
      // The condition is a named parameter stored in the frame; a std::function passed as a
      // temporary would not compile here.
      co_await WaitUntil{c};
      after = true;
    }(condition, resumed));
    EXPECT_NO_THROW(runtime.Step(0.1f));
    EXPECT_FALSE(owner.IsRoutineRunning(id));
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(log.ContainsSubstring("routine of platform::testing::Recorder on 'Owner' failed in its wait"))
        << ::testing::PrintToString(log.Texts());
  }
}

TEST_F(RoutineTest, ALoadHandleCanBeAwaited) {
  runtime.AddSceneSource("Empty", R"({"objects": []})");
  runtime.KeepAcrossLoads(object);
  // The handle copied into the routine reports on the same load as the one held by the test. The
  // first step brings the load to 0.9, the second finishes it, and the third gives the routine a
  // frame in which to see that.
  LoadHandle handle = runtime.LoadSceneAsync("Empty", LoadSceneMode::Additive);
  owner.StartRoutine([](LoadHandle h, std::vector<std::string>& t) -> Routine {
    co_await h;
    t.push_back(h.status().ok() ? "loaded" : "failed");
  }(handle, trace));
  runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(handle.progress(), 0.9f);
  EXPECT_TRUE(trace.empty());
  runtime.Step(0.1f);
  EXPECT_TRUE(handle.isDone());
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("loaded"));
}

// A condition that owns memory is refused inline (g++ 12 would free it twice) and
// taken by name; one that only refers to things may stay inline.
struct OwningCondition {
  std::string text;
  bool operator()() const { return !text.empty(); }
};
struct ReferringCondition {
  const bool* flag;
  bool operator()() const { return *flag; }
};
// A plain type in is_constructible stands for a temporary and a type with & for a named object.
// The same OwningCondition is therefore refused here and accepted three lines below. The last
// assert shows that something that cannot be called is refused as well.
static_assert(!std::is_constructible_v<WaitUntil, OwningCondition>);
static_assert(!std::is_constructible_v<WaitWhile, OwningCondition>);
static_assert(!std::is_constructible_v<WaitUntil, std::function<bool()>>);
static_assert(std::is_constructible_v<WaitUntil, OwningCondition&>);
static_assert(std::is_constructible_v<WaitUntil, const std::function<bool()>&>);
static_assert(std::is_constructible_v<WaitUntil, ReferringCondition>);
static_assert(!std::is_constructible_v<WaitUntil, int>);

TEST_F(RoutineTest, NamedConditionsMayCaptureARefAndAString) {
  GameObject& target = runtime.CreateGameObject("Target");
  Ref<GameObject> ref(target);
  bool released = false;
  owner.StartRoutine([](Ref<GameObject> watched, std::string expected, bool& gate,
                        std::vector<std::string>& t) -> Routine {
    // Forty characters exceed the inline buffer of the common std::string implementations, so the
    // closure owns heap memory and a wrong copy or a second free would matter.
    auto named = [watched, expected, padding = std::string(40, 'p')] {
      return watched && watched->name() == expected && !padding.empty();
    };
    co_await WaitUntil{named};
    t.push_back("until " + expected);
    auto holding = [watched, expected, &gate] { return !gate && watched && watched->name() == expected; };
    co_await WaitWhile{holding};
    t.push_back("while");
  }(ref, std::string("Target"), released, trace));
  EXPECT_TRUE(trace.empty());
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("until Target"));
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("until Target"));
  released = true;
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("until Target", "while"));

  trace.clear();
  owner.StartRoutine([](Ref<GameObject> watched, std::string label, std::vector<std::string>& t) -> Routine {
    auto gone = [watched, label] { return !watched && label.size() > 16; };
    co_await WaitUntil{gone};
    t.push_back(label);
  }(ref, std::string(40, 'x'), trace));
  runtime.Step(0.1f);
  EXPECT_TRUE(trace.empty());
  // The reference still reads as set during the next step, because destruction happens at its end.
  // The condition becomes true only in the step after that.
  runtime.Destroy(target);
  runtime.Step(0.1f);  // destroyed at the end of this frame
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre(std::string(40, 'x')));
}

// A wait condition that stops its own routine, by deactivating the owner or by
// stopping all its routines, ends the routine there and frees it once.
TEST_F(RoutineTest, AConditionThatStopsItsOwnRoutineEndsItCleanly) {
  enum class Stop { All, Deactivate };
  for (Stop how : {Stop::All, Stop::Deactivate}) {
    // Makes each pass independent of how the previous one left the object.
    object.SetActive(true);
    trace.clear();
    const RoutineId id = owner.StartRoutine([](Recorder& r, Stop way, std::vector<std::string>& t) -> Routine {
      Tracker tracker{&t};
      auto stopper = [&r, way, label = std::string(32, 's')] {
        if (way == Stop::All) {
          r.StopAllRoutines();
        } else {
          r.gameObject().SetActive(false);
        }
        // Reads a capture after the stop, so the closure has to outlive the call that ended its
        // routine. The result is true, so a runtime that ignored the stop would go on to push
        // "never".
        return !label.empty();
      };
      co_await WaitUntil{stopper};
      t.push_back("never");
    }(owner, how, trace));
    runtime.Step(0.1f);
    EXPECT_FALSE(owner.IsRoutineRunning(id));
    EXPECT_THAT(trace, ElementsAre("frame freed"));
    runtime.Step(0.1f);
    EXPECT_THAT(trace, ElementsAre("frame freed"));
  }
}

// Something with state of its own, watched by the routine itself (not a copy).
struct Gate {
  bool open = false;
  bool isDone() const { return open; }
};

TEST_F(RoutineTest, AnAwaitedObjectIsWatchedItselfNotACopy) {
  Gate gate;
  owner.StartRoutine([](Gate& g, std::vector<std::string>& t) -> Routine {
    co_await g;
    t.push_back("opened");
  }(gate, trace));
  runtime.Step(0.1f);
  EXPECT_TRUE(trace.empty());
  // Changed after the wait began; a copy taken at the co_await would have stayed closed.
  gate.open = true;
  runtime.Step(0.1f);
  EXPECT_THAT(trace, ElementsAre("opened"));
}

}  // namespace
}  // namespace platform::testing
