// The toolkit's demo scene as the game loads it, driven by its buttons headless:
// the menu it opens on, the roller and timer, the shop's numbered items, the mail's
// messages, the routine that waits on its lock, the reward bursts, and the lines of
// the JSON reader and the loader; then the readers' bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/media/MediaComponents.h"
#include "platform/render/Scene3DComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/content/ContentTestSupport.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/content/ModManager.h"
#include "toolkit/demo/CoroutineMainScreen.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/AnimatedGridLayout.h"
#include "toolkit/widgets/NumberRoller.h"
#include "toolkit/widgets/ProgressBarTimer.h"

namespace toolkit {
namespace {

using platform::testing::StepUntil;

std::filesystem::path SourceContent() {
  const char* source = std::getenv("CHESS_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

void Register(platform::Runtime& runtime) {
  platform::UiComponents::Register(runtime.registry());
  platform::Scene3DComponents::Register(runtime.registry());
  platform::MediaComponents::Register(runtime.registry());
  ToolkitComponents::Register(runtime.registry());
}

platform::ContentSystem::Options Builtin(std::filesystem::path folder) {
  platform::ContentSystem::Options options;
  options.builtinFolder = std::move(folder);
  return options;
}

class DemoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Register(runtime_);
    ASSERT_TRUE(runtime_.LoadScene("ToolkitDemo"));
    ASSERT_TRUE(StepUntil(runtime_, [this] { return log_.Contains("DONE"); })) << "the loader did not finish";
  }
  void TearDown() override { UIScreenManager::ResetScreenStack(); }

  void Press(const std::string& path) {
    platform::GameObject* object = runtime_.Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->activeInHierarchy()) << path << " is not shown";
    object->GetComponent<platform::Button>()->onClick.Invoke();
    runtime_.Step(1.0f / 60);
  }
  void RunFor(float seconds) {
    for (int i = static_cast<int>(seconds * 60 + 0.5f); i > 0; --i) runtime_.Step(1.0f / 60);
  }
  std::string Current() const {
    UIScreen* screen = UIScreenManager::CurrentScreen();
    return screen != nullptr ? screen->gameObject().name() : "<none>";
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    auto* grid = runtime_.Find("Canvas/MailScreenTest/Viewport/Content")->GetComponent<AnimatedGridLayout>();
    for (int i = 0; i < grid->LIST_ActiveChildCount(); ++i) {
      texts.push_back(grid->LIST_GetChild(i)->transform().GetChild(0).gameObject().GetComponent<platform::Label>()->text());
    }
    return texts;
  }

