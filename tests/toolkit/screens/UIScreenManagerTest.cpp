// The screen stack: push, pop, propagate, change, hide all, and the registry.
#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "ScreenFixture.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/CX_Manager.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/screens/LoadingScreen.h"
#include "toolkit/screens/MonoSingletonUIScreen.h"
#include "toolkit/screens/ScreenComponents.h"

namespace toolkit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using UIScreenManagerTest = ScreenTest;

TEST_F(UIScreenManagerTest, PushingOverAScreenLeavesItShownAndPoppingGivesItTheFocus) {
  UIScreenManager::PushScreen(b);
  UIScreenManager::PushScreen(a);
  EXPECT_EQ(UIScreenManager::CurrentScreen(), a);
  EXPECT_EQ(UIScreenManager::PreviousScreen(), b);
  // A push journals "show" twice: once for showing the screen, and once more as part of the
  // "show", "focus" pair that comes with the focus. The pop below gives B that same pair alone. B
  // gets no "lose" when A covers it.
  EXPECT_THAT(Journal(), ElementsAre("B:show", "B:show", "B:focus", "A:show", "A:show", "A:focus"));
  EXPECT_TRUE(b->IsShown);
  EXPECT_TRUE(Active(b));

  Journal().clear();
  UIScreenManager::PopScreen();
  EXPECT_EQ(UIScreenManager::CurrentScreen(), b);
  EXPECT_THAT(Journal(), ElementsAre("A:hide", "B:show", "B:focus"));
  EXPECT_THAT(Stack(), ElementsAre(b));
}

TEST_F(UIScreenManagerTest, PushingTheCurrentScreenAgainDoesNothing) {
  UIScreenManager::PushScreen(a);
  Journal().clear();
  // The name resolves to the screen already on top, so a push by name is ignored just like one by
  // pointer: no hook runs and no second entry appears.
  UIScreenManager::PushScreen("A");
  EXPECT_THAT(Journal(), IsEmpty());
  EXPECT_THAT(Stack(), ElementsAre(a));
}

// The guard against repeats looks at the top entry alone. With B in between, A may be pushed
// again, and the stack then holds the same pointer twice.
TEST_F(UIScreenManagerTest, AScreenLowerInTheStackCanStandTwice) {
  UIScreenManager::PushScreen(a);
  UIScreenManager::PushScreen(b);
  UIScreenManager::PushScreen(a);
  EXPECT_THAT(Stack(), ElementsAre(a, b, a));
}

