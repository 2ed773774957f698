/*
 * Checks how components are taken through four initialization stages, either by a manager that
 * runs each stage over all of them or by their own start hook when no manager did. Staged
 * components write every finished stage and the progress they saw into one shared journal, so the
 * tests compare the exact order across objects. Other tests cover objects created midway, stages
 * that throw, and singletons that register themselves in the first stage.
 */
#include "toolkit/CX_Manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/ComponentEx.h"
#include "toolkit/MonoSingleton.h"
#include "toolkit/screens/MonoSingletonUIScreen.h"
#include "toolkit/ToolkitComponents.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using platform::GameObject;
using platform::Runtime;

// One list for the whole process, so it outlives each test and SetUp has to clear it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Writes its stages (and the progress after each) into the journal.
class Staged : public ComponentEx {
 public:
  std::string tag;
  // Together with failures this can be set from scene text, so a component can be made to fail
  // before any test code reaches it.
  int failStage = 0;      // this stage throws while failures > 0
  int failures = 0;
  // Called after the journal line is written, so whatever it triggers appears after that line.
  std::function<void(Staged&, int)> during;  // runs inside each stage

  void PreInit() override { Note(1); }
  void Init() override { Note(2); }
  void InitNext() override { Note(3); }
  void Reset() override { Note(4); }

 private:
  // Progress is still that of the stage before: -1 during stage 1, then 1, 2 and 3. A planned
  // failure uses up one count and throws before writing, so failed tries leave no journal line and
  // a later retry can succeed.
  void Note(int stage) {
    const std::string who = tag.empty() ? name() : tag;
    if (stage == failStage && failures > 0) {
      --failures;
      throw std::runtime_error("stage broke");
    }
    Journal().push_back(who + ":" + std::to_string(stage) + "@" + std::to_string(InitProgress()));
    if (during) during(*this, stage);
  }
};

class CX_ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    ToolkitComponents::Register(runtime.registry());
    runtime.registry().Register<Staged>("Staged").Field("tag", &Staged::tag).Field("failStage", &Staged::failStage).Field(
        "failures", &Staged::failures);
  }
  // The single step brings the scene up and lets its manager run the passes. Start hooks come with
  // the next step, which the tests take themselves when they want them.
  void Load(const std::string& text) {
    runtime.AddSceneSource("Test", text);
    ASSERT_TRUE(runtime.LoadScene("Test"));
    runtime.Step(0.1f);
  }
  Staged& StagedAt(const std::string& path) { return *runtime.Find(path)->GetComponent<Staged>(); }

  Runtime runtime;
  platform::LogCapture log;
};

TEST_F(CX_ManagerTest, EachStageRunsOnEveryComponentBeforeTheNext) {
  Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Staged"}]},
    {"name": "Manager", "components": [{"type": "CX_Manager"}]},
    {"name": "B", "active": false, "components": [{"type": "Staged"}]}
  ]})");
  // A comes before the manager in the scene and B is inactive, yet both take part in every pass.
  EXPECT_THAT(Journal(), ElementsAre("A:1@-1", "B:1@-1", "A:2@1", "B:2@1", "A:3@2", "B:3@2", "A:4@3", "B:4@3"));
  EXPECT_EQ(StagedAt("A").InitProgress(), 4);
  runtime.Step(0.1f);  // start hooks: nothing left to run
  EXPECT_EQ(Journal().size(), 8u);
}

TEST_F(CX_ManagerTest, InactiveComponentIsStagedAndItsStartRunsNothing) {
  Load(R"({"objects": [
    {"name": "Manager", "components": [{"type": "CX_Manager"}]},
    {"name": "Screen", "active": false, "components": [{"type": "Staged"}]}
  ]})");
  GameObject& screen = *runtime.GetSceneByName("Test")->rootObjects()[1];
  EXPECT_EQ(screen.GetComponent<Staged>()->InitProgress(), 4);
  // Cleared so that a stage run again by activation or by the start hook would show up.
  Journal().clear();
  screen.SetActive(true);
  runtime.Step(0.1f);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(CX_ManagerTest, AComponentCreatedDuringPassTwoCatchesUpInPassThree) {
  runtime.AddSceneSource("Test", R"({"objects": [
    {"name": "Manager", "components": [{"type": "CX_Manager"}]},
    {"name": "A", "components": [{"type": "Staged"}]}
  ]})");
  ASSERT_TRUE(runtime.LoadScene("Test"));
  // Build the scene by hand so A can spawn a component in its Init.
  runtime.Step(0.0f);
  // The scene's own pass has left its lines here; only the second manager's work is of interest
  // from now on.
  Journal().clear();
  GameObject& holder = runtime.CreateGameObject("Holder");
  Staged& spawner = holder.AddComponent<Staged>();
  spawner.tag = "S";
  // Only S has this hook, so the component it creates does not create another. The tag is set
  // after AddComponent returns, and the "L" in the journal shows that no stage ran during that
  // call.
  spawner.during = [this](Staged&, int stage) {
    if (stage == 2) runtime.CreateGameObject("Late").AddComponent<Staged>().tag = "L";
  };
  GameObject& manager = runtime.CreateGameObject("Manager2");
  // L appears during pass 2, too late for it, so pass 3 first takes L through stages 1 and 2. That
  // is why L:1 and L:2 stand after S:3, and why both are level again in pass 4.
  manager.AddComponent<CX_Manager>();  // runs All_Init now
  // A was staged by the scene's own pass; S spawns L in pass 2.
  EXPECT_THAT(Journal(), ElementsAre("S:1@-1", "S:2@1", "S:3@2", "L:1@-1", "L:2@1", "L:3@2", "S:4@3", "L:4@3"));
}

