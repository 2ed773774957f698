// Clips played by the Animation and Animator components on the manual clock: the
// curves' values at each step, the events sent once at their time, the end.
#include "platform/animation/Animation.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationComponents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiComponents.h"

namespace platform {
namespace {

// Writes the messages it gets, with the clip time they came at.
class EventLog : public Component {
 public:
  // The handlers are registered in the constructor, so messages arrive from the moment
  // AddComponent returns. A line holds the method's name, with the parameter in brackets if there
  // is one: "Half" sent with "CatReady" becomes "Half(CatReady)".
  EventLog() {
    for (const char* method : {"Begin", "Half", "End"}) {
      // `method` is captured as a pointer, which stays valid because it points to a string
      // literal.
      ReceiveMessage(method, [this, method](const std::any& argument) {
        // The pointer form of any_cast gives null for an empty or differently typed argument
        // instead of throwing.
        const auto* text = std::any_cast<std::string>(&argument);
        lines.push_back(std::string(method) + (text ? "(" + *text + ")" : ""));
      });
    }
    // Hide and Again act on the object from inside the sending of an event, in the middle of a
    // clip's step. They write no line, so tests that use them can expect an empty log of messages.
    ReceiveMessage("Hide", [this](const std::any&) { gameObject().SetActive(false); });
    ReceiveMessage("Again", [this](const std::any&) { GetComponent<Animation>()->Play("Show"); });
  }
  std::vector<std::string> lines;
};

// "Popup" grows from nothing, fades its panel in, turns its arrow and drops its
// sparkle half-way, over one second.
constexpr const char* kScene = R"({"objects": [
  {"name": "Popup", "components": [
    {"type": "Animation", "clip": "Show", "clips": [
      {"name": "Idle", "length": 2},
      {"name": "Show", "length": 1,
       "curves": [
         {"property": "localScale.x", "keys": [[0, 0], [1, 2]]},
         {"path": "Panel", "property": "alpha", "keys": [[0, 0], [1, 1]]},
         {"path": "Panel/Arrow", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
         {"path": "Sparkle", "property": "active", "keys": [[0, 1], [0.5, 0]]},
         {"path": "Sparkle", "property": "localPosition.y", "keys": [[0, 0], [1, 100]]}],
       "events": [
         {"time": 1, "function": "End"},
         {"time": 0, "function": "Begin"},
         {"time": 0.5, "function": "Half", "parameter": "CatReady"}]}]}],
   "children": [
    {"name": "Panel", "components": [{"type": "CanvasGroup"}], "children": [{"name": "Arrow"}]},
    {"name": "Sparkle"}]}
]})";

// GoogleTest builds a new fixture for each test, so clock, scene and captured log start afresh
// every time.
class AnimationTest : public ::testing::Test {
 protected:
  // The scenes name their components by type, so the types have to be registered before a scene is
  // loaded.
  AnimationTest() {
    UiComponents::Register(runtime.registry());
    AnimationComponents::Register(runtime.registry());
  }
  void Load(const char* json) {
    runtime.AddSceneSource("Test", json);
    ASSERT_TRUE(runtime.LoadScene("Test"));
    // A step of no time, so the seconds a test passes to Step later are all that its clip advances
    // by.
    runtime.Step(0.0f);
  }
  // Also when switched off (which Runtime::Find skips); the root must be on.
  GameObject& Get(std::string_view path) {
    // Splits at the first slash only: "Popup/Panel/Arrow" gives the root "Popup" and the path
    // "Panel/Arrow" for Transform::Find.
    const std::size_t slash = path.find('/');
    GameObject* root = runtime.Find(path.substr(0, slash));
    EXPECT_NE(root, nullptr) << path;
    if (slash == std::string_view::npos) return *root;
    Transform* below = root->transform().Find(path.substr(slash + 1));
    EXPECT_NE(below, nullptr) << path;
    return below->gameObject();
  }

  Runtime runtime;
  LogCapture log;
};