TEST_F(UIScreenManagerTest, PoppingTheLastScreenFadesItAndLeavesNoCurrentScreen) {
  UIScreenManager::PushScreen(a);
  // Four steps make 0.4 s, past the 0.3 s fade-in. Popping earlier would catch A still fading in,
  // and such a screen gets no fade-out of its own. The three steps after the pop cover exactly the
  // 0.3 s fade-out.
  Run(0.1f, 4);
  UIScreenManager::PopScreen();
  EXPECT_EQ(UIScreenManager::CurrentScreen(), nullptr);
  EXPECT_FALSE(a->IsShown);
  EXPECT_TRUE(Active(a));  // fading out
  Run(0.1f, 3);
  EXPECT_FALSE(Active(a));
  Journal().clear();
  // Popping an empty stack is allowed and runs no hook.
  UIScreenManager::PopScreen();
  EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(UIScreenManagerTest, PropagateScreenPopHidesDownToTheScreenAtOnce) {
  for (UIScreen* s : {static_cast<UIScreen*>(a), static_cast<UIScreen*>(b), static_cast<UIScreen*>(c)}) {
    UIScreenManager::PushScreen(s);
  }
  Run(0.1f, 4);
  Journal().clear();
  // The named screen goes too, not just those above it: from A, B, C only A is left. Both are
  // inactive without any further step, so there is no fade here, unlike with PopScreen. A becomes
  // current without receiving a focus hook, which a caller relying on OnGetFocus must know.
  UIScreenManager::PropagateScreenPop("B");
  EXPECT_FALSE(Active(c));
  EXPECT_FALSE(Active(b));
  EXPECT_EQ(UIScreenManager::CurrentScreen(), a);
  EXPECT_THAT(Stack(), ElementsAre(a));
  EXPECT_THAT(Journal(), ElementsAre("C:hide", "B:hide"));  // nothing on A

  Journal().clear();
  // A target that is not on the stack leaves it untouched. Popping until the target turned up
  // would have emptied it.
  UIScreenManager::PropagateScreenPop(d);  // not on the stack
  EXPECT_THAT(Journal(), IsEmpty());
  EXPECT_THAT(Stack(), ElementsAre(a));
}

TEST_F(UIScreenManagerTest, ChangeScreenFadesOutTheWholeStackAndLeavesOnlyTheNewScreen) {
  for (UIScreen* s : {static_cast<UIScreen*>(a), static_cast<UIScreen*>(b), static_cast<UIScreen*>(c)}) {
    UIScreenManager::PushScreen(s);
  }
  Run(0.1f, 4);
  Journal().clear();
  UIScreenManager::ChangeScreen("D");
  // The old screens hide from the top down, and the new one is shown after the last of them. By
  // the time D's hooks run, the others have all had theirs.
  EXPECT_THAT(Journal(), ElementsAre("C:hide", "B:hide", "A:hide", "D:show", "D:show", "D:focus"));
  EXPECT_THAT(Stack(), ElementsAre(d));
  EXPECT_EQ(UIScreenManager::CurrentScreen(), d);
  // The three fade-outs run side by side, so 0.3 s ends them all together instead of 0.3 s for
  // each.
  EXPECT_TRUE(Active(a) && Active(b) && Active(c));
  Run(0.1f, 3);
  EXPECT_FALSE(Active(a) || Active(b) || Active(c));
  EXPECT_TRUE(Active(d));
  EXPECT_TRUE(d->IsShown);
}

// A screen whose hide hook pushes other screens, as a screen that opens its successor may.
class PushOnHideScreen : public RecordingScreen {
 public:
  std::vector<UIScreen*> toPush;

 protected:
  void OnHide() override {
    RecordingScreen::OnHide();
    // The exchange empties toPush before the first push, so if this screen is hidden again during
    // the loop it pushes nothing more. The loop walks the returned vector, which no hook can
    // change.
    for (UIScreen* screen : std::exchange(toPush, {})) UIScreenManager::PushScreen(screen);
  }
};

TEST_F(UIScreenManagerTest, ChangeScreenSurvivesAHideHookThatPushesScreens) {
  platform::GameObject& object = runtime.CreateGameObject("Pusher");
  object.SetActive(false);
  auto& pusher = object.AddComponent<PushOnHideScreen>();
  UIScreenManager::CollectAllScreens();
  // The pusher sits in the middle, so its hook fires when B is already hidden and A is still to
  // come. The casts give the list one element type, as &pusher has a different pointer type from a
  // and b. No two neighbours in the eight pushes set below are the same screen, so none is dropped
  // as a repeat of the current one.
  for (UIScreen* s : {static_cast<UIScreen*>(a), static_cast<UIScreen*>(&pusher), static_cast<UIScreen*>(b)}) {
    UIScreenManager::PushScreen(s);
  }
  // Enough pushes to make the stack grow while ChangeScreen walks it.
  pusher.toPush = {c, main, a, c, main, a, c, main};
  Run(0.1f, 4);
  Journal().clear();
  UIScreenManager::ChangeScreen("D");
  // A superset check, because the screens pushed by the hook write journal entries of their own.
  // What matters is that each original screen was hidden and that D alone remains, with none of
  // the eight pushes left over.
  EXPECT_THAT(Journal(), ::testing::IsSupersetOf({"B:hide", "Pusher:hide", "A:hide"}));
  EXPECT_THAT(Stack(), ElementsAre(d));
  EXPECT_EQ(UIScreenManager::CurrentScreen(), d);
}

TEST_F(UIScreenManagerTest, HideAllDeactivatesEveryScreenAndKeepsTheStack) {
  UIScreenManager::PushScreen(a);
  UIScreenManager::PushScreen(b);
  Journal().clear();
  UIScreenManager::HideAll();
  // The list also covers c, d and main, which were never pushed: hiding reaches past the stack to
  // the registered screens.
  for (UIScreen* s : {static_cast<UIScreen*>(a), static_cast<UIScreen*>(b), static_cast<UIScreen*>(c),
                      static_cast<UIScreen*>(d), static_cast<UIScreen*>(main)}) {
    EXPECT_FALSE(Active(s));
    EXPECT_FALSE(s->IsShown);
  }
  // The current screen comes first and gets both hide and lose. The order of the remaining entries
  // is left open.
  EXPECT_EQ(Journal().front(), "B:hide");
  EXPECT_EQ(Journal()[1], "B:lose");
  EXPECT_THAT(Stack(), ElementsAre(a, b));
  // The stack is not told about the hiding, so B still counts as current although it is inactive.
  // Code that uses CurrentScreen to decide what is visible has to check IsShown as well.
  EXPECT_EQ(UIScreenManager::CurrentScreen(), b);
}

TEST_F(UIScreenManagerTest, ScreensAreFoundByNameAndByType) {
  EXPECT_EQ(UIScreenManager::Get("A"), a);
  // The other four screens are RecordingScreens, a base of MainScreen, and do not match a lookup
  // for the derived type.
  EXPECT_EQ(UIScreenManager::Get<MainScreen>(), main);
  UIScreenManager::PushScreen<MainScreen>();
  EXPECT_EQ(UIScreenManager::CurrentScreen(), main);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(UIScreenManagerTest, MissingScreensLogAndChangeNothing) {
  UIScreenManager::PushScreen(a);
  Journal().clear();
  UIScreenManager::PushScreen("Nope");
  UIScreenManager::ChangeScreen("Nope");
  UIScreenManager::PropagateScreenPop("Nope");
  EXPECT_EQ(UIScreenManager::Get<LoadingScreen>(), nullptr);
  // TryFind returns null silently, whereas Get logs an error. That is why the type message is
  // expected once although LoadingScreen is asked for twice.
  EXPECT_EQ(UIScreenManager::TryFind<LoadingScreen>(), nullptr);
  EXPECT_EQ((UIScreenManager::Get<platform::Transform>("Nope", "X")), nullptr);
  EXPECT_THAT(Journal(), IsEmpty());
  EXPECT_THAT(Stack(), ElementsAre(a));
  const auto errors = log.Texts(platform::LogLevel::Error);
  // Four calls name "Nope": the push, the change, the propagated pop and the lookup of a component
  // under a screen. With the one failed lookup by type that makes the five errors counted below.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Could not find screen: 'Nope' in scene."), 4);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "COULD NOT FIND UI SCREEN BY TYPE: toolkit::LoadingScreen"), 1);
  EXPECT_EQ(errors.size(), 5u);
}

TEST_F(UIScreenManagerTest, ADestroyedScreenIsNoLongerFoundAndLeavesTheStack) {
  UIScreenManager::PushScreen(a);
  UIScreenManager::PushScreen(b);
  runtime.Destroy(b->gameObject());
  // The step lets the destruction take effect before the registry and stack are asked about B.
  Run(0.1f);
  EXPECT_EQ(UIScreenManager::Get("B"), nullptr);
  EXPECT_TRUE(log.Contains("Could not find screen: 'B' in scene."));
  // With the top screen destroyed the current screen is null, not A beneath it. One pop then
  // clears both the dead entry and A, so the two pushes do not need two pops.
  EXPECT_EQ(UIScreenManager::CurrentScreen(), nullptr);
  UIScreenManager::PopScreen();  // pops A, the only live one
  EXPECT_THAT(Stack(), IsEmpty());
}

class ResultScreen : public MonoSingletonUIScreen<ResultScreen> {};

TEST_F(UIScreenManagerTest, AScreenSingletonIsTheLatestToReachPreInit) {
  EXPECT_EQ(ResultScreen::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("Monosingleton error: Instance is null"));
  auto& first = runtime.CreateGameObject("ResultScreen").AddComponent<ResultScreen>();
  auto& second = runtime.CreateGameObject("ResultScreen2").AddComponent<ResultScreen>();
  // The instance is published during the first initialisation stage, so the screen that reaches it
  // last takes over. Destroying that one leaves null and does not bring the earlier screen back,
  // although it is still alive.
  first.EnsureInitialized(1);
  second.EnsureInitialized(1);
  EXPECT_EQ(ResultScreen::Instance(), &second);
  runtime.Destroy(second.gameObject());
  Run(0.016f);
  EXPECT_EQ(ResultScreen::Instance(), nullptr);
}

// LoadingScreen is inactive, so finding it later depends on the start-up pass driven by CX_Manager
// and not on the screen being active.
constexpr const char* kScene = R"({"objects": [
  {"name": "CX_Manager", "components": [{"type": "CX_Manager"}]},
  {"name": "Canvas", "children": [
    {"name": "LoadingScreen", "active": false, "components": [{"type": "LoadingScreen"}]},
    {"name": "Plain", "components": [{"type": "UIScreen"}]}]}
]})";

