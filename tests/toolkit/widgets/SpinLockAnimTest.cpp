// Waits as long as a clip, over the runtime's clip players, on the manual clock.
#include "toolkit/widgets/SpinLockAnim.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace toolkit {
namespace {

// The single curve moves x from 0 to 1 over the clip's length, so a final x of 1 shows that the
// clip was applied right up to its end.
platform::AnimationClip Clip(std::string name, float length) {
  platform::AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.curves.push_back({"", platform::AnimatedProperty::PositionX, {{{0, 0}, {length, 1}}}});
  return clip;
}

// Plays a clip of its own object's Animation and notes when the wait let it go.
class Player : public platform::Component {
 public:
  bool through = false;
  // The routine runs to its first wait inside this call, so a test can check that the clip is
  // playing straight after Play, without a step.
  void Play(const std::string& name) { StartRoutine(Run(name)); }

 private:
  // The name is taken by value because the routine outlives the call that started it; a reference
  // could dangle once Play's caller has returned.
  platform::Routine Run(std::string name) {
    co_await SpinLockAnim::PlayAnimaTION(*this, name);
    through = true;
  }
};

// Member order matters: the object and the player live in the runtime, so it is declared first and
// destroyed last.
class SpinLockAnimTest : public ::testing::Test {
 protected:
  platform::Runtime runtime;
  platform::LogCapture log;
  platform::GameObject& object = runtime.CreateGameObject("Popup");
  Player& player = object.AddComponent<Player>();
};

TEST_F(SpinLockAnimTest, PlayAnimaTIONWaitsTheClipsLength) {
  auto& animation = object.AddComponent<platform::Animation>();
  animation.clips = {Clip("Show", 0.5f), Clip("Hide", 2.0f)};
  player.Play("Show");
  EXPECT_TRUE(animation.IsPlaying("Show"));
  // The steps add up to 0.4 and then 0.6 seconds, one on each side of the clip's 0.5.
  runtime.Step(0.4f);
  EXPECT_FALSE(player.through);
  runtime.Step(0.2f);
  EXPECT_TRUE(player.through);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(object.transform().localPosition().x, 1.0f);
}

TEST_F(SpinLockAnimTest, TheEmptyNamePlaysTheDefaultClipAndTheObjectFormIsTheSame) {
  auto& animation = object.AddComponent<platform::Animation>();
  animation.clips = {Clip("Show", 0.5f), Clip("Hide", 2.0f)};
  animation.clip = "Hide";
  const platform::WaitForSeconds wait = SpinLockAnim::PlayAnimaTION(object, "");
  // "Hide" is second in the list and lasts 2 seconds against 0.5 for "Show", so the length tells
  // the default clip from merely the first one.
  EXPECT_FLOAT_EQ(wait.seconds, 2.0f);
  EXPECT_TRUE(animation.IsPlaying("Hide"));
}

TEST_F(SpinLockAnimTest, WithoutTheClipOrTheAnimationTheWaitIsNoneAndTheReasonLogged) {
  player.Play("Show");
  // A step of no time is enough to get past a wait of zero seconds.
  runtime.Step(0.0f);
  EXPECT_TRUE(player.through);
  EXPECT_TRUE(log.Contains("SpinLockAnim: no Animation on " + object.Description()));

  object.AddComponent<platform::Animation>().clips = {Clip("Show", 0.5f)};
  EXPECT_FLOAT_EQ(SpinLockAnim::PlayAnimaTION(object, "Nope").seconds, 0.0f);
  // One error comes from the missing Animation and one from the unknown clip name; adding the
  // component logs none.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
}

// Clip numbers in these tests index the animator's list from zero: 0 is "Pop" with 0.3 seconds, 1
// is "Wave" with 0.5.
class SimpleAnimatorTest : public SpinLockAnimTest {
 protected:
  // The popup, switched off, with its animator on a child.
  SimpleAnimatorTest() {
    platform::GameObject& body = runtime.CreateGameObject("Body");
    body.transform().SetParent(&object.transform());
    animator = &body.AddComponent<platform::Animator>();
    animator->clips = {Clip("Pop", 0.3f), Clip("Wave", 0.5f)};
    object.SetActive(false);
  }
  // The routines run on an object of their own, because the popup is inactive at first and is
  // destroyed in one of the tests.
  platform::Component& host = runtime.CreateGameObject("Host").AddComponent<Player>();
  platform::Animator* animator = nullptr;
};

TEST_F(SimpleAnimatorTest, ItShowsTheObjectPlaysTheClipAndHidesItAgain) {
  // Activation and playback happen before the first wait, so both are checked without a step.
  // "Wave" then holds the popup on at 0.4 seconds and has let it go by 0.6.
  host.StartRoutine(SpinLockAnim::PlaySimpleAnimaTOR(object, 1));
  EXPECT_TRUE(object.activeSelf());
  EXPECT_TRUE(animator->IsPlaying("Wave"));
  runtime.Step(0.4f);
  EXPECT_TRUE(object.activeSelf());
  runtime.Step(0.2f);
  EXPECT_FALSE(object.activeSelf());
}

TEST_F(SimpleAnimatorTest, WithoutAnAnimatorItLogsWaitsTenSecondsAndLeavesTheObjectOn) {
  runtime.Destroy(animator->gameObject());
  // This step carries out the destruction, so that the search for an animator below finds none.
  runtime.Step(0.0f);
  const platform::RoutineId id = host.StartRoutine(SpinLockAnim::PlaySimpleAnimaTOR(object, 0));
  EXPECT_TRUE(object.activeSelf());
  EXPECT_TRUE(log.Contains("Cannot find AnimaTOR in " + object.Description()));
  // The total goes from 9.9 to 10.1 seconds, around the ten-second wait.
  runtime.Step(9.9f);
  EXPECT_TRUE(host.IsRoutineRunning(id));
  runtime.Step(0.2f);
  EXPECT_FALSE(host.IsRoutineRunning(id));
  EXPECT_TRUE(object.activeSelf());
}

TEST_F(SimpleAnimatorTest, AClipNumberOutOfTheListIsLoggedAndPlaysNothing) {
  // With two clips the valid numbers are 0 and 1, so 2 is the first past the end and -1 the first
  // below. The log is cleared each round so that a message from the previous number cannot satisfy
  // the check.
  for (int clipID : {2, -1}) {
    log.Clear();
    const platform::RoutineId id = host.StartRoutine(SpinLockAnim::PlaySimpleAnimaTOR(object, clipID));
    EXPECT_FALSE(host.IsRoutineRunning(id));
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_TRUE(log.ContainsSubstring("has no clip " + std::to_string(clipID)));
  }
}

TEST_F(SimpleAnimatorTest, AnObjectDestroyedWhileItsClipPlaysEndsTheWaitQuietly) {
  const platform::RoutineId id = host.StartRoutine(SpinLockAnim::PlaySimpleAnimaTOR(object, 0));
  runtime.Destroy(object);
  // "Pop" lasts 0.3 seconds, so this step passes its end. The routine on the host must finish
  // without an error although the popup it would switch off has been destroyed.
  runtime.Step(0.5f);
  runtime.Step(0.0f);
  EXPECT_FALSE(host.IsRoutineRunning(id));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace toolkit