// Follows one clip from start to end with steps of 0.25, 0.25 and 0.75 seconds. The scene lists
// the event at 1 before those at 0 and 0.5, so the expected lines also show that events are sent
// by time and not in the order written.
TEST_F(AnimationTest, AClipAnimatesItsCurvesAndSendsItsEventsOnceInTimeOrder) {
  Load(kScene);
  GameObject& popup = Get("Popup");
  auto& events = popup.AddComponent<EventLog>();
  auto* animation = popup.GetComponent<Animation>();
  ASSERT_NE(animation, nullptr);
  ASSERT_TRUE(animation->Play("Show"));
  // The first values and the event at 0 at once.
  EXPECT_EQ(popup.transform().localScale().x, 0.0f);
  EXPECT_EQ(events.lines, std::vector<std::string>{"Begin"});
  EXPECT_TRUE(animation->IsPlaying("Show"));

  // A quarter of the way along straight lines: 0 to 2 gives 0.5, 0 to 1 gives 0.25 and 0 to 90
  // gives 22.5. The on/off curve keeps its first key's value until 0.5.
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(popup.transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(Get("Popup/Panel").GetComponent<CanvasGroup>()->alpha(), 0.25f);
  EXPECT_NEAR(Get("Popup/Panel/Arrow").transform().localEulerAngles().z, 22.5f, 1e-3f);
  EXPECT_TRUE(Get("Popup/Sparkle").activeSelf());
  EXPECT_EQ(events.lines.size(), 1u);

  runtime.Step(0.25f);  // exactly half-way: the sparkle goes and the event with its text comes
  EXPECT_FALSE(Get("Popup/Sparkle").activeSelf());
  // The height still reaches 100 * 0.5 = 50 although the same step switched the object off: curves
  // go on writing to an inactive child.
  EXPECT_FLOAT_EQ(Get("Popup/Sparkle").transform().localPosition().y, 50.0f);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"Begin", "Half(CatReady)"}));

  // The clip time would be 1.25 here, but the curves hold their value at 1, the last key.
  runtime.Step(0.75f);  // past the end: the last values, the last event, stopped
  EXPECT_FLOAT_EQ(popup.transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(Get("Popup/Panel").GetComponent<CanvasGroup>()->alpha(), 1.0f);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"Begin", "Half(CatReady)", "End"}));
  EXPECT_FALSE(animation->isPlaying());
  // One more step after the end must not send "End" a second time.
  runtime.Step(1.0f);
  EXPECT_EQ(events.lines.size(), 3u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// "Idle" comes first in the scene's list, so getting "Show" for the empty name proves that the
// component's `clip` field decides and not the order.
TEST_F(AnimationTest, TheEmptyNameIsTheDefaultClip) {
  Load(kScene);
  auto* animation = Get("Popup").GetComponent<Animation>();
  ASSERT_NE(animation->GetClip(""), nullptr);
  EXPECT_EQ(animation->GetClip("")->name, "Show");
  EXPECT_FLOAT_EQ(animation->GetClip("Idle")->length, 2.0f);
  animation->clip.clear();
  EXPECT_EQ(animation->GetClip("")->name, "Idle");  // no default named: the first
  EXPECT_TRUE(animation->Play());
  EXPECT_TRUE(animation->IsPlaying("Idle"));
}

// Looking a clip up with GetClip only returns null; it is Play that logs. The two errors counted
// at the end therefore come from the two Play calls.
TEST_F(AnimationTest, AClipThatIsNotThereIsLoggedAndNothingPlays) {
  Load(kScene);
  auto* animation = Get("Popup").GetComponent<Animation>();
  EXPECT_EQ(animation->GetClip("Nope"), nullptr);
  EXPECT_FALSE(animation->Play("Nope"));
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_TRUE(log.ContainsSubstring("Animation on 'Popup': no clip 'Nope'")) << log.Count(LogLevel::Error);
  // With no clips left there is no first one to fall back on, so Play without a name fails as
  // well.
  animation->clips.clear();
  EXPECT_FALSE(animation->Play());
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// "Hide" and the first "End" share the time 0.5, with "Hide" listed first. Once it has switched
// the object off, neither the event at the same time nor the later one may be sent.
TEST_F(AnimationTest, AnEventThatSwitchesTheObjectOffEndsTheClip) {
  Load(R"({"objects": [{"name": "Popup", "components": [{"type": "Animation", "clips": [
    {"name": "Show", "length": 1, "events": [
      {"time": 0.5, "function": "Hide"}, {"time": 0.5, "function": "End"}, {"time": 0.9, "function": "End"}]}]}]}]})");
  GameObject& popup = Get("Popup");
  auto& events = popup.AddComponent<EventLog>();
  popup.GetComponent<Animation>()->Play();
  runtime.Step(0.6f);
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_FALSE(popup.GetComponent<Animation>()->isPlaying());
  popup.SetActive(true);
  // Switching the object on again does not resume the clip. Had it gone on from 0.6, this step
  // would have passed 0.9 and sent the second "End".
  runtime.Step(0.6f);
  EXPECT_TRUE(events.lines.empty());
}

// "Again" calls Play from inside the clip's own event, so the running step has to notice that its
// clip was restarted under it.
TEST_F(AnimationTest, AnEventThatPlaysTheClipAgainStartsItOver) {
  Load(R"({"objects": [{"name": "Popup", "components": [{"type": "Animation", "clips": [
    {"name": "Show", "length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}],
     "events": [{"time": 0.5, "function": "Again"}, {"time": 0.6, "function": "End"}]}]}]}]})");
  GameObject& popup = Get("Popup");
  auto& events = popup.AddComponent<EventLog>();
  popup.GetComponent<Animation>()->Play();
  runtime.Step(0.7f);  // the restart at 0.5 drops the rest of this step's events
  EXPECT_TRUE(events.lines.empty());
  // The position is back at the first key: the 0.2 seconds left over after the restart are not
  // carried into the new run.
  EXPECT_EQ(popup.transform().localPosition().x, 0.0f);
  // Counted from the restart at 0, this step reaches 0.55 and so meets "Again" but not "End" at
  // 0.6.
  runtime.Step(0.55f);  // past 0.5 once more: over again
  EXPECT_TRUE(events.lines.empty());
  EXPECT_EQ(popup.transform().localPosition().x, 0.0f);
  EXPECT_TRUE(popup.GetComponent<Animation>()->isPlaying());
}

