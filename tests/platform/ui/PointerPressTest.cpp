// The pointer followed from press to release: clicks, drags that take over from
// the pressed object, selection, and key and text input to the selected object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "tests/platform/ui/CanvasFixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

// A list (takes drags) holding a button; a second button beside it.
class PointerPressTest : public CanvasFixture {
 public:
  // Item lies at the centre of List and listens for the release, while List listens for the three
  // drag events. All listeners append to seen, so a test can check the order of events across
  // objects.
  PointerPressTest() {
    list = &Rectangle("List", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600}});
    item = &Rectangle("Item", list, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    other = &Rectangle("Other", nullptr, {{0.5f, 0.1f}, {0.5f, 0.1f}, {0, 0}, {200, 100}});
    item->AddComponent<Button>().onClick.AddListener([this] { seen.push_back("item click"); });
    other->AddComponent<Button>().onClick.AddListener([this] { seen.push_back("other click"); });
    auto& trigger = item->AddComponent<EventTrigger>();
    trigger.AddListener(PointerEventType::PointerUp, [this](const PointerEventData& d) {
      // Records whether the release came while a drag was going on, which tells a normal release
      // from one caused by a drag taking over.
      seen.push_back(d.dragging ? "item up after drag" : "item up");
    });
    auto& listTrigger = list->AddComponent<EventTrigger>();
    for (auto type : {PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag}) {
      listTrigger.AddListener(type, [this](const PointerEventData& d) {
        seen.push_back("list " + std::string(PointerEventTypeName(d.type)));
      });
    }
  }
  GameObject* list = nullptr;
  GameObject* item = nullptr;
  GameObject* other = nullptr;
  std::vector<std::string> seen;
};

// One unit less than the threshold is not yet a drag, so the press stays with the button. The
// release is reported before the click.
TEST_F(PointerPressTest, AStillPressClicksAndAMoveWithinTheThresholdStillDoes) {
  const Vector2 at = Centre(*item);
  events.PointerDown(at);
  events.PointerMove(at + Vector2{EventSystem::kDragThreshold - 1, 0});
  events.PointerUp(at + Vector2{EventSystem::kDragThreshold - 1, 0});
  EXPECT_THAT(seen, ElementsAre("item up", "item click"));
}

// Item has no drag listener, so the drag goes to List around it. The first move crosses the
// threshold: List begins the drag, Item is released early and loses its click, and the first Drag
// follows. The second move gives another, and the release, at a different point from the last
// move, gives the third before EndDrag.
TEST_F(PointerPressTest, ADragTakesOverFromThePressedButtonWithoutAClick) {
  const Vector2 at = Centre(*item);
  events.PointerDown(at);
  events.PointerMove(at + Vector2{0, 50});
  events.PointerMove(at + Vector2{0, 80});
  events.PointerUp(at);
  EXPECT_THAT(seen, ElementsAre("list BeginDrag", "item up after drag", "list Drag", "list Drag", "list Drag",
                                "list EndDrag"));
}

// A click needs press and release on the same button. The second half shows that an abandoned
// press does not spoil the next one.
TEST_F(PointerPressTest, ReleasingAwayFromThePressedButtonDoesNotClick) {
  events.PointerDown(Centre(*other));
  events.PointerUp(Vector2{5, 5});
  EXPECT_TRUE(seen.empty());  // Other takes no drags and no up of its own
  events.PointerDown(Centre(*other));
  events.PointerUp(Centre(*other));
  EXPECT_THAT(seen, ElementsAre("other click"));
}

TEST_F(PointerPressTest, APressSelectsTheControlAndEmptySpaceClearsIt) {
  events.PointerDown(Centre(*item));
  events.PointerUp(Centre(*item));
  EXPECT_EQ(events.currentSelectedGameObject(), item);
  events.Click("Other");
  EXPECT_EQ(events.currentSelectedGameObject(), other);
  // The selection is cleared by the press itself, with no release needed.
  events.PointerDown(Vector2{5, 5});
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  other->GetComponent<Button>()->interactable = false;
  events.Click("Other");
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

// Item has no scroll listener, so the step goes up to List, which has one. Other has none on
// itself and no parent with one, so the step is reported as not handled.
TEST_F(PointerPressTest, WheelStepsGoToTheNearestScrollHandler) {
  std::vector<Vector2> steps;
  list->GetComponent<EventTrigger>()->AddListener(PointerEventType::Scroll,
                                                  [&](const PointerEventData& d) { steps.push_back(d.scrollDelta); });
  EXPECT_TRUE(events.Scroll(Centre(*item), {0, -1}).handled());
  EXPECT_FALSE(events.Scroll(Centre(*other), {0, -1}).handled());
  EXPECT_THAT(steps, ElementsAre(Vector2{0, -1}));
}

// Stands in for a text control: being Selectable lets a press select it, and being a KeyHandler
// lets it receive keys and text once selected. Returning true from OnKey is what makes KeyDown
// report the key as used.
class RecordingKeys final : public Component, public KeyHandler, public Selectable {
 public:
  bool OnKey(const KeyEvent& event) override {
    keys.push_back(event.key);
    return true;
  }
  void OnTextInput(std::string_view utf8) override { text += utf8; }
  bool WantsTextInput() const override { return true; }
  bool IsInteractable() const override { return true; }
  std::vector<Key> keys;
  std::string text;
};

TEST_F(PointerPressTest, KeysAndTextGoToTheSelectedObjectOnly) {
  auto& keys = other->AddComponent<RecordingKeys>();
  // Nothing is selected yet, so the key is not used and is never recorded: the list below holds
  // just the later Left.
  EXPECT_FALSE(events.KeyDown({Key::A}));
  EXPECT_FALSE(events.WantsTextInput());
  events.Click("Other");
  EXPECT_TRUE(events.WantsTextInput());
  EXPECT_TRUE(events.KeyDown({Key::Left}));
  events.TextInput("ก");
  EXPECT_THAT(keys.keys, ElementsAre(Key::Left));
  EXPECT_EQ(keys.text, "ก");
}

// Posted functions wait for Step and run in the order posted. If the release ran before the press,
// there would be no click.
TEST_F(PointerPressTest, PostedInputRunsAtTheInputStageInOrder) {
  events.Post([this](EventSystem& e) { e.PointerDown(Centre(*other)); });
  events.Post([this](EventSystem& e) { e.PointerUp(Centre(*other)); });
  EXPECT_TRUE(seen.empty());
  runtime.Step(0.016f);
  EXPECT_THAT(seen, ElementsAre("other click"));
}

TEST_F(PointerPressTest, TheDefaultClipboardKeepsTextInTheProcess) {
  events.clipboard().SetText("copied");
  EXPECT_EQ(events.clipboard().GetText(), "copied");
}

}  // namespace
}  // namespace platform
