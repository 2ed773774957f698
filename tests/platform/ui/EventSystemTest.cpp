/*
 * Checks how pointer events find their target on a 1000x2000 canvas, aimed either by object path
 * or by point. The fixture builds a screen and a hidden popup, and each button appends its tag to
 * one shared list when clicked. Tests change activity, canvas groups or listeners, send a click,
 * then compare the returned outcome with that list. Click acts at once, while queued events wait
 * for the next runtime step.
 */
#include "platform/ui/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

// Screen (full canvas, background)          Popup (full canvas blocker, drawn later)
//   Btn OK (200x100 at the centre, caption)    Btn Close (top right corner)
//   Btn Side (no graphic of its own, left)
class EventSystemTest : public ::testing::Test {
 public:
  // The popup is created after the screen, so it lies on top of it. It starts inactive, which
  // leaves the screen's buttons reachable until a test shows it.
  EventSystemTest() : events(EventSystem::Of(runtime)) {
    events.SetCanvasSize(1000, 2000);
    screen = &Panel("Screen", nullptr);
    ok = &AddButton("Btn OK", *screen, {0.5f, 0.5f}, {0, 0}, "ok");
    GameObject& caption = runtime.CreateGameObject("Caption", &ok->transform());
    caption.AddComponent<Label>().SetText("OK");
    side = &runtime.CreateGameObject("Btn Side", &screen->transform());
    Place(*side, {0.1f, 0.5f}, {0, 0});
    side->AddComponent<Button>().onClick.AddListener([this] { clicks.push_back("side"); });
    popup = &Panel("Popup", nullptr);
    // Anchor (1, 1) is the canvas corner (1000, 2000). The offset puts the centre at (900, 1900),
    // so the button touches the right edge and leaves 50 units free above it.
    close = &AddButton("Btn Close", *popup, {1, 1}, {-100, -100}, "close");
    popup->SetActive(false);
  }

  // Both anchors sit on one point, so sizeDelta is the whole size, 200x100, whatever the size of
  // the parent.
  static RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 offset) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = {200, 100};
    return rect;
  }
  // Anchors on opposite corners with a zero sizeDelta make the panel exactly as large as its
  // parent, or as the canvas when parent is null. The Image gives raycasts something to hit, which
  // is what lets the popup cover the screen.
  GameObject& Panel(const char* name, Transform* parent) {
    GameObject& panel = runtime.CreateGameObject(name, parent);
    auto& rect = panel.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    panel.AddComponent<Image>();
    return panel;
  }
  // The listener copies tag, because the parameter is gone by the time a click arrives.
  GameObject& AddButton(const char* name, GameObject& parent, Vector2 anchor, Vector2 offset, std::string tag) {
    GameObject& object = runtime.CreateGameObject(name, &parent.transform());
    Place(object, anchor, offset);
    object.AddComponent<Image>();
    object.AddComponent<Button>().onClick.AddListener([this, tag] { clicks.push_back(tag); });
    return object;
  }

  // Must stay declared before events: members are initialised in declaration order, and events is
  // obtained from this runtime.
  Runtime runtime;
  EventSystem& events;
  GameObject* screen = nullptr;
  GameObject* ok = nullptr;
  GameObject* side = nullptr;
  GameObject* popup = nullptr;
  GameObject* close = nullptr;
  std::vector<std::string> clicks;
};

// Each expected corner is anchor point plus offset minus pivot times size. For OK that is 500 -
// 100 = 400 across and 1000 - 50 = 950 up.
TEST_F(EventSystemTest, RectanglesFollowAnchorsPivotAndOffsets) {
  EXPECT_EQ(RectTransform::WorldRectOf(*screen, events.canvas()), (Rect{0, 0, 1000, 2000}));
  EXPECT_EQ(RectTransform::WorldRectOf(*ok, events.canvas()), (Rect{400, 950, 200, 100}));
  EXPECT_EQ(RectTransform::WorldRectOf(*close, events.canvas()), (Rect{800, 1850, 200, 100}));
  // A reference to the pivot itself, so the assignment below changes the component. With pivot (0,
  // 0) the anchor point (500, 1000) becomes the rectangle's lower left corner.
  auto& stretched = ok->GetComponent<RectTransform>()->pivot;
  stretched = {0, 0};
  EXPECT_EQ(RectTransform::WorldRectOf(*ok, events.canvas()), (Rect{500, 1000, 200, 100}));
}

