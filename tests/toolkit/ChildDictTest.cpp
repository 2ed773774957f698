/*
 * Runs ChildDict against an object tree held by a Runtime: finding children by name, caching the
 * hits, binding buttons and variables, and matching a row of children to a wanted count. The
 * fixture replaces the static sound hooks with ones that write to the same trace as the click
 * callbacks, so one list shows both what ran and in which order. Failed lookups are read back from
 * the captured log. Destroyed objects need a runtime step before the tests look at the effect.
 */
#include "toolkit/ChildDict.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiComponents.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using platform::GameObject;
using platform::Runtime;

// Adds nothing of its own; it gives the tests a component type to attach to the root, where the
// lookups then start.
class Panel : public ChildDict {};

// A button that carries its own sound.
class OwnSound : public platform::Component {};

class ChildDictTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks are static and this one captures the fixture, so it must not outlive the test;
    // TearDown replaces it.
    ChildDict::SetButtonAudioPlayOverride([this](const std::string& name) { trace.push_back("sound:" + name); });
    ChildDict::SetButtonAudioNameOverride("Interface");
    // A button opts out of the default sound by carrying OwnSound, so no real audio component is
    // needed.
    ChildDict::SetButtonHasAudioOverride(
        [](const GameObject& button) { return button.GetComponent<OwnSound>() != nullptr; });
  }
  void TearDown() override {
    ChildDict::SetButtonAudioPlayOverride({});
    ChildDict::SetButtonAudioNameOverride("");
    ChildDict::SetButtonHasAudioOverride({});
  }
  GameObject& Child(GameObject& parent, const std::string& name) {
    return runtime.CreateGameObject(name, &parent.transform());
  }
  // Invokes the listeners directly, without pointer input. The object must already have a Button,
  // since the result of GetComponent is used unchecked.
  void Click(GameObject& button) { button.GetComponent<platform::Button>()->onClick.Invoke(); }

  // Declared first because the initialisers of root and panel use it; members are built in this
  // order and destroyed in reverse.
  Runtime runtime;
  platform::LogCapture log;
  GameObject& root = runtime.CreateGameObject("Root");
  Panel& panel = root.AddComponent<Panel>();
  std::vector<std::string> trace;
};

TEST_F(ChildDictTest, FindChildIsDepthFirstWithDirectLookupAtEachLevel) {
  GameObject& a = Child(root, "A");
  GameObject& x = Child(a, "X");
  GameObject& deep = Child(x, "N");
  GameObject& b = Child(root, "B");
  Child(b, "N");
  // The N under B is nearer to the root (two levels, against three for the one under A), so a
  // breadth-first search would return the wrong one here.
  EXPECT_EQ(ChildDict::FindChild(root, "N"), &deep);
  EXPECT_EQ(ChildDict::FindChild(root, "X/N"), &deep);  // a path, found under A
  EXPECT_EQ(ChildDict::FindChild(root, "Missing"), nullptr);
  // The object is found, but it has no Label, so the typed form gives null.
  EXPECT_EQ(ChildDict::FindChild<platform::Label>(root, "N"), nullptr);
}

