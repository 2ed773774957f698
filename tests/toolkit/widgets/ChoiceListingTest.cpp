/*
 * Checks a listing that turns a row of button items into a single choice: selecting by click or by
 * call, the highlight and scale that go with it, filling the items from sprites, and scrolling to
 * the chosen one. A click runs the subscribers and then moves the selection, while SetSelected
 * moves it without telling them. The fixture sets the listing up but runs no frame, so a test can
 * still change settings such as DefaultSelection before its first step takes them up.
 */
#include "toolkit/widgets/ChoiceListing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/CanvasFixture.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using platform::GameObject;

// Sprites by name (no pictures: the listing only passes them on).
std::vector<platform::Sprite> Sprites(std::initializer_list<const char*> names) {
  std::vector<platform::Sprite> out;
  for (const char* name : names) {
    platform::Sprite sprite;
    sprite.name = name;
    out.push_back(sprite);
  }
  return out;
}

// A horizontal scroll view 400 wide onto a listing of five 200-wide items "Item0".."Item4",
// each a button with an image "Image", a caption "Name", and the sub-objects
// "Selected Highlight" (shown when selected) and "Plain" (shown when not).
class ChoiceListingTest : public platform::CanvasFixture {
 public:
  ChoiceListingTest() {
    GameObject& view = Rectangle("Scroll View", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    GameObject& viewport = Rectangle("Viewport", &view, Fill());
    // The content is 1000 wide behind a view of 400, which leaves a scroll range of 600. Its
    // anchors and pivot lie on the left edge, so the view starts on items 0 and 1.
    content = &Rectangle("Listing", &viewport, {{0, 0}, {0, 1}, {0, 0}, {1000, 0}, {0, 0.5f}}, false);
    for (int i = 0; i < 5; ++i) AddItem(*content, i);
    scroll = &view.AddComponent<platform::ScrollRect>();
    scroll->content = content->GetComponent<platform::RectTransform>();
    scroll->viewport = viewport.GetComponent<platform::RectTransform>();
    scroll->vertical = false;
    listing = &content->AddComponent<ChoiceListing>();
    // The -1 stands for no default selection; the tests that want one set DefaultSelection
    // afterwards.
    listing->Setup(-1, "Selected Highlight", "Plain");
    // Besides the item's name, the callback records what GetSelected returns while it runs, which
    // is how the click test sees the order of notifying and selecting.
    listing->SubscribeToChangedEvent([this](GameObject* item) {
      notified.push_back(item == nullptr ? "null" : item->name());
      selectedDuringCall.push_back(listing->GetSelected() == nullptr ? "none" : listing->GetSelected()->name());
    });
  }
  void AddItem(GameObject& content, int i) {
    const std::string name = "Item" + std::to_string(i);
    // Centres lie at 200 * i + 100 from the content's left edge: item 2 is centred on 500 and
    // covers 400 to 600.
    GameObject& item = Rectangle(name.c_str(), &content, {{0, 0.5f}, {0, 0.5f}, {200.0f * i + 100, 0}, {200, 200}});
    item.AddComponent<platform::Button>();
    // With raycastTarget off the picture takes no pointer events, so a press on it goes to the
    // item's button.
    Rectangle("Image", &item, Fill(), false).AddComponent<platform::Image>().raycastTarget = false;
    Rectangle("Name", &item, Fill(), false).AddComponent<platform::Label>();
    Rectangle("Selected Highlight", &item, Fill(), false);
    Rectangle("Plain", &item, Fill(), false);
  }
  GameObject& Item(int i) const { return content->transform().GetChild(static_cast<std::size_t>(i)).gameObject(); }
  bool Highlighted(int i) const { return Item(i).transform().Find("Selected Highlight")->gameObject().activeSelf(); }
  bool Plain(int i) const { return Item(i).transform().Find("Plain")->gameObject().activeSelf(); }
  std::string Selected() const { return listing->GetSelected() == nullptr ? "none" : listing->GetSelected()->name(); }
  // Clicks item i where it is drawn now (it must be in view).
  void ClickItem(int i) {
    events.PointerDown(Centre(Item(i)));
    events.PointerUp(Centre(Item(i)));
  }

  platform::LogCapture log;
  GameObject* content = nullptr;
  ChoiceListing* listing = nullptr;
  platform::ScrollRect* scroll = nullptr;
  std::vector<std::string> notified;
  std::vector<std::string> selectedDuringCall;
};

class ChoiceListingDefaultTest : public ChoiceListingTest, public ::testing::WithParamInterface<int> {};

// Runs for -1, 0 and 3. The first step applies the choice and switches both sub-objects on all
// five items, so the items show Plain even when nothing is chosen. This is not a click, and the
// subscribers hear nothing.
TEST_P(ChoiceListingDefaultTest, TheDefaultSelectionIsShownAtSetUp) {
  const int chosen = GetParam();
  listing->DefaultSelection = chosen;
  runtime.Step(1.0f / 60);
  EXPECT_EQ(Selected(), chosen < 0 ? "none" : "Item" + std::to_string(chosen));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Highlighted(i), i == chosen) << i;
    EXPECT_EQ(Plain(i), i != chosen) << i;
  }
  EXPECT_TRUE(notified.empty());
}

