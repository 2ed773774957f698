/*
 * Checks the runtime's frame loop and object model: hierarchy, activation, hook order, fixed
 * steps, deferred destruction, queues, delayed calls, messages and random numbers. Recorder
 * components write a line such as "B:enable" to a shared journal when a hook runs, and the tests
 * compare that journal after each action. Creating and enabling happen as soon as an active object
 * gets its component, while start, updates and the end of destroyed objects wait for Step. The
 * journal outlives a single test, so the fixture empties it before each one.
 */
#include "platform/core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { SharedJournal().Clear(); }
  std::vector<std::string>& journal() { return SharedJournal().lines; }
  Runtime runtime;
  LogCapture log;
};

TEST_F(RuntimeTest, HierarchyHasPathsAndOrderedChildren) {
  GameObject& a = runtime.CreateGameObject("A");
  GameObject& b = runtime.CreateGameObject("B", &a.transform());
  GameObject& c = runtime.CreateGameObject("C", &b.transform());
  GameObject& b2 = runtime.CreateGameObject("B2", &a.transform());
  EXPECT_EQ(c.transform().Path(), "A/B/C");
  EXPECT_EQ(a.transform().Find("B/C"), &c.transform());
  EXPECT_EQ(a.transform().Find("C"), nullptr);  // direct lookup only
  EXPECT_EQ(a.transform().GetChild(1).gameObject().name(), "B2");
  b2.transform().SetAsFirstSibling();
  EXPECT_EQ(a.transform().GetChild(0).gameObject().name(), "B2");
  EXPECT_EQ(runtime.Find("A/B/C"), &c);
  // A bare name is found at any depth here, unlike the lookup on a transform, which follows the
  // path from its own children.
  EXPECT_EQ(runtime.Find("C"), &c);
}

TEST_F(RuntimeTest, ActiveFlagsPropagateAndDriveEnableHooks) {
  GameObject& a = runtime.CreateGameObject("A");
  GameObject& b = runtime.CreateGameObject("B", &a.transform());
  b.AddComponent<Recorder>();
  EXPECT_THAT(journal(), ElementsAre("B:create", "B:enable"));
  journal().clear();
  a.SetActive(false);
  // The child's own flag stays true. Only the combined state changes with the parent, and that
  // state drives the hooks and hides the object from Find.
  EXPECT_TRUE(b.activeSelf());
  EXPECT_FALSE(b.activeInHierarchy());
  EXPECT_EQ(runtime.Find("B"), nullptr);
  a.SetActive(true);
  EXPECT_THAT(journal(), ElementsAre("B:disable", "B:enable"));
}

TEST_F(RuntimeTest, InactiveObjectIsCreatedOnFirstActivation) {
  GameObject& a = runtime.CreateGameObject("A");
  a.SetActive(false);
  // No hook runs while the object is inactive, not even create. Activation then runs create and
  // enable, and start follows in the next step.
  a.AddComponent<Recorder>();
  runtime.Step(0.1f);
  EXPECT_TRUE(journal().empty());
  a.SetActive(true);
  runtime.Step(0.1f);
  EXPECT_THAT(journal(), ElementsAre("A:create", "A:enable", "A:start"));
}

TEST_F(RuntimeTest, StartRunsOnceBeforeTheFirstUpdate) {
  auto& rec = runtime.CreateGameObject("A").AddComponent<Recorder>();
  EXPECT_FALSE(rec.started());
  runtime.Step(0.1f);
  EXPECT_TRUE(rec.started());
  EXPECT_EQ(rec.updates, 1);
  runtime.Step(0.1f);
  EXPECT_EQ(rec.updates, 2);
  EXPECT_THAT(journal(), ElementsAre("A:create", "A:enable", "A:start"));
}

TEST_F(RuntimeTest, DisabledComponentGetsNoUpdate) {
  auto& rec = runtime.CreateGameObject("A").AddComponent<Recorder>();
  // Disabled before its first step, so the start hook is put off along with the updates. Enabling
  // it lets both happen in the following step.
  rec.SetEnabled(false);
  runtime.Step(0.1f);
  EXPECT_EQ(rec.updates, 0);
  EXPECT_FALSE(rec.started());
  rec.SetEnabled(true);
  runtime.Step(0.1f);
  EXPECT_EQ(rec.updates, 1);
}

