/*
 * Checks how a grid inside a scroll view sizes its cells, its content and its scroll position, and
 * how its child pool hands out, copies and removes cells. The fixture builds the view with the
 * grid on the content; a test adds children and then either calls ApplyLayout directly or steps
 * the runtime so that the component lays itself out. Results are read back from the
 * RectTransforms, where y grows upward, so lower rows have negative y.
 */
#include "toolkit/widgets/AnimatedGridLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/CanvasFixture.h"

namespace toolkit {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using platform::GameObject;
using platform::Vector2;

// A scroll view with a 600x900 viewport and the grid on its content.
class AnimatedGridLayoutTest : public platform::CanvasFixture {
 public:
  AnimatedGridLayoutTest() { MakeGrid(); }
  // A fresh view, viewport, content and grid (the fixture's members point at them).
  void MakeGrid() {
    view = &Rectangle("Scroll View", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 900}});
    viewport = &Rectangle("Viewport", view, Fill());
    content = &Rectangle("Content", viewport, {}, false);
    scroll = &view->AddComponent<platform::ScrollRect>();
    scroll->content = content->GetComponent<platform::RectTransform>();
    scroll->viewport = viewport->GetComponent<platform::RectTransform>();
    // AutoHide differs from the Permanent that a layout sets, so the pinning test can see the
    // change.
    scroll->horizontalScrollbarVisibility = platform::ScrollbarVisibility::AutoHide;
    grid = &content->AddComponent<AnimatedGridLayout>();
  }
  void AddChildren(int n) {
    for (int i = 0; i < n; ++i) {
      // The number comes from the current child count, not from i, so a second call carries the
      // numbering on: two cells and then one more give Cell0, Cell1 and Cell2.
      const std::string name = "Cell" + std::to_string(content->transform().childCount());
      Rectangle(name.c_str(), content, {});
    }
  }
  platform::RectTransform& Rect(GameObject& object) const { return *object.GetComponent<platform::RectTransform>(); }
  Vector2 CellAt(int i) const {
    // GetChild also counts switched-off children, so an index keeps naming the same cell after
    // another one is hidden. A destroyed cell does shift the indexes behind it.
    return content->transform().GetChild(static_cast<std::size_t>(i)).gameObject().GetComponent<platform::RectTransform>()->anchoredPosition;
  }
  Vector2 ContentSize() const { return content->GetComponent<platform::RectTransform>()->sizeDelta; }
  Vector2 ContentPosition() const { return content->GetComponent<platform::RectTransform>()->anchoredPosition; }

  platform::LogCapture log;
  GameObject* view = nullptr;
  GameObject* viewport = nullptr;
  GameObject* content = nullptr;
  platform::ScrollRect* scroll = nullptr;
  AnimatedGridLayout* grid = nullptr;
};