TEST_F(ChildDictTest, GetCachesAndSearchesAgainAfterTheHitIsDestroyed) {
  GameObject& a = Child(root, "A");
  GameObject& first = Child(a, "Item");
  GameObject& second = Child(root, "Later");
  GameObject& secondItem = Child(second, "Item");
  EXPECT_EQ(panel.Get("A/Item"), &first);
  EXPECT_EQ(panel.Get("Item"), &first);
  // The rename makes cache and tree disagree: the cached key still leads to the first item, while
  // the uncached search reads current names and reaches the item under Later.
  first.SetName("Renamed");
  EXPECT_EQ(panel.Get("Item"), &first);  // cached
  EXPECT_EQ(panel.GetUncached("Item"), &secondItem.transform());
  runtime.Destroy(first);
  // Destruction completes in the step; after it the cached entry is dead and Get has to search the
  // tree again.
  runtime.Step(0.1f);
  EXPECT_EQ(panel.Get("Item"), &secondItem);
  EXPECT_EQ(panel.Get("Nothing"), nullptr);
  // A miss of the untyped Get, as with Nothing above, returns null without logging, unlike the
  // typed lookups.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ChildDictTest, TypedLookupsLogWhatIsMissing) {
  GameObject& title = Child(root, "Title");
  title.AddComponent<platform::Label>();
  EXPECT_EQ(panel.Get<platform::Label>("Title"), title.GetComponent<platform::Label>());
  EXPECT_EQ(panel.Get<platform::Label>("Nope"), nullptr);
  EXPECT_EQ(panel.Get<platform::Button>("Title"), nullptr);
  platform::Ref<platform::Label> bound;
  // The failed bind leaves the variable usable: the next call with a good name fills it.
  panel.BindVar(bound, "Missing");
  panel.BindVar(bound, "Title");
  EXPECT_EQ(bound.get(), title.GetComponent<platform::Label>());
  platform::Ref<platform::Button> noButton;
  panel.BindVar(noButton, "Title");
  // The four failing calls give one line each, in call order. The texts tell a missing object from
  // an object that lacks the component, and a lookup from a bind.
  EXPECT_THAT(log.Texts(platform::LogLevel::Error),
              ElementsAre("CANNOT FIND Nope", "CANNOT FIND COMPONENT Title", "BIND CANNOT FIND Missing",
                          "BIND CANNOT FIND COMPONENT IN Title"));
  panel.SetLabel("Title", "Hello");
  EXPECT_EQ(title.GetComponent<platform::Label>()->text(), "Hello");
}

TEST_F(ChildDictTest, ButtonPlaysTheClickSoundBeforeTheCallback) {
  GameObject& ok = Child(root, "OkButton");
  ok.AddComponent<platform::Button>();
  panel.BindButton("OkButton", [this] { trace.push_back("callback"); });
  Click(ok);
  EXPECT_THAT(trace, ElementsAre("sound:Interface", "callback"));
  // The default name is read at click time.
  ChildDict::SetButtonAudioNameOverride("Other");
  trace.clear();
  Click(ok);
  EXPECT_THAT(trace, ElementsAre("sound:Other", "callback"));
}

TEST_F(ChildDictTest, ButtonWithItsOwnSoundGetsNoDefaultSound) {
  GameObject& button = Child(root, "Special");
  button.AddComponent<platform::Button>();
  // Added before binding, so this test does not show whether the check happens at bind time or at
  // click time.
  button.AddComponent<OwnSound>();
  panel.BindButton("Special", [this] { trace.push_back("callback"); });
  Click(button);
  EXPECT_THAT(trace, ElementsAre("callback"));
}

TEST_F(ChildDictTest, WithoutTheSoundServiceAClickOnlyRunsTheCallback) {
  // SetUp has already set a sound name; a name without a play function must leave the click with
  // only its callback.
  ChildDict::SetButtonAudioPlayOverride({});
  GameObject& ok = Child(root, "OkButton");
  ok.AddComponent<platform::Button>();
  panel.BindButton("OkButton", [this] { trace.push_back("callback"); });
  Click(ok);
  EXPECT_THAT(trace, ElementsAre("callback"));
}

TEST_F(ChildDictTest, BindingTwiceRunsBothAndClearRemovesAll) {
  GameObject& ok = Child(root, "OkButton");
  ok.AddComponent<platform::Button>();
  panel.BindButton("OkButton", [this] { trace.push_back("one"); });
  // The second bind goes by pointer instead of by name, yet it is the same button, so the count
  // stays 1. Each bind still adds its own sound and callback pair, which gives four entries per
  // click.
  panel.BindButton(&ok, [this] { trace.push_back("two"); });
  EXPECT_EQ(panel.boundButtonCount(), 1u);
  Click(ok);
  EXPECT_THAT(trace, ElementsAre("sound:Interface", "one", "sound:Interface", "two"));
  // Clearing takes away the sounds as well as the callbacks and also forgets the button, so the
  // count drops to 0.
  panel.ClearButtonListeners(&ok);
  trace.clear();
  Click(ok);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(panel.boundButtonCount(), 0u);
}