TEST_F(RuntimeTest, ANewComponentGetsTheFixedStepsOfItsFirstFrame) {
  auto& rec = runtime.CreateGameObject("A").AddComponent<Recorder>();
  runtime.Step(0.05f);  // 2.5 steps of 0.02, after the start hook
  EXPECT_TRUE(rec.started());
  EXPECT_EQ(rec.fixedUpdates, 2);
}

TEST_F(RuntimeTest, FixedStepsFollowScaledTime) {
  auto& rec = runtime.CreateGameObject("A").AddComponent<Recorder>();
  // A step of zero length runs the start hook without adding time, so the counts below begin from
  // an empty remainder.
  runtime.Step(0.0f);  // start
  runtime.Step(0.05f);  // 2.5 steps of 0.02
  EXPECT_EQ(rec.fixedUpdates, 2);
  // The previous step used 0.04 of its 0.05 and kept 0.01. Adding 0.01 completes one more fixed
  // step of 0.02.
  runtime.Step(0.01f);
  EXPECT_EQ(rec.fixedUpdates, 3);
  runtime.SetTimeScale(0.0f);
  // With scale 0 only unscaled time moves: 0.05 + 0.01 + 1.0 gives 1.06, while scaled time stays
  // at 0.06 and no fixed step is due.
  runtime.Step(1.0f);
  EXPECT_EQ(rec.fixedUpdates, 3);
  EXPECT_NEAR(runtime.time().unscaledTime, 1.06, 1e-6);
  EXPECT_NEAR(runtime.time().time, 0.06, 1e-6);
}

TEST_F(RuntimeTest, DestroyIsDeferredToFrameEndAndRefsThenReadNull) {
  GameObject& a = runtime.CreateGameObject("A");
  GameObject& b = runtime.CreateGameObject("B", &a.transform());
  auto& rec = b.AddComponent<Recorder>();
  Ref<GameObject> refA(a);
  Ref<Recorder> refRec(rec);
  journal().clear();
  // Destroying the parent takes the child and its components along, but only at the end of the
  // next step. The component has not started yet, so it still gets its start hook in that frame
  // before disable and destroy.
  runtime.Destroy(a);
  EXPECT_TRUE(refA);
  EXPECT_TRUE(refRec);
  EXPECT_TRUE(journal().empty());
  runtime.Step(0.1f);
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refRec);
  EXPECT_TRUE(refRec.expired());
  EXPECT_THAT(journal(), ElementsAre("B:start", "B:disable", "B:destroy"));
  EXPECT_EQ(runtime.Find("A"), nullptr);
}

TEST_F(RuntimeTest, DestroyingAComponentLeavesItsObject) {
  GameObject& a = runtime.CreateGameObject("A");
  Ref<Recorder> rec(a.AddComponent<Recorder>());
  runtime.Destroy(*rec);
  runtime.Step(0.1f);
  EXPECT_FALSE(rec);
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
  // The reference still reads as set, so the object outlived its component.
  EXPECT_TRUE(Ref<GameObject>(a));
}

TEST_F(RuntimeTest, CreationFollowsTheRegisteredExecutionOrder) {
  runtime.registry().Register<Recorder>("Recorder").Field("tag", &Recorder::tag);
  // The order can be given before or after the fields in the chain; the two registrations here do
  // it both ways.
  runtime.registry().Register<CX_Manager>("CX_Manager").ExecutionOrder(-1).Field("tag", &Recorder::tag);
  runtime.registry().Register<ModManager>("ModManager").Field("tag", &Recorder::tag).ExecutionOrder(-100);
  // The scene lists the objects in the reverse of the expected order. Hooks then run by rising
  // number, -100 before -1, with the type that has no order of its own last. Each component gets
  // create and enable together before the next one's turn.
  runtime.AddSceneSource("Order", R"({"objects": [
    {"name": "plain", "components": [{"type": "Recorder", "tag": "plain"}]},
    {"name": "cx", "components": [{"type": "CX_Manager", "tag": "cx"}]},
    {"name": "mod", "components": [{"type": "ModManager", "tag": "mod"}]}
  ]})");
  ASSERT_TRUE(runtime.LoadScene("Order"));
  runtime.Step(0.1f);
  EXPECT_THAT(journal(), ElementsAre("mod:create", "mod:enable", "cx:create", "cx:enable", "plain:create",
                                     "plain:enable"));
  EXPECT_EQ(runtime.ExecutionOrderOf(*runtime.Find("cx")->GetComponent<CX_Manager>()), -1);
}