// Every row runs on the same fixture, so a row must leave nothing behind that changes the next. A
// row expects a tag in clicks only when its outcome is Handled. Covered arises in two ways: the
// popup lies on top, or the button's own group stops blocking raycasts and the pointer no longer
// lands on it.
TEST_F(EventSystemTest, ClickByPathFollowsWhatAPlayerCouldReach) {
  struct Case {
    const char* name;
    std::function<void(EventSystemTest&)> arrange;
    const char* path;
    PointerOutcome outcome;
    std::vector<std::string> clicks;
  };
  const Case cases[] = {
      {"plain click", {}, "Screen/Btn OK", PointerOutcome::Handled, {"ok"}},
      {"caption on top bubbles up", {}, "Screen/Btn OK/Caption", PointerOutcome::Handled, {"ok"}},
      {"no graphic of its own", {}, "Screen/Btn Side", PointerOutcome::Handled, {"side"}},
      {"missing", {}, "Screen/Btn Nope", PointerOutcome::NotFound, {}},
      {"inactive", [](EventSystemTest& t) { t.ok->SetActive(false); }, "Screen/Btn OK", PointerOutcome::Inactive, {}},
      {"parent inactive", [](EventSystemTest& t) { t.screen->SetActive(false); }, "Screen/Btn OK", PointerOutcome::Inactive, {}},
      {"covered by the popup", [](EventSystemTest& t) { t.popup->SetActive(true); }, "Screen/Btn OK", PointerOutcome::Covered,
       {}},
      {"popup's own button", [](EventSystemTest& t) { t.popup->SetActive(true); }, "Popup/Btn Close", PointerOutcome::Handled,
       {"close"}},
      {"popup lets the pointer through",
       [](EventSystemTest& t) {
         t.popup->SetActive(true);
         t.popup->AddComponent<CanvasGroup>().blocksRaycasts = false;
       },
       "Screen/Btn OK", PointerOutcome::Handled, {"ok"}},
      {"group not interactable", [](EventSystemTest& t) { t.screen->AddComponent<CanvasGroup>().interactable = false; },
       "Screen/Btn OK", PointerOutcome::NotInteractable, {}},
      {"button not interactable", [](EventSystemTest& t) { t.ok->GetComponent<Button>()->interactable = false; },
       "Screen/Btn OK", PointerOutcome::NotInteractable, {}},
      {"own group lets the pointer through",
       [](EventSystemTest& t) { t.ok->AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Screen/Btn OK",
       PointerOutcome::Covered, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    // Rows that need no set-up hold an empty std::function, and calling one would throw.
    if (c.arrange) c.arrange(*this);
    const PointerResult result = events.Click(c.path);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(clicks, c.clicks);
    // Undo what the case arranged, for the next.
    popup->SetActive(false);
    screen->SetActive(true);
    ok->SetActive(true);
    ok->GetComponent<Button>()->interactable = true;
    // Groups added by a row stay on their objects, so both flags go back to true to make them
    // harmless for later rows.
    for (GameObject* o : {screen, ok, popup}) {
      for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
        g->interactable = true;
        g->blocksRaycasts = true;
      }
    }
  }
}

// A covered click is still delivered, but to the object that was really hit. The trigger on the
// popup sees it, and the result names the popup, although the path named the button below.
TEST_F(EventSystemTest, TheCoveringObjectGetsTheEvent) {
  popup->SetActive(true);
  std::vector<std::string> seen;
  popup->AddComponent<EventTrigger>().AddListener(PointerEventType::PointerClick, [&](const PointerEventData& data) {
    seen.push_back(data.hit.get()->name());
  });
  const PointerResult result = events.Click("Screen/Btn OK");
  EXPECT_EQ(result.outcome, PointerOutcome::Covered);
  EXPECT_EQ(result.hit.get(), popup);
  EXPECT_THAT(seen, ElementsAre("Popup"));
}

TEST_F(EventSystemTest, ClickAtAPointGoesToTheTopmostGraphic) {
  // The front of the list is the topmost hit. The caption has no click listener, so the click on
  // it reaches the button above it in the hierarchy.
  EXPECT_THAT(events.RaycastAll({500, 1000}).front()->name(), "Caption");
  events.Click(Vector2{500, 1000});
  events.Click(Vector2{10, 10});  // only the background: nothing handles it
  EXPECT_THAT(clicks, ElementsAre("ok"));
}

// The trigger and the button write to the same list, so the order between the two components can
// be checked, not just the order within each.
TEST_F(EventSystemTest, ClickSendsDownUpAndClickInOrder) {
  std::vector<std::string> seen;
  auto& trigger = ok->AddComponent<EventTrigger>();
  for (auto type : {PointerEventType::PointerDown, PointerEventType::PointerUp}) {
    trigger.AddListener(type, [&](const PointerEventData& d) { seen.emplace_back(PointerEventTypeName(d.type)); });
  }
  ok->GetComponent<Button>()->onClick.AddListener([&] { seen.emplace_back("click"); });
  events.Click("Screen/Btn OK");
  EXPECT_THAT(seen, ElementsAre("PointerDown", "PointerUp", "click"));
}

TEST_F(EventSystemTest, QueuedEventsArriveAtTheInputStage) {
  // Queuing only stores the event: the list is still empty until Step runs the input stage.
  events.Queue(PointerEventType::PointerClick, {500, 1000});
  EXPECT_TRUE(clicks.empty());
  runtime.Step(0.016f);
  EXPECT_THAT(clicks, ElementsAre("ok"));
}

}  // namespace
}  // namespace platform