TEST(UIScreenSceneTest, TheStartUpPassRegistersTheScenesScreensAfresh) {
  platform::Runtime runtime;
  platform::LogCapture log;
  platform::UiComponents::Register(runtime.registry());
  ToolkitComponents::Register(runtime.registry());
  runtime.CreateTemplate("LoadingScreen").AddComponent<LoadingScreen>();  // in no scene: never registered
  runtime.AddSceneSource("Menu", kScene);
  ASSERT_TRUE(runtime.LoadScene("Menu"));
  runtime.Step(0.016f);
  UIScreen* loading = UIScreenManager::Get("LoadingScreen");
  ASSERT_NE(loading, nullptr);
  // The template made above has the same name and type but belongs to no scene, so a non-null
  // scene tells the two apart.
  EXPECT_TRUE(loading->gameObject().scene() != nullptr);
  EXPECT_EQ(UIScreenManager::Get<LoadingScreen>(), loading);
  EXPECT_EQ(loading->InitProgress(), 4);  // inactive screens are staged too
  UIScreenManager::PushScreen("LoadingScreen");
  EXPECT_TRUE(loading->gameObject().activeSelf());

  // The next scene's pass forgets the old registry and stack.
  runtime.AddSceneSource("Other", R"({"objects": [{"name": "CX_Manager", "components": [{"type": "CX_Manager"}]}]})");
  // The second scene holds a manager and no screens, so anything still found after its pass would
  // have to come from the first scene.
  ASSERT_TRUE(runtime.LoadScene("Other"));
  runtime.Step(0.016f);
  runtime.Step(0.016f);
  EXPECT_EQ(UIScreenManager::CurrentScreen(), nullptr);
  // TryFind is used because the absence is expected here; Get would log an error for it.
  EXPECT_EQ(UIScreenManager::TryFind<LoadingScreen>(), nullptr);
  // A plain TEST has no TearDown, so the static stack is reset by hand before the local runtime is
  // destroyed.
  UIScreenManager::ResetScreenStack();
}

}  // namespace
}  // namespace toolkit::testing