TEST_F(ChildDictTest, BindButtonLogsMissingObjectOrComponent) {
  Child(root, "Plain");
  panel.BindButton("Ghost", [] {});
  panel.BindButton("Plain", [] {});
  // Each message quotes the name that was asked for and ends with the object that owns the panel,
  // here Root.
  EXPECT_THAT(log.Texts(platform::LogLevel::Error),
              ElementsAre("BUTTON GameObject NOT FOUND: 'Ghost' -------------- UNABLE TO BIND BUTTON in Root",
                          "BUTTON Component NOT FOUND: 'Plain' -------------- UNABLE TO BIND BUTTON in Root"));
}

TEST_F(ChildDictTest, DestroyHookUnbindsButtons) {
  // Created outside Root, so it survives the destruction of the panel and can still be clicked;
  // only the unbinding keeps the trace empty.
  GameObject& other = runtime.CreateGameObject("Elsewhere");
  other.AddComponent<platform::Button>();
  panel.BindButton(&other, [this] { trace.push_back("callback"); });
  runtime.Destroy(root);
  runtime.Step(0.1f);
  Click(other);
  EXPECT_TRUE(trace.empty());
}

// Two identical calls leave two trigger components on the slider, unlike
// GameObjectExtensions::AddEventTrigger, which reuses one.
TEST_F(ChildDictTest, EventTriggersAreAddedPerCall) {
  GameObject& slider = Child(root, "Slider");
  int calls = 0;
  panel.BindSlider("Slider", [&](const platform::PointerEventData&) { ++calls; }, platform::PointerEventType::PointerUp);
  panel.BindSlider("Slider", [&](const platform::PointerEventData&) { ++calls; }, platform::PointerEventType::PointerUp);
  EXPECT_EQ(slider.GetComponents<platform::EventTrigger>().size(), 2u);
}

struct CollectionCase {
  int children;
  int desired;
  // Counts inactive children too: surplus items are switched off, not removed, so 5 children with
  // 3 desired stay 5.
  int expectedChildren;
  int expectedActive;
  bool logsNoChildren;
};

class CollectionTest : public ChildDictTest, public ::testing::WithParamInterface<CollectionCase> {};

TEST_P(CollectionTest, EnsureCollectionMatches) {
  const CollectionCase& c = GetParam();
  platform::UiComponents::Register(runtime.registry());
  GameObject& row = Child(root, "Row");
  for (int i = 0; i < c.children; ++i) {
    GameObject& item = Child(row, "Item" + std::to_string(i));
    // Scale and text are set to unusual values so that a clone that loses them fails the checks
    // below.
    item.transform().SetLocalPosition({2, 0, 0});
    item.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    item.AddComponent<platform::Label>().SetText("template");
  }
  ChildDict::EnsureCollectionMatches(row.transform(), c.desired);
  EXPECT_EQ(static_cast<int>(row.transform().childCount()), c.expectedChildren);
  int active = 0;
  for (std::size_t i = 0; i < row.transform().childCount(); ++i) {
    GameObject& item = row.transform().GetChild(i).gameObject();
    active += item.activeSelf() ? 1 : 0;
    // Active items come first. With 5 children and 3 desired, indices 0 to 2 are on and 3 and 4
    // are off.
    EXPECT_EQ(item.activeSelf(), static_cast<int>(i) < c.desired) << i;
    EXPECT_EQ(item.transform().localScale(), (platform::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(item.GetComponent<platform::Label>()->text(), "template");
  }
  EXPECT_EQ(active, c.expectedActive);
  EXPECT_EQ(log.Contains("No children to clone!"), c.logsNoChildren);
}

// In order: surplus items, too few items (1 grows to 3 by two clones), no item to clone from,
// which logs and leaves the row empty, and an exact match.
INSTANTIATE_TEST_SUITE_P(Cases, CollectionTest,
                         ::testing::Values(CollectionCase{5, 3, 5, 3, false}, CollectionCase{1, 3, 3, 3, false},
                                           CollectionCase{0, 3, 0, 0, true}, CollectionCase{2, 2, 2, 2, false}));

}  // namespace
}  // namespace toolkit