  platform::LogCapture log_;
  platform::Runtime runtime_{platform::Runtime::Options{SourceContent() / "scenes"}};
  platform::ContentSystem content_{runtime_, Builtin(SourceContent())};
};

TEST_F(DemoSceneTest, OpensOnItsMenuWithTheReaderAndLoaderLines) {
  EXPECT_EQ(Current(), "MainMenuTest");
  for (const char* line : {"JSONTest direct: 0.75", "JSONTest as number: 0.75", "JSONTest by path: 0.75",
                           "JSONTest from Profile: 0.75", "STARTING"}) {
    EXPECT_TRUE(log_.Contains(line)) << line;
  }
  EXPECT_NE(runtime_.GetSceneByName("Forest"), nullptr) << "the loader's board scene is not open";
  EXPECT_NE(runtime_.Find("Forest"), nullptr);
}

TEST_F(DemoSceneTest, TheMenuRollsItsNumberUpBy100AndStartsATenSecondTimer) {
  Press("Canvas/MainMenuTest/btn_Increment");
  auto* roller = runtime_.Find("Canvas/MainMenuTest/NumberRoller")->GetComponent<NumberRoller>();
  EXPECT_FLOAT_EQ(roller->DesiredNumber, 100.0f);
  // The gap times the fixed step times 4: the whole gap in a quarter of a second.
  EXPECT_NEAR(roller->RollSpeed, 100.0f * 0.02f * 4.0f, 0.5f);
  RunFor(0.5f);
  EXPECT_EQ(roller->Label->text(), "100");

  Press("Canvas/MainMenuTest/btn_StartTimer");
  auto* timer = runtime_.Find("Canvas/MainMenuTest/ProgressBarTimer")->GetComponent<ProgressBarTimer>();
  EXPECT_TRUE(timer->enabled());
  EXPECT_FLOAT_EQ(timer->OverallDuration, 10.0f);
  EXPECT_EQ(timer->WarningBeepsRemaining, 3);
  RunFor(1.0f);
  EXPECT_LT(timer->TimeRemaining, 9.5f) << "the timer does not run";
}

TEST_F(DemoSceneTest, TheShopNumbersItsItemsAndEachButtonLogsItsItem) {
  Press("Canvas/MainMenuTest/btn_Shop");
  RunFor(0.5f);
  EXPECT_EQ(Current(), "ShopScreenTest");
  const char* items[] = {"Fish", "Yarn", "Bell", "Box"};
  for (int i = 0; i < 4; ++i) {
    const std::string item = std::string("Canvas/ShopScreenTest/Content/") + items[i];
    EXPECT_EQ(runtime_.Find(item + "/LabelText")->GetComponent<platform::Label>()->text(), std::to_string(i));
  }
  log_.Clear();
  Press("Canvas/ShopScreenTest/Content/Bell/Buy");
  EXPECT_TRUE(log_.Contains("Bell"));
  Press("Canvas/ShopScreenTest/btn_Close");
  RunFor(0.5f);
  EXPECT_EQ(Current(), "MainMenuTest");
}

TEST_F(DemoSceneTest, TheMailCountsItsMessagesFromA0AndDeletesTheOneBeforeTheLast) {
  Press("Canvas/MainMenuTest/btn_Mail");
  RunFor(0.5f);
  ASSERT_EQ(Current(), "MailScreenTest");
  EXPECT_TRUE(Messages().empty()) << "the mailbox starts empty";
  Press("Canvas/MailScreenTest/btn_DeleteMessage");
  EXPECT_TRUE(Messages().empty()) << "deleting from an empty mailbox changes nothing";
  for (int i = 0; i < 3; ++i) Press("Canvas/MailScreenTest/btn_NewMessage");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A0", "A1", "A2"}));

  Press("Canvas/MailScreenTest/btn_DeleteMessage");
  RunFor(0.7f);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A0", "A2"}));
  Press("Canvas/MailScreenTest/btn_NewMessage");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A0", "A2", "A3"})) << "the counter goes on";
}

TEST_F(DemoSceneTest, TheRoutineHoldsAtItsLockUntilTheButtonReleasesIt) {
  UIScreenManager::ChangeScreen("CoroutineMainScreen");
  RunFor(0.5f);
  platform::Transform* found = runtime_.Find("Canvas/CoroutineMainScreen")->transform().Find("btn_ClearLock");
  ASSERT_NE(found, nullptr);
  platform::GameObject* clear = &found->gameObject();
  EXPECT_FALSE(clear->activeSelf()) << "the release button shows before the lock holds";
  auto* image = runtime_.Find("Canvas/CoroutineMainScreen/Image")->GetComponent<platform::RectTransform>();
  const platform::Vector2 home = image->anchoredPosition;

  Press("Canvas/CoroutineMainScreen/btn_StartSequence");
  RunFor(4.5f);
  EXPECT_TRUE(clear->activeSelf());
  EXPECT_TRUE(log_.Contains(CoroutineMainScreen::kWaitingLine));
  const platform::Vector2 held = image->anchoredPosition;
  RunFor(3.0f);
  EXPECT_EQ(image->anchoredPosition, held) << "step 4 ran without the button";

  Press("Canvas/CoroutineMainScreen/btn_ClearLock");
  RunFor(1.5f);
  EXPECT_NEAR(image->anchoredPosition.x, held.x - 500.0f, 1.0f) << "the image did not fly away";
  EXPECT_NEAR(held.y, home.y - 500.0f, 1.0f);
}

TEST_F(DemoSceneTest, TheRewardButtonSendsABurstOfEachBlueprint) {
  UIScreenManager::ChangeScreen("FlyingRewardExample");
  RunFor(0.5f);
  Press("Canvas/FlyingRewardExample/Button");
  RunFor(0.1f);
  int coins = 0;
  int stars = 0;
  for (const platform::Transform* particle : runtime_.Find("Canvas/FlyingRewardExample/Particles")->transform().children()) {
    if (!particle->gameObject().activeSelf()) continue;
    coins += particle->gameObject().name().starts_with("Coin") ? 1 : 0;
    stars += particle->gameObject().name().starts_with("Star") ? 1 : 0;
  }
  EXPECT_EQ(coins, 6);
  EXPECT_EQ(stars, 6);
}

// The readers' bad input, each said in one line, in a content folder of its own.
TEST(DemoReadersTest, MissingOrBrokenInputIsSaidInOneLine) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "demo-readers";
  std::filesystem::remove_all(folder);
  platform::testing::WriteText(folder / "demo/broken.json", "{\"Profile\": {\"base\": ");
  platform::testing::WriteText(folder / "generated/catalog.json", R"({"entries": []})");
  platform::LogCapture log;
  platform::Runtime runtime;
  Register(runtime);
  platform::ContentSystem content(runtime, Builtin(folder));
  runtime.AddSceneSource("Readers", R"({"objects": [
    {"name": "ModManager", "components": [{"type": "ModManager"}]},
    {"name": "Missing", "components": [{"type": "JSONTest", "JsonFile": "demo/nothing-here.json"}]},
    {"name": "Broken", "components": [{"type": "JSONTest", "JsonFile": "demo/broken.json"}]},
    {"name": "TestLoader", "components": [{"type": "TestLoader"}]}]})");
  ASSERT_TRUE(runtime.LoadScene("Readers"));
  ASSERT_TRUE(StepUntil(runtime, [&] { return log.Count(platform::LogLevel::Error) >= 3; }));
  for (int i = 0; i < 30; ++i) runtime.Step(1.0f / 60);
  EXPECT_EQ(log.Texts(platform::LogLevel::Error),
            (std::vector<std::string>{"JSONTest: no text asset to read", "JSONTest: broken does not parse as JSON",
                                      "TestLoader: no content at ChessPieceSet_Persian"}));
  EXPECT_FALSE(log.Contains("DONE"));
}

}  // namespace
}  // namespace toolkit