INSTANTIATE_TEST_SUITE_P(NoneFirstAndMiddle, ChoiceListingDefaultTest, ::testing::Values(-1, 0, 3));

TEST_F(ChoiceListingTest, AClickNotifiesFirstThenSelects) {
  runtime.Step(1.0f / 60);
  // While the subscribers run, GetSelected still returns the old choice, here none, so a
  // subscriber has to use the item it is passed.
  ClickItem(1);
  EXPECT_THAT(notified, ElementsAre("Item1"));
  EXPECT_THAT(selectedDuringCall, ElementsAre("none"));
  EXPECT_EQ(Selected(), "Item1");
  EXPECT_TRUE(Highlighted(1));
  ClickItem(0);
  // The second click moves the old choice to PreviouslySelected and gives that item its plain look
  // back.
  EXPECT_EQ(listing->PreviouslySelected.get(), &Item(1));
  EXPECT_FALSE(Highlighted(1));
  EXPECT_TRUE(Plain(1));
}

TEST_F(ChoiceListingTest, ClickingTheSelectedItemAgainOnlyNotifies) {
  listing->DefaultSelection = 2;
  runtime.Step(1.0f / 60);
  ClickItem(2);
  ClickItem(2);
  EXPECT_THAT(notified, ElementsAre("Item2", "Item2"));
  EXPECT_EQ(Selected(), "Item2");
  // The repeated clicks reach the subscribers but change no selection; otherwise Item2 would have
  // become its own predecessor.
  EXPECT_EQ(listing->PreviouslySelected.get(), nullptr);
  EXPECT_TRUE(Highlighted(2));
}

TEST_F(ChoiceListingTest, SetSelectedNeverNotifiesAndOutOfRangeChangesNothing) {
  runtime.Step(1.0f / 60);
  listing->SetSelected(3);
  EXPECT_EQ(Selected(), "Item3");
  // Both indexes lie outside 0 to 4. Each call logs one error and keeps Item3; the index is not
  // moved to the nearest item.
  listing->SetSelected(7);
  listing->SetSelected(-1);
  EXPECT_EQ(Selected(), "Item3");
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
  // The cast picks the overload that takes an object. A null object clears the selection and takes
  // the highlight off Item3.
  listing->SetSelected(static_cast<GameObject*>(nullptr));
  EXPECT_EQ(Selected(), "none");
  EXPECT_FALSE(Highlighted(3));
  EXPECT_TRUE(notified.empty());
}