TEST_F(CX_ManagerTest, TemplateCloneRunsAllStagesInItsStartHook) {
  GameObject& original = runtime.CreateTemplate("Piece");
  original.AddComponent<Staged>();
  runtime.registry().Register<Staged>("Staged");
  GameObject& clone = runtime.Instantiate(original);
  auto* staged = clone.GetComponent<Staged>();
  // No manager exists in this test, so nothing runs until the start hook takes the clone through
  // all four stages.
  EXPECT_EQ(staged->InitProgress(), -1);
  runtime.Step(0.1f);
  EXPECT_THAT(Journal(), ElementsAre("Piece:1@-1", "Piece:2@1", "Piece:3@2", "Piece:4@3"));
  EXPECT_EQ(staged->InitProgress(), 4);
  EXPECT_EQ(original.GetComponent<Staged>()->InitProgress(), -1);  // templates are never staged
}

TEST_F(CX_ManagerTest, EnsureInitializedNeverGoesBack) {
  Staged& staged = runtime.CreateGameObject("A").AddComponent<Staged>();
  // Stage numbers start at 1, so asking for 0 runs nothing and progress stays at -1.
  staged.EnsureInitialized(0);
  EXPECT_EQ(staged.InitProgress(), -1);
  staged.EnsureInitialized(3);
  EXPECT_EQ(staged.InitProgress(), 3);
  // A lower target than the current progress neither runs a stage nor lowers the progress, so the
  // journal keeps its three lines.
  staged.EnsureInitialized(2);
  EXPECT_EQ(staged.InitProgress(), 3);
  EXPECT_EQ(Journal().size(), 3u);
}

// A throwing stage costs only its component: the others finish every pass, and
// the failed one retries from where it stopped in the next pass and in its start hook.
TEST_F(CX_ManagerTest, AThrowingStageIsLoggedAndTheOthersGoOn) {
  // Three failures are just enough for passes 2, 3 and 4, so the try in the start hook is the
  // first to succeed.
  Load(R"({"objects": [
    {"name": "Manager", "components": [{"type": "CX_Manager"}]},
    {"name": "Bad", "components": [{"type": "Staged", "failStage": 2, "failures": 3}]},
    {"name": "Good", "components": [{"type": "Staged"}]}
  ]})");
  EXPECT_EQ(StagedAt("Good").InitProgress(), 4);
  EXPECT_EQ(StagedAt("Bad").InitProgress(), 1);
  EXPECT_TRUE(log.Contains("CX_Manager: Init of toolkit::(anonymous namespace)::Staged on 'Bad' failed: stage broke"))
      << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 3u);  // passes 2, 3 and 4 each tried again
  Journal().clear();
  runtime.Step(0.1f);  // start hook catches up
  // Stage 1 is not repeated: the component resumes at the stage that failed.
  EXPECT_THAT(Journal(), ElementsAre("Bad:2@1", "Bad:3@2", "Bad:4@3"));
  EXPECT_EQ(StagedAt("Bad").InitProgress(), 4);
}

// Each class passes itself as the template argument and so gets an instance of its own, separate
// from the other two.
class Board : public MonoSingleton<Board> {};
class Panel : public MonoSingletonChildDict<Panel> {};
class Dialog : public MonoSingletonUIScreen<Dialog> {};

TEST_F(CX_ManagerTest, SingletonLatestPreInitWinsAndMissingLogs) {
  EXPECT_EQ(Board::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("Monosingleton error: Instance is null"));
  Board& first = runtime.CreateGameObject("B1").AddComponent<Board>();
  Board& second = runtime.CreateGameObject("B2").AddComponent<Board>();
  runtime.Step(0.1f);
  // Both run their first stage in the step, in creation order, and the later one replaces the
  // earlier. The first is still taken through all stages.
  EXPECT_EQ(Board::Instance(), &second);
  EXPECT_EQ(first.InitProgress(), 4);
  runtime.Destroy(second.gameObject());
  runtime.Step(0.1f);
  // The same message was logged at the top of the test, so without clearing the check below would
  // pass on the old line.
  log.Clear();
  // B1 is still alive, but destroying the current instance does not bring the earlier one back.
  EXPECT_EQ(Board::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("Monosingleton error: Instance is null"));
  Panel& panel = runtime.CreateGameObject("P").AddComponent<Panel>();
  // Stage 1 alone registers the instance, so no step is needed here or for the dialog.
  panel.EnsureInitialized(1);
  EXPECT_EQ(Panel::Instance(), &panel);
  Dialog& dialog = runtime.CreateGameObject("D").AddComponent<Dialog>();
  dialog.EnsureInitialized(1);
  EXPECT_EQ(Dialog::Instance(), &dialog);
}

}  // namespace
}  // namespace toolkit