class Thrower : public Component {
 public:
  int updates = 0;
  void OnUpdate() override {
    // Counted before the throw, so the total shows how often the hook was entered.
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(RuntimeTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  auto& thrower = runtime.CreateGameObject("Bad").AddComponent<Thrower>();
  auto& rec = runtime.CreateGameObject("Good").AddComponent<Recorder>();
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  // Two updates after two steps: a component that throws is not switched off.
  EXPECT_EQ(thrower.updates, 2);
  EXPECT_EQ(rec.updates, 2);
  EXPECT_TRUE(log.ContainsSubstring("Thrower on 'Bad' failed: boom"));
}

TEST_F(RuntimeTest, DispatchQueuesRunPostedWorkAndCatchPerTask) {
  std::vector<int> ran;
  runtime.primaryQueue().Post([&] { ran.push_back(1); });
  runtime.primaryQueue().Post([] { throw std::runtime_error("bad task"); });
  runtime.secondaryQueue().Post([&] { ran.push_back(2); });
  std::thread other([&] { runtime.primaryQueue().Post([&] { ran.push_back(3); }); });
  // Joining before the step guarantees that the third task is queued, so the result does not
  // depend on thread timing.
  other.join();
  runtime.Step(0.1f);
  // Task 3 was posted after task 2 yet runs before it, because the primary queue is emptied before
  // the secondary one. The throwing task between them costs only itself.
  EXPECT_THAT(ran, ElementsAre(1, 3, 2));
  EXPECT_TRUE(log.ContainsSubstring("bad task"));
}

TEST_F(RuntimeTest, DelayedCallsRunInScaledTimeAndDieWithTheirOwner) {
  GameObject& a = runtime.CreateGameObject("A");
  auto& rec = a.AddComponent<Recorder>();
  int calls = 0;
  rec.Invoke([&] { ++calls; }, 0.25f);
  runtime.Delay(0.25f, [&] { calls += 10; });
  runtime.Step(0.125f);
  EXPECT_EQ(calls, 0);
  runtime.Step(0.125f);
  // Adding 1 and 10 tells the two calls apart: 11 means that each ran exactly once, when 0.125 +
  // 0.125 reached the delay.
  EXPECT_EQ(calls, 11);
  // The call is due after 0.2, which falls in the second of the next two steps. Its owner is gone
  // at the end of the first, so the total stays at 11.
  rec.Invoke([&] { ++calls; }, 0.2f);
  runtime.Destroy(a);  // gone at the end of the next frame, before the call is due
  runtime.Step(0.125f);
  runtime.Step(0.125f);
  EXPECT_EQ(calls, 11);
}

TEST_F(RuntimeTest, MessagesReachHandlersByMethodName) {
  GameObject& a = runtime.CreateGameObject("A");
  GameObject& b = runtime.CreateGameObject("B", &a.transform());
  std::vector<std::string> got;
  a.AddComponent<Recorder>().ReceiveMessage("PlayerUpdated", [&](const std::any&) { got.push_back("A"); });
  // any_cast needs the exact stored type and throws otherwise. The senders therefore wrap their
  // text in std::string instead of passing a literal.
  b.AddComponent<Recorder>().ReceiveMessage("PlayerUpdated",
                                            [&](const std::any& arg) { got.push_back(std::any_cast<std::string>(arg)); });
  // SendMessage stays on the object itself, BroadcastMessage also goes down to its children, and
  // an inactive object receives nothing.
  a.SendMessage("PlayerUpdated", std::string("x"));
  EXPECT_THAT(got, ElementsAre("A"));
  a.BroadcastMessage("PlayerUpdated", std::string("b"));
  EXPECT_THAT(got, ElementsAre("A", "A", "b"));
  b.SetActive(false);
  runtime.Broadcast("PlayerUpdated", std::string("b"));
  EXPECT_THAT(got, ElementsAre("A", "A", "b", "A"));
  // The empty braces make an argument without a value, and the final true asks for a log line when
  // nobody handles the message.
  a.SendMessage("Nobody", {}, true);
  EXPECT_TRUE(log.ContainsSubstring("SendMessage Nobody has no receiver on A"));
}

TEST_F(RuntimeTest, RandomIsSeedable) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(3, 9);
    EXPECT_EQ(x, b.Range(3, 9));
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 9);
  }
  // An empty range returns its lower bound, although the upper bound is otherwise excluded.
  EXPECT_EQ(a.Range(5, 5), 5);
  const double v = a.Value();
  EXPECT_GE(v, 0.0);
  EXPECT_LT(v, 1.0);
}

}  // namespace
}  // namespace platform::testing