// The first step has already bound the buttons, so the two further calls would leave three
// listeners if binding merely added one. One click giving one notification shows the same from
// outside.
TEST_F(ChoiceListingTest, EachItemButtonCarriesTheHandlerOnceHoweverOftenItIsBound) {
  runtime.Step(1.0f / 60);
  listing->UpdateButtonBindings();
  listing->UpdateButtonBindings();
  EXPECT_EQ(Item(0).GetComponent<platform::Button>()->onClick.listenerCount(), 1u);
  ClickItem(0);
  EXPECT_THAT(notified, ElementsAre("Item0"));
}

TEST_F(ChoiceListingTest, ASubscriberAddedTwiceRunsTwice) {
  int runs = 0;
  const auto count = [&runs](GameObject*) { ++runs; };
  runtime.Step(1.0f / 60);
  // Unlike the button handlers, subscribers are not compared with those already there: each
  // PopulateOptions call adds its subscriber again. Code that repopulates with the same one gets
  // it run once for each call, here twice for a single click.
  listing->PopulateOptions(Sprites({"A", "B"}), count, "Image", "Name");
  listing->PopulateOptions(Sprites({"A", "B"}), count, "Image", "Name");
  ClickItem(1);
  EXPECT_EQ(runs, 2);
}

TEST_F(ChoiceListingTest, TheSelectedItemGrowsAndThePreviousShrinksBack) {
  listing->ScaleUpWhenSelected = 1.2f;
  runtime.Step(1.0f / 60);
  ClickItem(0);
  Frames(20);
  EXPECT_THAT(Item(0).transform().localScale().x, FloatNear(1.2f, 1e-4f));
  ClickItem(1);
  // The click on item 1 starts shrinking item 0 right away; 20 frames later both have reached
  // their sizes.
  EXPECT_TRUE(platform::Tweens::IsTweening(Item(0).transform()));
  Frames(20);
  EXPECT_THAT(Item(0).transform().localScale().x, FloatNear(1.0f, 1e-4f));
  EXPECT_THAT(Item(1).transform().localScale().x, FloatNear(1.2f, 1e-4f));
  // Within 0.01 of its target: no tween.
  Item(2).transform().SetLocalScale({1.195f, 1.195f, 1.195f});
  // The gap is 1.2 - 1.195 = 0.005, so selecting item 2 starts nothing.
  listing->SetSelected(2);
  EXPECT_FALSE(platform::Tweens::IsTweening(Item(2).transform()));
}

TEST_F(ChoiceListingTest, PopulateOptionsMatchesTheChildrenToTheSprites) {
  runtime.Step(1.0f / 60);
  // Three sprites meet five children: the first three are renamed and shown, while the last two
  // are switched off but kept as spares.
  listing->PopulateOptions(Sprites({"AmericanShorthair", "Winter_Wonderland", "Forest"}), {}, "Image", "Name");
  std::vector<bool> active;
  for (int i = 0; i < 5; ++i) active.push_back(Item(i).activeSelf());
  EXPECT_THAT(active, ElementsAre(true, true, true, false, false));
  // Captions come from the sprite names: a capital inside a name starts a new line, an underscore
  // is replaced by a line break, and a single word stays whole.
  const struct {
    int index;
    const char* name;
    const char* caption;
  } expected[] = {{0, "AmericanShorthair", "American\nShorthair"}, {1, "Winter_Wonderland", "Winter\nWonderland"},
                  {2, "Forest", "Forest"}};
  for (const auto& e : expected) {
    EXPECT_EQ(Item(e.index).name(), e.name);
    EXPECT_EQ(Item(e.index).transform().Find("Name")->gameObject().GetComponent<platform::Label>()->text(), e.caption);
    EXPECT_EQ(Item(e.index).transform().Find("Image")->gameObject().GetComponent<platform::Image>()->sprite->name, e.name);
  }
  // Seven sprites use up the two spares and need two copies, so the child count grows from 5 to 7.
  // The copies come from the first item, which is why the last one carries that item's caption
  // from the earlier call.
  listing->PopulateOptions(Sprites({"a", "b", "c", "d", "e", "f", "g"}), {}, "Image", "");
  EXPECT_EQ(listing->transform().childCount(), 7u);
  EXPECT_EQ(Item(6).name(), "g");
  EXPECT_EQ(Item(6).transform().Find("Image")->gameObject().GetComponent<platform::Image>()->sprite->name, "g");
  // Without a caption name the captions stay as they were (a copy's as its original's).
  EXPECT_EQ(Item(6).transform().Find("Name")->gameObject().GetComponent<platform::Label>()->text(), "American\nShorthair");
}

