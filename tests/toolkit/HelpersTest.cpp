/*
 * Covers the small helpers around maps, JSON lookup, enum names, the global object cache and game
 * object extensions. The data helpers are plain calls checked by their return values and
 * containers. The scene tests share a fixture that owns a Runtime and a log capture and resets the
 * static GlobalDict before each test. A helper that lacks the component it needs is mostly checked
 * through the error it logs, and effects due at the end of a frame are checked on both sides of a
 * runtime step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "toolkit/DictionaryUtil.h"
#include "toolkit/EnumUtil.h"
#include "toolkit/GameObjectExtensions.h"
#include "toolkit/GlobalDict.h"

enum class Lobby { Open, Friend };

// EnumUtil gets the names of Lobby from this specialisation, which must be declared before the
// first use that instantiates it. Writing it at global scope works because that scope encloses
// toolkit.
template <>
struct toolkit::EnumNames<Lobby> {
  // The names differ in case from the enumerators, so a passing test shows that the table supplies
  // them.
  static constexpr std::pair<Lobby, std::string_view> values[] = {{Lobby::Open, "OPEN"}, {Lobby::Friend, "FRIEND"}};
};

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using platform::GameObject;

struct CountCase {
  // Whether the key is present decides the outcome, because only an existing count is held at zero
  // or above.
  std::map<std::string, int> start;
  int delta;
  int expected;
};

class IncrementCountTest : public ::testing::TestWithParam<CountCase> {};

// With k at 3, a delta of -5 would give -2 and is held at 0. With no k, the delta itself is
// stored, so -5 stays -5.
TEST_P(IncrementCountTest, ClampsExistingCountsOnly) {
  std::map<std::string, int> counts = GetParam().start;
  DictionaryUtil::IncrementCount(counts, std::string("k"), GetParam().delta);
  // The cases that start empty expect nonzero values, so the 0 that operator[] would insert for a
  // missing key cannot make them pass.
  EXPECT_EQ(counts["k"], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IncrementCountTest,
                         ::testing::Values(CountCase{{{"k", 3}}, -5, 0}, CountCase{{}, -5, -5},
                                           CountCase{{{"k", 3}}, 2, 5}, CountCase{{}, 4, 4}));

TEST(DictionaryUtil, DecrementAppendAndTryGet) {
  std::map<std::string, int> counts{{"a", 0}};
  // The count of a exists and is already 0, so it stays there; b is missing and therefore becomes
  // -1.
  DictionaryUtil::DecrementCount(counts, std::string("a"));
  DictionaryUtil::DecrementCount(counts, std::string("b"));
  EXPECT_EQ(counts["a"], 0);
  EXPECT_EQ(counts["b"], -1);
  std::map<int, std::vector<std::string>> lists;
  DictionaryUtil::AppendToList(lists, 1, std::string("e4"));
  // The repeated value is not added again; the list keeps distinct values in the order they first
  // came.
  DictionaryUtil::AppendToList(lists, 1, std::string("e4"));
  DictionaryUtil::AppendToList(lists, 1, std::string("d4"));
  EXPECT_THAT(lists[1], ElementsAre("e4", "d4"));
  EXPECT_EQ(DictionaryUtil::TryGetValue(counts, std::string("zzz")), 0);
  // A pair is default only when both members are; the next line changes just the string and gets
  // false.
  EXPECT_TRUE(DictionaryUtil::IsDefault(std::pair<int, std::string>{0, ""}));
  EXPECT_FALSE(DictionaryUtil::IsDefault(std::pair<int, std::string>{0, "x"}));
}

TEST(DictionaryUtil, ChainGetWalksNestedObjects) {
  const auto config = nlohmann::json::parse(R"({"a": {"b": 7, "s": "text"}, "n": 1})");
  EXPECT_EQ(DictionaryUtil::ChainGet<int>(config, {"a", "b"}), 7);
  // A value of another type is not converted: asking for the number 7 as a string gives the empty
  // default.
  EXPECT_EQ(DictionaryUtil::ChainGet<std::string>(config, {"a", "b"}), "");
  EXPECT_EQ(DictionaryUtil::ChainGet<std::string>(config, {"a", "s"}), "text");
  // A missing step, a step into something that is not an object (n is the number 1) and an empty
  // path all end in the default instead of an error.
  EXPECT_EQ(DictionaryUtil::ChainGet<int>(config, {"x", "b"}), 0);
  EXPECT_EQ(DictionaryUtil::ChainGet<int>(config, {"n", "b"}), 0);
  EXPECT_EQ(DictionaryUtil::ChainGet<int>(config, {}), 0);
}

TEST(EnumUtil, NamesAreExactAndCaseSensitive) {
  // Starts at the other value, so the successful parse below is seen to write its result.
  Lobby lobby = Lobby::Open;
  EXPECT_TRUE(EnumUtil::ToEnum("FRIEND", lobby).ok());
  EXPECT_EQ(lobby, Lobby::Friend);
  // A failed parse is reported through a named error in the returned status.
  EXPECT_EQ(EnumUtil::ToEnum("friend", lobby).name(), "ENUM_UNKNOWN_NAME");
  EXPECT_TRUE(EnumUtil::EqualsEnum<Lobby>("OPEN", {Lobby::Friend, Lobby::Open}));
  EXPECT_FALSE(EnumUtil::EqualsEnum<Lobby>("open", {Lobby::Friend, Lobby::Open}));
  // An absent name equals no value, whatever the list holds.
  EXPECT_FALSE(EnumUtil::EqualsEnum<Lobby>(std::nullopt, {Lobby::Open}));
  EXPECT_TRUE(EnumUtil::NotEqualsEnum<Lobby>("OPEN", {Lobby::Friend}));
  EXPECT_TRUE(EnumUtil::EqualsString(Lobby::Open, "OPEN"));
  EXPECT_FALSE(EnumUtil::EqualsString(Lobby::Open, std::nullopt));
}

class SceneHelpers : public ::testing::Test {
 protected:
  // The cache is static and would otherwise carry entries from one test to the next, under the
  // same names but from another Runtime.
  void SetUp() override { GlobalDict::Reset(); }
  platform::Runtime runtime;
  platform::LogCapture log;
};

TEST_F(SceneHelpers, GlobalDictCachesAndRegisters) {
  GameObject& hud = runtime.CreateGameObject("Hud");
  hud.AddComponent<platform::Label>();
  EXPECT_EQ(GlobalDict::Get("Hud"), &hud);
  EXPECT_EQ(GlobalDict::Get<platform::Label>("Hud"), hud.GetComponent<platform::Label>());
  EXPECT_EQ(GlobalDict::Get("Nope"), nullptr);
  // Up to here the only miss came from the untyped Get, which stays silent; the typed lookups that
  // follow do log.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(GlobalDict::GetUncached<platform::Label>("Nope"), nullptr);
  EXPECT_EQ(GlobalDict::GetUncached<platform::Image>("Hud"), nullptr);
  GameObject& other = runtime.CreateGameObject("Other");
  EXPECT_FALSE(GlobalDict::Register(other, "Hud"));  // key taken: first entry stays
  EXPECT_EQ(GlobalDict::Get("Hud"), &hud);
  GameObject& unnamed = runtime.CreateGameObject("");
  // Without an explicit key the object's own name serves as the key, so an empty name is refused.
  EXPECT_FALSE(GlobalDict::Register(unnamed));
  // The object refused under a taken key is accepted under a free one; the key need not match the
  // object's name.
  EXPECT_TRUE(GlobalDict::Register(other, "Alias"));
  EXPECT_EQ(GlobalDict::Get("Alias"), &other);
  // The message about the taken key shows it as stored, with a GameObject_ prefix before the name.
  EXPECT_THAT(log.Texts(platform::LogLevel::Error),
              ElementsAre("CANNOT FIND Nope", "CANNOT FIND COMPONENT Hud", "GlobalDict: the key GameObject_Hud is already cached",
                          "GlobalDict: Unnamed GameObject CANNOT be added to cache!"));
}

TEST_F(SceneHelpers, SetAlphaPrefersTheCanvasGroup) {
  GameObject& both = runtime.CreateGameObject("Both");
  auto& group = both.AddComponent<platform::CanvasGroup>();
  auto& image = both.AddComponent<platform::Image>();
  // With both components present only the group changes and the image keeps its alpha of 1.
  // SetGraphicAlpha below goes to the image directly.
  GameObjectExtensions::SetAlpha(both, 0.25f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
  EXPECT_FLOAT_EQ(image.alpha(), 1.0f);
  GameObjectExtensions::SetGraphicAlpha(both, 0.5f);
  EXPECT_FLOAT_EQ(image.alpha(), 0.5f);
  GameObject& bare = runtime.CreateGameObject("Bare");
  // With neither a group nor a graphic there is nothing to fade: the call logs and returns.
  // GetColor then has no colour to read and gives one with alpha 0.
  GameObjectExtensions::SetAlpha(bare, 0.1f);
  EXPECT_EQ(GameObjectExtensions::GetColor(bare).a, 0.0f);
  GameObjectExtensions::SetText(bare, "x");
  EXPECT_THAT(log.Texts(platform::LogLevel::Error),
              ElementsAre("SetAlpha: cannot find the CanvasGroup or Graphic component for the game object Bare",
                          "GetColor: cannot find the Graphic component for the game object Bare",
                          "SetText: cannot find the Text component for the game object Bare (platform::GameObject)"));
}

// One handler per event type: adding again replaces it, clearing one type leaves
// the others, and the trigger component is made on first use and never doubled.
TEST_F(SceneHelpers, EventTriggerHandlersReplaceTheirTypeOnly) {
  using platform::PointerEventType;
  GameObject& slider = runtime.CreateGameObject("Slider");
  std::vector<std::string> calls;
  // Hands an event straight to the trigger component, which must exist by then; the
  // AddEventTrigger calls below create it before the first press.
  auto press = [&slider](PointerEventType type) {
    platform::PointerEventData data;
    data.type = type;
    slider.GetComponent<platform::EventTrigger>()->OnPointer(data);
  };
  GameObjectExtensions::AddEventTrigger(slider, PointerEventType::PointerDown, [&] { calls.push_back("down 1"); });
  GameObjectExtensions::AddEventTrigger(slider, PointerEventType::PointerDown, [&] { calls.push_back("down 2"); });
  GameObjectExtensions::AddEventTrigger(slider, PointerEventType::PointerUp, [&] { calls.push_back("up"); });
  EXPECT_EQ(slider.GetComponents<platform::EventTrigger>().size(), 1u);
  press(PointerEventType::PointerDown);
  press(PointerEventType::PointerUp);
  EXPECT_THAT(calls, ElementsAre("down 2", "up"));
  GameObjectExtensions::ClearEventTrigger(slider, PointerEventType::PointerDown);
  calls.clear();
  press(PointerEventType::PointerDown);
  press(PointerEventType::PointerUp);
  EXPECT_THAT(calls, ElementsAre("up"));
  GameObject& bare = runtime.CreateGameObject("Bare");
  // Clearing also makes the trigger component when there is none, so even this call leaves one
  // behind on a bare object.
  GameObjectExtensions::ClearEventTrigger(bare, PointerEventType::PointerClick);
  EXPECT_NE(bare.GetComponent<platform::EventTrigger>(), nullptr);
}

TEST_F(SceneHelpers, OnToggleReplacesTheCodeHandlersOfTheToggle) {
  GameObject& sound = runtime.CreateGameObject("Sound");
  auto& toggle = sound.AddComponent<platform::Toggle>();
  std::vector<std::string> calls;
  // Added directly to the toggle, not through the helper; the first OnToggle must drop it as well.
  toggle.onValueChanged.AddListener([&](bool) { calls.push_back("old"); });
  GameObjectExtensions::OnToggle(sound, [&](bool on) { calls.push_back(on ? "on" : "off"); });
  GameObjectExtensions::OnToggle(sound, [&](bool on) { calls.push_back(on ? "ON" : "OFF"); });
  // Two changes give exactly two entries, both from the last handler, so neither the old listener
  // nor the first OnToggle handler is left.
  toggle.SetIsOn(true);
  toggle.SetIsOn(false);
  EXPECT_THAT(calls, ElementsAre("ON", "OFF"));
  GameObject& bare = runtime.CreateGameObject("Bare");
  GameObjectExtensions::OnToggle(bare, [&](bool) { calls.push_back("never"); });
  EXPECT_TRUE(log.Contains("OnToggle: cannot find the Toggle component for the game object Bare"));
}

TEST_F(SceneHelpers, ClearDetachesAtOnceAndDestroysAtFrameEnd) {
  GameObject& list = runtime.CreateGameObject("List");
  // A Ref turns false once its object is destroyed, which is how the test tells a detached item
  // from a destroyed one.
  platform::Ref<GameObject> item(runtime.CreateGameObject("Item", &list.transform()));
  GameObjectExtensions::Clear(list, true);
  // The child leaves the list at once, so code that refills the list in the same frame does not
  // count it, though the object lives until the step.
  EXPECT_EQ(list.transform().childCount(), 0u);
  EXPECT_TRUE(item);
  runtime.Step(0.1f);
  EXPECT_FALSE(item);
}

// Counts the hooks that ran on it.
class HookCounter : public platform::Component {
 public:
  // Both counts stay 0 as long as the object has never been active in the hierarchy.
  int creates = 0;
  int enables = 0;
  void OnCreate() override { ++creates; }
  void OnEnable() override { ++enables; }
};

TEST_F(SceneHelpers, ClearingAnInactiveObjectNeverActivatesItsDoomedChildren) {
  GameObject& list = runtime.CreateGameObject("List");
  // Switched off before the child exists, so the child has no active moment in which its hooks
  // could run.
  list.SetActive(false);
  GameObject& item = runtime.CreateGameObject("Item", &list.transform());
  platform::Ref<HookCounter> counter(item.AddComponent<HookCounter>());
  // A child detached from an inactive parent with its own active flag still on would become active
  // and run OnCreate and OnEnable. Clear has to prevent that for an object about to be destroyed.
  GameObjectExtensions::Clear(list, true);
  EXPECT_EQ(list.transform().childCount(), 0u);
  EXPECT_FALSE(item.activeInHierarchy());
  EXPECT_EQ(counter->creates, 0);
  EXPECT_EQ(counter->enables, 0);
  runtime.Step(0.1f);
  EXPECT_FALSE(counter);
}

TEST_F(SceneHelpers, GetBoundsSpansTheChildSpriteAndTheBareParent) {
  GameObject& parent = runtime.CreateGameObject("Parent");
  parent.transform().SetPosition({5, 0, 0});
  GameObject& child = runtime.CreateGameObject("Sprite", &parent.transform());
  // Sets the world position, so the sprite sits at x = 0 although its parent is at x = 5.
  child.transform().SetPosition({0, 0, 0});
  child.AddComponent<platform::SpriteRenderer>().size = {2, 2};
  // The sprite is 2 wide around x = 0 and covers -1 to 1. The parent has no renderer but still
  // adds its position, which stretches the box to x = 5 and leaves y at -1 to 1.
  const platform::Bounds bounds = GameObjectExtensions::GetBounds(parent);
  EXPECT_FLOAT_EQ(bounds.min().x, -1.0f);  // the sprite's left edge
  EXPECT_FLOAT_EQ(bounds.max().x, 5.0f);   // the parent's own point
  EXPECT_FLOAT_EQ(bounds.min().y, -1.0f);
  EXPECT_FLOAT_EQ(bounds.max().y, 1.0f);
  EXPECT_EQ(GameObjectExtensions::GetBounds(parent.transform()), bounds);
  // Without any renderer: an empty box at the position.
  GameObject& bare = runtime.CreateGameObject("Bare");
  bare.transform().SetPosition({1, 2, 3});
  EXPECT_EQ(GameObjectExtensions::GetBounds(bare), (platform::Bounds{{1, 2, 3}, {}}));
}

TEST_F(SceneHelpers, SetSpriteNeedsASpriteRenderer) {
  GameObject& icon = runtime.CreateGameObject("Icon");
  auto& renderer = icon.AddComponent<platform::SpriteRenderer>();
  decltype(renderer.sprite) sprite{};
  GameObjectExtensions::SetSprite(icon, sprite);
  EXPECT_EQ(renderer.sprite, sprite);
  EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
  GameObject& bare = runtime.CreateGameObject("Bare");
  // The same call on an object without the renderer changes nothing and logs an error that carries
  // the object's description.
  GameObjectExtensions::SetSprite(bare, sprite);
  EXPECT_TRUE(log.ContainsSubstring("SetSprite: cannot find the SpriteRenderer component for the game object " +
                                    bare.Description()));
}

TEST_F(SceneHelpers, SetLayerRecursivelyByNameReachesEveryDescendant) {
  // An assertion, since the lookups by name below make sense only if layer 9 really bears this
  // name.
  ASSERT_TRUE(platform::Layers::SetName(9, "Board"));
  GameObject& root = runtime.CreateGameObject("Root");
  GameObject& child = runtime.CreateGameObject("Child", &root.transform());
  GameObject& grandchild = runtime.CreateGameObject("Grandchild", &child.transform());
  GameObjectExtensions::SetLayerRecursively(root, "Board");
  for (const GameObject* object : {&root, &child, &grandchild}) EXPECT_EQ(object->layer(), 9);
  // Starting at the child changes it and what lies below it to layer 5, the one named UI, and
  // leaves the root on 9.
  GameObjectExtensions::SetLayerRecursively(child, "UI");
  EXPECT_EQ(root.layer(), 9);
  EXPECT_EQ(grandchild.layer(), 5);
  // An unknown name (names are exact) changes nothing and says so.
  GameObjectExtensions::SetLayerRecursively(root, "board");
  EXPECT_EQ(root.layer(), 9);
  EXPECT_TRUE(log.ContainsSubstring("SetLayerRecursively: there is no layer named 'board'"));
}

}  // namespace
}  // namespace toolkit
