/*
 * Drives a Runtime through loading scenes from JSON and copying objects. A load that succeeds
 * takes effect in a later Step, so the tests load, step a frame and then look objects up by their
 * path. Recorder components write their hooks into a journal shared by the whole process, which
 * shows the order in which objects are created and destroyed. Holder carries fields of several
 * types to show how scene values and references reach a component, and a failing load must leave
 * the scene before it as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Holder : public Component {
 public:
  float speed = 0.0f;
  int count = 0;
  std::string label;
  Vector3 offset;
  Color tint;
  std::vector<int> numbers;
  Ref<GameObject> target;
  Ref<Holder> peer;
  // Not registered in SetUp, so Instantiate has no way to know of it; the cloning test relies on
  // that.
  bool addedByCode = false;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is static and outlives each test. The fixture's runtime is destroyed after
    // TearDown, so clearing at the start also drops any hooks recorded by that destruction.
    SharedJournal().Clear();
    // The registered names are the very strings the scene text uses for "type" and for the field
    // keys; a name that is not registered makes the load fail.
    runtime.registry().Register<Recorder>("Recorder").Field("tag", &Recorder::tag);
    runtime.registry()
        .Register<Holder>("Holder")
        .Field("speed", &Holder::speed)
        .Field("count", &Holder::count)
        .Field("label", &Holder::label)
        .Field("offset", &Holder::offset)
        .Field("tint", &Holder::tint)
        .Field("numbers", &Holder::numbers)
        .Field("target", &Holder::target)
        .Field("peer", &Holder::peer);
  }
  std::vector<std::string>& journal() { return SharedJournal().lines; }
  Runtime runtime;
  LogCapture log;
};

// The target of Panel is Hidden, which comes after it in the text, so references can be resolved
// only once the objects exist. The peer is a component reference written as the path of the object
// that holds it, here Panel itself.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Recorder", "tag": "canvas"}], "children": [
    {"name": "Panel", "position": [1, 2, 3], "scale": [2, 2, 2],
     "components": [{"type": "Holder", "speed": 2.5, "count": 3, "label": "hi", "offset": [1, 0, 0],
                     "tint": [1, 0, 0], "numbers": [4, 5], "target": "Canvas/Hidden", "peer": "Canvas/Panel"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Recorder", "tag": "hidden"}]}
  ]}
]})";

TEST_F(SceneTest, BuildsObjectsFieldsAndReferences) {
  runtime.AddSceneSource("Menu", kMenu);
  ASSERT_TRUE(runtime.LoadScene("Menu"));
  EXPECT_EQ(runtime.Find("Canvas"), nullptr);  // switched at the end of the frame
  runtime.Step(0.1f);
  GameObject* panel = runtime.Find("Canvas/Panel");
  ASSERT_NE(panel, nullptr);
  auto* holder = panel->GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_FLOAT_EQ(holder->speed, 2.5f);
  EXPECT_EQ(holder->count, 3);
  EXPECT_EQ(holder->label, "hi");
  EXPECT_EQ(holder->offset, (Vector3{1, 0, 0}));
  // The scene gives three numbers; the missing alpha becomes 1.
  EXPECT_EQ(holder->tint, (Color{1, 0, 0, 1}));
  EXPECT_THAT(holder->numbers, ElementsAre(4, 5));
  EXPECT_EQ(holder->target.get()->name(), "Hidden");
  EXPECT_EQ(holder->peer.get(), holder);
  EXPECT_EQ(panel->transform().localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(panel->scene()->name(), "Menu");
  EXPECT_EQ(runtime.activeScene()->name(), "Menu");
  // The inactive object is in the scene but not created.
  EXPECT_THAT(journal(), ElementsAre("canvas:create", "canvas:enable"));
  // With true, inactive objects count as well: canvas and hidden make 2. Without it only canvas is
  // found.
  EXPECT_EQ(runtime.FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(runtime.FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(SceneTest, ReadsSceneFilesFromTheSceneFolder) {
  const auto folder = std::filesystem::temp_directory_path() / "core-scene-test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "OnDisk.json") << R"({"objects": [{"name": "Disk"}]})";
  // A second runtime is needed because the fixture's has no scene folder set. It has no component
  // types registered either, so the scene holds a bare object. The file name is the scene name
  // plus .json.
  Runtime disk(Runtime::Options{folder});
  ASSERT_TRUE(disk.LoadScene("OnDisk"));
  disk.Step(0.1f);
  EXPECT_NE(disk.Find("Disk"), nullptr);
  std::filesystem::remove_all(folder);
}

// The text is loaded under the scene name "Bad", and the error is a part of the message, not the
// whole of it.
struct BadCase {
  const char* text;
  const char* error;
};

class BadSceneTest : public SceneTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, FailsWithFileAndPathAndLeavesNothing) {
  // A good scene is active first, so that the object count, the kept object and the active scene
  // can show that the failed load changed nothing.
  runtime.AddSceneSource("Good", R"({"objects": [{"name": "Kept"}]})");
  ASSERT_TRUE(runtime.LoadScene("Good"));
  runtime.Step(0.1f);
  const std::size_t before = runtime.objectCount();
  runtime.AddSceneSource("Bad", GetParam().text);
  Status status = runtime.LoadScene("Bad");
  EXPECT_FALSE(status.ok());
  EXPECT_THAT(status.message(), HasSubstr(GetParam().error));
  EXPECT_THAT(status.message(), HasSubstr("<memory>/Bad.json"));
  EXPECT_TRUE(log.ContainsSubstring(GetParam().error));
  // A switch left waiting by the failed load would happen in this frame, so the state is compared
  // only after it.
  runtime.Step(0.1f);
  EXPECT_EQ(runtime.objectCount(), before);
  EXPECT_NE(runtime.Find("Kept"), nullptr);
  EXPECT_EQ(runtime.activeScene()->name(), "Good");
}

// Objects are named by their path, and one without a name by its index, as in A/#0. 4294967296 is
// 2^32, which would wrap to 0 in a 32-bit integer, and -3000000000 lies below the 32-bit minimum
// of -2147483648. The scene that extends "Bad" extends itself, since each case is loaded under
// that name, and a depth limit ends the recursion. "Good" is the scene the test body adds.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadCase{R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
                "object 'A/B': unknown component type 'Nope'"},
        BadCase{R"({"objects": [{"name": "A", "components": [{"type": "Holder", "sped": 1}]}]})",
                "object 'A': unknown field 'sped' of Holder"},
        BadCase{R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": "fast"}]}]})",
                "object 'A': Holder.speed: expected a number"},
        BadCase{R"({"objects": [{"name": "A", "components": [{"type": "Holder", "offset": [1, 2]}]}]})",
                "Holder.offset: expected [x, y, z]"},
        BadCase{R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 4294967296}]}]})",
                "Holder.count: expected an integer in range"},
        BadCase{R"({"objects": [{"name": "A", "layer": -3000000000}]})", "\"layer\": expected an integer in range"},
        BadCase{R"({"objects": [{"name": "A", "colour": 1}]})", "object 'A': unknown key 'colour'"},
        BadCase{R"({"objects": [{"name": "A", "children": [{"active": true}]}]})", "object 'A/#0': needs a"},
        BadCase{R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "A/Missing"}]}]})",
                "object 'A': no object at path 'A/Missing'"},
        BadCase{R"({"objects": [{"name": "A", )", "not valid JSON"},
        BadCase{R"({"things": []})", "unknown key 'things'"},
        BadCase{R"({"extends": "NoSuch"})", "scene 'NoSuch': cannot read"},
        BadCase{R"({"extends": 3})", "'extends' is not a scene name"},
        BadCase{R"({"extends": "Bad"})", "scenes extend each other too deeply"},
        BadCase{R"({"extends": "Good", "without": ["Nothing"]})", "'without' names no object of <memory>/Good.json"}));

TEST_F(SceneTest, AnExtendingSceneIsItsBaseWithoutTheNamedObjectsAndWithItsOwn) {
  runtime.AddSceneSource("Base", R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
  runtime.AddSceneSource("Derived", R"({"extends": "Base", "without": ["B"], "objects": [
    {"name": "D", "components": [{"type": "Holder", "target": "A"}]}]})");
  ASSERT_TRUE(runtime.LoadScene("Derived"));
  runtime.Step(0.1f);
  std::vector<std::string> roots;
  for (const GameObject* root : runtime.activeScene()->rootObjects()) roots.push_back(root->name());
  // What is left of the base comes first, in its own order, and the scene's own objects follow: A,
  // B, C without B, then D.
  EXPECT_THAT(roots, ElementsAre("A", "C", "D"));
  EXPECT_EQ(runtime.Find("D")->GetComponent<Holder>()->target.get(), runtime.Find("A")) << "its objects see the base's";
}

TEST_F(SceneTest, UnknownOrUnsafeNamesFail) {
  EXPECT_EQ(runtime.LoadScene("NoSuchScene").name(), "SCENE_NOT_FOUND");
  // A name that leads out of the scene folder has an error of its own, distinct from that of a
  // scene that does not exist.
  EXPECT_EQ(runtime.LoadScene("../etc/passwd").name(), "SCENE_BAD_NAME");
  LoadHandle handle = runtime.LoadSceneAsync("NoSuchScene");
  runtime.Step(0.1f);
  // A failed load counts as done too, so code that waits for isDone does not wait forever; the
  // status tells the outcome.
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(handle.status().name(), "SCENE_NOT_FOUND");
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsKeptObjects) {
  runtime.AddSceneSource("One", R"({"objects": [{"name": "Old", "components": [{"type": "Recorder"}]},
                                                {"name": "Model", "components": [{"type": "Recorder"}]}]})");
  runtime.AddSceneSource("Two", R"({"objects": [{"name": "New", "components": [{"type": "Recorder"}]}]})");
  ASSERT_TRUE(runtime.LoadScene("One"));
  runtime.Step(0.1f);
  runtime.KeepAcrossLoads(*runtime.Find("Model"));
  runtime.Step(0.1f);
  // Drops the hooks of the first scene, so that only those of the switch are compared below.
  journal().clear();
  ASSERT_TRUE(runtime.LoadScene("Two"));
  runtime.Step(0.1f);
  EXPECT_EQ(runtime.Find("Old"), nullptr);
  EXPECT_NE(runtime.Find("Model"), nullptr);
  EXPECT_NE(runtime.Find("New"), nullptr);
  // The old objects are torn down before the new ones are created, and Model gets no hook at all.
  // No start is recorded, as the new object has not reached its first update yet. With an empty
  // tag the object's name is the prefix.
  EXPECT_THAT(journal(), ElementsAre("Old:disable", "Old:destroy", "New:create", "New:enable"));
  EXPECT_EQ(runtime.GetSceneByName("One"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheOthers) {
  runtime.AddSceneSource("One", R"({"objects": [{"name": "A"}]})");
  runtime.AddSceneSource("Forest", R"({"objects": [{"name": "Tree"}]})");
  ASSERT_TRUE(runtime.LoadScene("One"));
  runtime.Step(0.1f);
  ASSERT_TRUE(runtime.LoadScene("Forest", LoadSceneMode::Additive));
  runtime.Step(0.1f);
  EXPECT_NE(runtime.Find("A"), nullptr);
  EXPECT_NE(runtime.Find("Tree"), nullptr);
  // An additive load does not change which scene is active.
  EXPECT_EQ(runtime.activeScene()->name(), "One");
}

TEST_F(SceneTest, AsyncLoadReportsProgress) {
  runtime.AddSceneSource("Menu", kMenu);
  LoadHandle handle = runtime.LoadSceneAsync("Menu");
  EXPECT_FLOAT_EQ(handle.progress(), 0.0f);
  runtime.Step(0.1f);
  // 0.9 means read but not yet switched to. The first frame brings the load here and the second
  // activates it, whereas LoadScene needs one frame in all.
  EXPECT_FLOAT_EQ(handle.progress(), 0.9f);
  EXPECT_FALSE(handle.isDone());
  EXPECT_EQ(runtime.Find("Canvas"), nullptr);
  runtime.Step(0.1f);
  EXPECT_TRUE(handle.isDone());
  EXPECT_FLOAT_EQ(handle.progress(), 1.0f);
  EXPECT_NE(runtime.Find("Canvas"), nullptr);
}

TEST_F(SceneTest, AnAsyncLoadWaitsAtNineTenthsUntilItsActivationIsAllowed) {
  runtime.AddSceneSource("Menu", kMenu);
  LoadHandle handle = runtime.LoadSceneAsync("Menu", LoadSceneMode::Additive);
  handle.SetAllowSceneActivation(false);
  // Two frames would complete a load that is not held back, so four show that it really waits.
  for (int frame = 0; frame < 4; ++frame) runtime.Step(0.1f);
  EXPECT_FLOAT_EQ(handle.progress(), 0.9f);
  EXPECT_FALSE(handle.isDone());
  EXPECT_EQ(runtime.Find("Canvas"), nullptr);
  handle.SetAllowSceneActivation(true);
  // The scene is already read, so one frame is enough once activation is allowed.
  runtime.Step(0.1f);
  EXPECT_TRUE(handle.isDone());
  EXPECT_FLOAT_EQ(handle.progress(), 1.0f);
  EXPECT_NE(runtime.Find("Canvas"), nullptr);
}

TEST_F(SceneTest, InstantiateCopiesRegisteredFieldsOnlyAndRemapsInnerReferences) {
  runtime.AddSceneSource("Menu", kMenu);
  ASSERT_TRUE(runtime.LoadScene("Menu"));
  runtime.Step(0.1f);
  GameObject& canvas = *runtime.Find("Canvas");
  GameObject& original = *runtime.Find("Canvas/Panel");
  original.GetComponent<Holder>()->addedByCode = true;
  GameObject& clone = runtime.Instantiate(original, &canvas.transform());
  auto* copy = clone.GetComponent<Holder>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->speed, 2.5f);
  EXPECT_FALSE(copy->addedByCode);
  EXPECT_EQ(copy->peer.get(), copy);  // pointed at itself: points at the clone
  EXPECT_EQ(copy->target.get(), &canvas.transform().Find("Hidden")->gameObject());  // outside: kept
  EXPECT_EQ(clone.transform().localPosition(), (Vector3{1, 2, 3}));
  // Panel, Hidden and the clone, which is attached at once, without a frame in between.
  EXPECT_EQ(canvas.transform().childCount(), 3u);
}

TEST_F(SceneTest, InstantiateFromATemplateRunsHooksInTheActiveScene) {
  GameObject* piece = runtime.BuildTemplate(
      nlohmann::json::parse(R"({"name": "Piece", "components": [{"type": "Recorder"}],
                                "children": [{"name": "Mesh", "components": [{"type": "Recorder"}]}]})"),
      "piece template");
  ASSERT_NE(piece, nullptr);
  runtime.Step(0.1f);
  // A template runs no hooks, even when frames pass.
  EXPECT_TRUE(journal().empty());
  GameObject& a = runtime.Instantiate(*piece);
  // The hooks run inside Instantiate, before it returns, and the parent has both of its own before
  // the child gets any.
  EXPECT_THAT(journal(), ElementsAre("Piece:create", "Piece:enable", "Mesh:create", "Mesh:enable"));
  EXPECT_FALSE(a.isTemplate());
  // The clone keeps the plain name, and the path leads to its mesh and not to the template's, so
  // templates stay out of the search.
  EXPECT_EQ(runtime.Find("Piece/Mesh"), &a.transform().Find("Mesh")->gameObject());
}

}  // namespace
}  // namespace platform::testing