TEST_F(AnimatedGridLayoutTest, CellsForNoneOneAndManyChildren) {
  struct Case {
    int children;
    int columns;
    bool vertical;
    Vector2 contentSize;
    Vector2 cellSize;
    Vector2 lastCell;  // anchored position of the last child
  };
  // In the vertical cases the columns split the viewport width and rows stack downward: 5 children
  // in 3 columns give cells 600 / 3 = 200 wide in 2 rows of 300, with child 4 in row 1, column 1,
  // at (200, -300). In the last case the 3 splits the height instead, 900 / 3 = 300, and cells
  // fill downward first, so 5 children take 2 columns and the content is 600 wide.
  const Case cases[] = {
      {0, 2, true, {600, 0}, {300, 300}, {}},
      {1, 2, true, {600, 300}, {300, 300}, {0, 0}},
      {5, 2, true, {600, 900}, {300, 300}, {0, -600}},
      {5, 3, true, {600, 600}, {200, 300}, {200, -300}},
      {5, 0, true, {600, 1500}, {600, 300}, {0, -1200}},  // no columns counts as one
      {5, 3, false, {600, 900}, {300, 300}, {300, -300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.children << " children, " << c.columns << " columns");
    // Earlier views stay in the scene, but the members now point at the new one, so no children or
    // settings carry over between cases.
    MakeGrid();
    AddChildren(c.children);
    grid->Columns = c.columns;
    grid->VerticalGrow = c.vertical;
    grid->ApplyLayout(false);
    EXPECT_EQ(ContentSize(), c.contentSize);
    EXPECT_EQ(grid->CellSize, c.cellSize);
    // Without children the index would be -1, which the cast in CellAt turns into a huge number.
    if (c.children > 0) {
      EXPECT_EQ(CellAt(c.children - 1), c.lastCell);
    }
    // A layout that went through clears the request; the zero-width test shows a case that keeps
    // it.
    EXPECT_FALSE(grid->Refresh);
  }
}

TEST_F(AnimatedGridLayoutTest, EveryCellIsPinnedTopLeftAndSizedLikeTheGrid) {
  AddChildren(3);
  grid->Columns = 2;
  grid->ApplyLayout(false);
  for (int i = 0; i < 3; ++i) {
    const auto& cell = *content->transform().GetChild(static_cast<std::size_t>(i)).gameObject().GetComponent<platform::RectTransform>();
    EXPECT_EQ(cell.pivot, AnimatedGridLayout::TopLeftPivot);
    EXPECT_EQ(cell.anchorMin, AnimatedGridLayout::TopLeftPivot);
    EXPECT_EQ(cell.sizeDelta, (Vector2{300, 300}));
  }
  // The extra parentheses keep the commas inside the braces from being read as macro argument
  // separators.
  EXPECT_THAT((std::vector<Vector2>{CellAt(0), CellAt(1), CellAt(2)}),
              ElementsAre(Vector2{0, 0}, Vector2{300, 0}, Vector2{0, -300}));
  // Drawn in the viewport's top-left corner (x 200.., y ..1450).
  EXPECT_EQ(WorldRect(content->transform().GetChild(0).gameObject()), (platform::Rect{200, 1150, 300, 300}));
  EXPECT_TRUE(scroll->vertical);
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_EQ(scroll->horizontalScrollbarVisibility, platform::ScrollbarVisibility::Permanent);
}

TEST_F(AnimatedGridLayoutTest, ADoubledViewportDoublesTheCellWidth) {
  AddChildren(4);
  grid->Columns = 2;
  // The first layout places the cells at once: after a single step child 3 already stands in its
  // slot.
  runtime.Step(1.0f / 60);
  EXPECT_EQ(CellAt(3), (Vector2{300, -300}));
  Rect(*view).sizeDelta.x = 1200;
  // The test asks for the new layout itself, and the animated move gets 60 frames to finish. 1200
  // / 2 columns makes the cells 600 wide, while their height and the two rows stay as they were.
  grid->Refresh = true;
  Frames(60);
  EXPECT_EQ(grid->CellSize, (Vector2{600, 300}));
  EXPECT_EQ(CellAt(3), (Vector2{600, -300}));
  EXPECT_EQ(ContentSize(), (Vector2{1200, 600}));
}

TEST_F(AnimatedGridLayoutTest, AZeroWideViewportLeavesTheLayoutAlone) {
  AddChildren(2);
  Rect(*view).sizeDelta.x = 0;
  grid->Refresh = true;
  // A width of 0 gives no usable cell, so the call returns before it touches CellSize and leaves
  // the request standing.
  grid->ApplyLayout(false);
  EXPECT_TRUE(grid->Refresh);
  EXPECT_EQ(grid->CellSize, (Vector2{0, 0}));
}

TEST_F(AnimatedGridLayoutTest, NewChildrenAreLaidOutWithAnimationOnTheNextFrame) {
  AddChildren(2);
  runtime.Step(1.0f / 60);
  AddChildren(1);
  // Nothing sets Refresh by hand: the grid notices the third child during this step. The content
  // gets its full height of 3 x 300 at once, while the cells are given 40 frames to slide into
  // place.
  runtime.Step(1.0f / 60);
  EXPECT_FALSE(grid->Refresh);
  EXPECT_EQ(ContentSize().y, 900.0f);
  Frames(40);
  EXPECT_EQ(CellAt(2), (Vector2{0, -600}));
  content->transform().GetChild(0).gameObject().SetActive(false);
  Frames(40);
  // A hidden child gives up its slot, so child 2 is now the second visible cell and moves from
  // -600 to -300.
  EXPECT_EQ(CellAt(2), (Vector2{0, -300}));
}

TEST_F(AnimatedGridLayoutTest, GrowingPastTheViewShowsTheNewEndAndShrinkingFromTheMiddleGoesBackToTheStart) {
  AddChildren(2);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(ContentPosition(), (Vector2{0, 0}));
  AddChildren(3);  // 1500 high in a 900 view
  Frames(60);
  // The end of the content lies 1500 - 900 = 600 away from its start.
  EXPECT_EQ(ContentPosition(), (Vector2{0, 600}));
  Rect(*content).anchoredPosition.y = 300;  // the player scrolled to the middle
  // Two cells remain, 600 high in the 900 view, so there is nothing left to scroll and 300 cannot
  // stay.
  for (int i = 4; i >= 2; --i) content->transform().GetChild(static_cast<std::size_t>(i)).gameObject().SetActive(false);
  Frames(60);
  EXPECT_EQ(ContentSize().y, 600.0f);
  EXPECT_THAT(ContentPosition().y, FloatNear(0.0f, 0.5f));  // the view's spring settles with it
}

TEST_F(AnimatedGridLayoutTest, ScrollToStartPutsTheContentBackAtOnce) {
  AddChildren(6);
  runtime.Step(1.0f / 60);
  Rect(*content).anchoredPosition.y = 450;
  // No frame runs between the call and the check, so the jump must not rely on an animation. Six
  // cells are 1800 high, which makes 450 the middle of the range of 900.
  grid->ScrollToStart();
  EXPECT_EQ(ContentPosition(), (Vector2{0, 0}));
}

TEST_F(AnimatedGridLayoutTest, ThePoolReusesHiddenChildrenThenCopiesTheFirst) {
  AddChildren(2);
  runtime.Step(1.0f / 60);
  // The hidden children serve as the pool. A request takes the first hidden child and puts it back
  // in use, which is why the second one gets Cell1 instead of Cell0 again; the third finds none
  // left and makes a copy.
  grid->LIST_HideAll();
  EXPECT_EQ(grid->LIST_ActiveChildCount(), 0);
  EXPECT_EQ(grid->LIST_GetUnusedFromPool()->name(), "Cell0");
  EXPECT_EQ(grid->LIST_GetUnusedFromPool()->name(), "Cell1");
  EXPECT_TRUE(grid->Refresh);
  GameObject* copy = grid->LIST_GetUnusedFromPool();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(content->transform().childCount(), 3u);
  // The copy already stands in its own slot, 2 x 300 down, before a frame has run.
  EXPECT_EQ(copy->GetComponent<platform::RectTransform>()->anchoredPosition, (Vector2{0, -600}));
}

// Six calls log six errors, in call order. An empty grid has its own message; after that, an index
// outside 0 and 1 is named in the text, and the removal of child 9 leaves both children in place.
TEST_F(AnimatedGridLayoutTest, MissingChildrenAreLoggedAndYieldNothing) {
  EXPECT_EQ(grid->LIST_GetUnusedFromPool(), nullptr);
  EXPECT_EQ(grid->LIST_GetChild(0), nullptr);
  AddChildren(2);
  EXPECT_EQ(grid->LIST_GetChild(2), nullptr);
  EXPECT_EQ(grid->LIST_GetChildTransform(-1), nullptr);
  EXPECT_EQ(grid->LIST_CloneChild(5), nullptr);
  grid->LIST_Remove(9, false, 0);
  EXPECT_THAT(log.Texts(platform::LogLevel::Error),
              ElementsAre("AnimatedGridLayout has no children", "AnimatedGridLayout has no children",
                          "AnimatedGridLayout Child ID 2 is out of range ", "AnimatedGridLayout Child ID -1 is out of range ",
                          "AnimatedGridLayout Child ID 5 is out of range ", "AnimatedGridLayout Child ID 9 is out of range "));
  EXPECT_EQ(content->transform().childCount(), 2u);
}

TEST_F(AnimatedGridLayoutTest, ARemovedChildSlidesOutAndTheRestCloseUp) {
  AddChildren(3);
  runtime.Step(1.0f / 60);
  GameObject& first = content->transform().GetChild(0).gameObject();
  // The Ref turns false once the object is destroyed, so it tells whether the plain reference may
  // still be used.
  const platform::Ref<GameObject> gone(&first);
  grid->LIST_Remove(0, true, 0.5f);
  Frames(25);  // most of the way (the ease first backs up a little): still there, moving out
  ASSERT_TRUE(gone);
  EXPECT_LT(first.transform().localPosition().x, 0.0f);
  Frames(60);
  EXPECT_FALSE(gone);
  EXPECT_EQ(content->transform().childCount(), 2u);
  EXPECT_EQ(CellAt(1), (Vector2{0, -300}));
  grid->LIST_Remove(0, false, 0);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(content->transform().childCount(), 1u);
}

}  // namespace
}  // namespace toolkit