// The sixth item is a copy made after the buttons were first bound, so PopulateOptions has to see
// to its button too. The single entry in the list shows that it is bound once and that the two
// SetSelected calls were silent.
TEST_F(ChoiceListingTest, CopiesMadeAfterStartReactToClicksWithoutANotification) {
  runtime.Step(1.0f / 60);
  listing->PopulateOptions(Sprites({"a", "b", "c", "d", "e", "f"}), {}, "Image", "Name");
  listing->SetSelected(5);
  listing->SetSelected(static_cast<GameObject*>(nullptr));
  // Invoking onClick directly needs no pointer position, so the item does not have to be in view.
  Item(5).GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_THAT(notified, ElementsAre("f"));
  EXPECT_EQ(Selected(), "f");
}

// The selection is held as an object, so after the renaming it reads as b. Populating takes the
// highlight off without clearing the selection, and choosing the same item again stops early. To
// get the highlight back, the selection has to change in between, as the last lines do.
TEST_F(ChoiceListingTest, PopulatingKeepsTheSelectionThoughItIsShownUnselected) {
  listing->DefaultSelection = 1;
  runtime.Step(1.0f / 60);
  listing->PopulateOptions(Sprites({"a", "b", "c"}), {}, "Image", "Name");
  EXPECT_EQ(Selected(), "b");
  EXPECT_FALSE(Highlighted(1));
  listing->SetSelected(1);
  EXPECT_FALSE(Highlighted(1));  // already the selection: nothing changes on screen
  listing->SetSelected(0);
  listing->SetSelected(1);
  EXPECT_TRUE(Highlighted(1));
}

TEST_F(ChoiceListingTest, TheSelectedNameAndSpriteAreReadBack) {
  runtime.Step(1.0f / 60);
  EXPECT_EQ(listing->PopulateOptions_GetSelectedName(), "");
  // With nothing selected there is no sprite to hand back, so the result tests false.
  EXPECT_FALSE(listing->PopulateOptions_GetSelectedSprite());
  listing->PopulateOptions(Sprites({"Forest", "Beach"}), {}, "Image", "Name");
  listing->SetSelected(1);
  EXPECT_EQ(listing->PopulateOptions_GetSelectedName(), "Beach");
  // The next line reads through the result, so the test has to end here if there is none.
  ASSERT_TRUE(listing->PopulateOptions_GetSelectedSprite());
  EXPECT_EQ(listing->PopulateOptions_GetSelectedSprite()->name, "Beach");
  listing->PopulateOptions(Sprites({"Forest", "Beach"}), {}, "", "Name");
  EXPECT_FALSE(listing->PopulateOptions_GetSelectedSprite());
}