// The object has no EventLog, so nothing handles "Nobody". The event sits exactly at the clip's
// length, which shows that the last moment is still played.
TEST_F(AnimationTest, AnEventNobodyTakesIsLogged) {
  Load(R"({"objects": [{"name": "Popup", "components": [{"type": "Animation", "clips": [
    {"name": "Show", "length": 0.5, "events": [{"time": 0.5, "function": "Nobody"}]}]}]}]})");
  Get("Popup").GetComponent<Animation>()->Play();
  runtime.Step(0.5f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(AnimationTest, ACurveForAChildThatIsNotThereIsSkippedWithAWarning) {
  Load(R"({"objects": [{"name": "Popup", "components": [{"type": "Animation", "clips": [
    {"name": "Show", "length": 1, "curves": [
      {"path": "Gone", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]},
      {"property": "localPosition.y", "keys": [[0, 0], [1, 4]]}]}]}]}]})");
  Get("Popup").GetComponent<Animation>()->Play();
  runtime.Step(0.5f);
  // The curve after the missing one still runs, giving 4 * 0.5 = 2 half-way through.
  EXPECT_FLOAT_EQ(Get("Popup").transform().localPosition().y, 2.0f);
  EXPECT_TRUE(log.Contains("Animation: clip 'Show' animates 'Gone', which is not under 'Popup'"));
}

TEST_F(AnimationTest, SwitchingTheObjectOffStopsTheClip) {
  Load(kScene);
  auto* animation = Get("Popup").GetComponent<Animation>();
  animation->Play("Show");
  Get("Popup").SetActive(false);
  // No Step in between: switching the object off stops the clip at once, not at the next frame.
  EXPECT_FALSE(animation->isPlaying());
}

// The Animator keeps its own list of clips and finds them by name, in the way Animation does.
TEST_F(AnimationTest, AnAnimatorPlaysTheClipsOfItsListByName) {
  Load(R"({"objects": [{"name": "Burst", "components": [{"type": "Animator", "clips": [
    {"name": "Pop", "length": 0.4, "curves": [{"property": "localScale.y", "keys": [[0, 1], [0.4, 3]]}]},
    {"name": "Fade", "length": 0.8}]}]}]})");
  auto* animator = Get("Burst").GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_EQ(animator->animationClips().size(), 2u);
  EXPECT_EQ(animator->animationClips()[1].name, "Fade");
  EXPECT_TRUE(animator->Play("Pop"));
  // Half of the 0.4 seconds takes the scale half-way from 1 to 3, which is 2. The second step of
  // 0.2 lands on the end and stops the clip.
  runtime.Step(0.2f);
  EXPECT_FLOAT_EQ(Get("Burst").transform().localScale().y, 2.0f);
  runtime.Step(0.2f);
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_FALSE(animator->Play("Nope"));
  EXPECT_TRUE(log.ContainsSubstring("Animator on 'Burst': no clip 'Nope'"));

  // A copy made from the object carries the clips.
  GameObject& copy = runtime.Instantiate(Get("Burst"));
  EXPECT_EQ(copy.GetComponent<Animator>()->animationClips().size(), 2u);
}

// Puts each bad clip into a small scene of its own. Loading must fail as a whole, and the log must
// hold the part of the message that tells what was wrong.
TEST_F(AnimationTest, BadClipsInASceneAreRefusedWithWhereTheyAre) {
  struct Case {
    const char* clip;
    const char* message;
  };
  const Case cases[] = {
      {R"({"name": "A", "length": 1, "curves": [{"property": "colour", "keys": []}]})", "unknown animated property 'colour'"},
      {R"({"name": "A", "length": 1, "curves": [{"property": "alpha", "keys": [[1, 0], [0, 1]]}]})", "keys must be in time order"},
      {R"({"name": "A", "length": -1})", "a negative length"},
      {R"({"name": "A", "length": 1, "events": [{"time": 1, "function": "F", "argument": "x"}]})", "unknown field 'argument'"},
      {R"({"name": "A"})", "expected"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new name for each case, Bad0, Bad1 and so on, keeps its source apart from the earlier
    // ones.
    const std::string scene = "Bad" + std::to_string(n++);
    runtime.AddSceneSource(scene, std::string(R"({"objects": [{"name": "X", "components": [{"type": "Animation", "clips": [)") +
                                      c.clip + "]}]}]}");
    // Cleared before each load, so a message from an earlier case cannot satisfy the check below.
    log.Clear();
    EXPECT_FALSE(runtime.LoadScene(scene)) << c.clip;
    EXPECT_TRUE(log.ContainsSubstring(c.message)) << c.clip;
  }
}

}  // namespace
}  // namespace platform