TEST_F(ChoiceListingTest, MissingSubObjectsAndSubButtonsAreLogged) {
  // Replaces the name given to Setup with one that no item has. The button placed inside Item0 is
  // there for the second message.
  listing->ChildToTurnOn = "Nope";
  GameObject& inner = Rectangle("Buy", &Item(0), Fill(), false);
  inner.AddComponent<platform::Button>();
  runtime.Step(1.0f / 60);
  // The message names the listing, the item and the missing sub-object, in that order. The two
  // sub-objects are handled apart, so the missing one does not stop Plain from being switched.
  EXPECT_TRUE(log.Contains("ChildToTurnOn is not found: Listing :: Item0 :: Nope"));
  EXPECT_TRUE(Plain(0));  // the off-child still follows
  // With the log emptied, the next check can only be met by the PopulateOptions call. That call
  // has also renamed Item0 to A, the name found in the message.
  log.Clear();
  listing->PopulateOptions(Sprites({"A"}), {}, "Image", "Name");
  EXPECT_TRUE(log.Contains(
      "Listing A Buy: There are sub buttons in this ChoiceList item which may block the main button"));
}

TEST_F(ChoiceListingTest, SubElementsAreShownAndHiddenByItemName) {
  runtime.Step(1.0f / 60);
  // The item can be given by name or as an object, with the same effect.
  listing->SetSubElementVisible("Item3", "Plain", false);
  EXPECT_FALSE(Plain(3));
  listing->SetSubElementVisible(&Item(3), "Plain", true);
  EXPECT_TRUE(Plain(3));
  // No item has this sub-object; the test asks no more than that the call returns.
  listing->SetSubElementVisible(&Item(3), "Nothing Here", false);
  EXPECT_EQ(listing->GetChoiceItem("Item4"), &Item(4));
  EXPECT_EQ(listing->GetChoiceItem("Item9"), nullptr);
}

TEST_F(ChoiceListingTest, AClickedItemIsScrolledToTheMiddle) {
  listing->CenterOnSelected = true;
  // Without inertia the view does not glide on after the jump below, so it still stands there when
  // the click comes.
  scroll->inertia = false;
  runtime.Step(1.0f / 60);
  // The view's left edge moves to 0.25 x 600 = 150, which puts the centre of item 2, at 500,
  // inside the view.
  scroll->SetHorizontalNormalizedPosition(0.25f);  // items 1 and 2 in view (x 150..550 of the content)
  runtime.Step(1.0f / 60);
  ClickItem(2);
  // Centring item 2 needs the left edge at 500 - 200 = 300, half of the scroll range.
  Frames(30);
  EXPECT_THAT(Centre(Item(2)).x, FloatNear(Centre(scroll->gameObject()).x, 0.5f));
  // For item 0 the left edge would have to be 100 - 200 = -100, so the position is held at 0.
  listing->CenterOnItem(*Item(0).GetComponent<platform::RectTransform>());  // would need a position below 0
  Frames(30);
  EXPECT_THAT(scroll->horizontalNormalizedPosition(), FloatNear(0.0f, 1e-5f));
}

TEST_F(ChoiceListingTest, CentringInAViewAsWideAsItsContentLeavesThePosition) {
  // Content and view are now equally wide, which leaves a scroll range of 0, and dividing by it
  // would give no finite position. The height fits too, because the content stretches with the
  // viewport, so both axes meet this case.
  scroll->content->sizeDelta.x = 400;
  scroll->vertical = true;  // an axis whose content fits the view exactly
  runtime.Step(1.0f / 60);
  const platform::Vector2 before = scroll->normalizedPosition();
  listing->CenterOnItem(*Item(1).GetComponent<platform::RectTransform>());
  Frames(30);
  const platform::Vector2 after = scroll->normalizedPosition();
  EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y));
  EXPECT_EQ(after, before);
}

TEST_F(ChoiceListingTest, DestroyingTheListingUnbindsItsButtonsAndSubscribers) {
  runtime.Step(1.0f / 60);
  // Only the component is destroyed and the items live on. Their buttons have to lose the handler,
  // or a click would call into a listing that is gone.
  runtime.Destroy(*listing);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(Item(0).GetComponent<platform::Button>()->onClick.listenerCount(), 0u);
  ClickItem(0);
  EXPECT_TRUE(notified.empty());
}

}  // namespace
}  // namespace toolkit
