// Layout groups and size fitters, seen through the rectangles they leave.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/CanvasFixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

// A 600x800 panel with its top-left corner at (200, 1400).
class LayoutGroupTest : public CanvasFixture {
 public:
  // The panel is centred on a 1000x2000 canvas, so it covers x 200 to 800 and y 600 to 1400. Local
  // depends on these numbers.
  LayoutGroupTest() { panel = &Rectangle("Panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 800}}); }
  // Children are made in the order the groups lay them out. All start at the parent's centre, so
  // any other position found later was set by a layout group.
  std::vector<GameObject*> Children(int n, Vector2 size, GameObject* parent = nullptr) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) out.push_back(&Rectangle("Child", parent != nullptr ? parent : panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size}));
    return out;
  }
  // Rectangles relative to the panel's top-left corner, y down: {x, y, width, height}.
  Rect Local(const GameObject& child) const {
    // World rectangles have y pointing up and hold the bottom edge, so the top edge is y + height.
    // A child 50 high with its bottom at 1330 has its top at 1380, which is 20 below the panel's
    // top.
    const Rect r = WorldRect(child);
    return {r.x - 200, 1400 - (r.y + r.height), r.width, r.height};
  }
  GameObject* panel = nullptr;
};

// Padding is given as left, right, top, bottom. The third child starts at 20 + 2 * (50 + 10) =
// 140. The preferred size is 5 + 100 + 5 wide and 20 + 3 * 50 + 2 * 10 = 190 high.
TEST_F(LayoutGroupTest, AColumnStacksChildrenFromTheTopWithPaddingAndSpacing) {
  auto& column = panel->AddComponent<VerticalLayoutGroup>();
  column.padding = {5, 5, 20, 0};
  column.spacing = 10;
  const auto children = Children(3, {100, 50});
  runtime.Step(1.0f / 60);
  EXPECT_EQ(Local(*children[0]), (Rect{5, 20, 100, 50}));
  EXPECT_EQ(Local(*children[2]), (Rect{5, 140, 100, 50}));
  EXPECT_EQ(column.PreferredSize(), (Vector2{110, 190}));
}

// The free 300 is added to the preferred 100 of each child by weight: 100, 200 and nothing, which
// gives widths of 200, 300 and 100. The height of 800 comes from controlling and expanding it, not
// from the children.
TEST_F(LayoutGroupTest, AControllingRowSharesTheWidthByFlexibleWeights) {
  auto& row = panel->AddComponent<HorizontalLayoutGroup>();
  row.childControlWidth = row.childControlHeight = true;
  row.childForceExpandHeight = true;
  const auto children = Children(3, {100, 50});
  auto& wide = children[1]->AddComponent<LayoutElement>();
  wide.flexibleWidth = 2;
  children[0]->AddComponent<LayoutElement>().flexibleWidth = 1;
  runtime.Step(1.0f / 60);
  // 300 preferred, 300 left over: shares 1 : 2 : 0.
  EXPECT_EQ(Local(*children[0]), (Rect{0, 0, 200, 800}));
  EXPECT_EQ(Local(*children[1]), (Rect{200, 0, 300, 800}));
  EXPECT_EQ(Local(*children[2]), (Rect{500, 0, 100, 800}));
}

// Spacing is taken off first: 600 - 2 * 30 = 540, or 180 for each of three children. The third
// starts at 2 * (180 + 30) = 420.
TEST_F(LayoutGroupTest, ForcedExpansionSharesEqually) {
  auto& row = panel->AddComponent<HorizontalLayoutGroup>();
  row.childControlWidth = true;
  row.childForceExpandWidth = true;
  row.spacing = 30;
  const auto children = Children(3, {100, 50});
  runtime.Step(1.0f / 60);
  EXPECT_EQ(Local(*children[0]).width, 180.0f);
  EXPECT_EQ(Local(*children[2]).x, 420.0f);
}

// The row is placed as one block 200 wide. Centred, it starts at (600 - 200) / 2 = 200 and lies
// (800 - 50) / 2 = 375 down. At the lower right it starts at 400, which puts the second child at
// 500.
TEST_F(LayoutGroupTest, AlignmentPlacesTheRowInTheFreeSpace) {
  auto& row = panel->AddComponent<HorizontalLayoutGroup>();
  row.childAlignment = TextAnchor::MiddleCenter;
  const auto children = Children(2, {100, 50});
  runtime.Step(1.0f / 60);
  EXPECT_EQ(Local(*children[0]), (Rect{200, 375, 100, 50}));
  row.childAlignment = TextAnchor::LowerRight;
  runtime.Step(1.0f / 60);
  EXPECT_EQ(Local(*children[1]), (Rect{500, 750, 100, 50}));
}

// The third child moves up to 0, so the skipped children leave neither their height nor a gap.
TEST_F(LayoutGroupTest, HiddenAndIgnoredChildrenTakeNoPlace) {
  panel->AddComponent<VerticalLayoutGroup>();
  const auto children = Children(3, {100, 50});
  children[0]->SetActive(false);
  children[1]->AddComponent<LayoutElement>().ignoreLayout = true;
  runtime.Step(1.0f / 60);
  EXPECT_EQ(Local(*children[2]).y, 0.0f);
}

TEST_F(LayoutGroupTest, AGridFillsRowsAsTheWidthAllows) {
  auto& grid = panel->AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 80};
  grid.spacing = {10, 20};
  // Three cells need 3 * 100 + 2 * 10 = 320 of the 350, and a fourth would need 430.
  panel->GetComponent<RectTransform>()->sizeDelta.x = 350;  // three columns fit
  const auto children = Children(7, {10, 10});
  runtime.Step(1.0f / 60);
  // A width of 350 centred on 500 begins at 325. Local assumes the left edge at 200, so this test
  // measures with its own lambda.
  const float left = 200 + 125;  // the narrower panel starts further right
  const auto at = [&](int i) {
    const Rect r = WorldRect(*children[static_cast<std::size_t>(i)]);
    return Vector2{r.x - left, 1400 - (r.y + r.height)};
  };
  EXPECT_THAT((std::vector<Vector2>{at(0), at(2), at(3), at(6)}),
              ElementsAre(Vector2{0, 0}, Vector2{220, 0}, Vector2{0, 100}, Vector2{0, 200}));
  EXPECT_EQ(WorldRect(*children[4]).size(), (Vector2{100, 80}));
  // With two fixed rows and a vertical start axis, cells fill downwards first: child 1 is below
  // child 0 and child 2 starts the next column. Seven children need four columns, even though
  // these are wider than the panel.
  grid.constraint = GridConstraint::FixedRowCount;
  grid.constraintCount = 2;
  grid.startAxis = GridAxis::Vertical;
  runtime.Step(1.0f / 60);
  EXPECT_THAT((std::vector<Vector2>{at(1), at(2), at(6)}),
              ElementsAre(Vector2{0, 100}, Vector2{110, 0}, Vector2{330, 0}));
  EXPECT_EQ(grid.Cells(7, 350), (std::pair<int, int>{4, 2}));
}

TEST_F(LayoutGroupTest, AFitterGrowsAScrolledListWithItsItems) {
  GameObject& view = Rectangle("View", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
  // Anchored along the view's top edge with its pivot on top, the content takes the view's width
  // and grows downwards.
  GameObject& content = Rectangle("Content", &view, {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}}, false);
  auto& column = content.AddComponent<VerticalLayoutGroup>();
  column.spacing = 10;
  column.childControlWidth = true;
  column.childForceExpandWidth = true;
  auto& fitter = content.AddComponent<ContentSizeFitter>();
  fitter.verticalFit = FitMode::PreferredSize;
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = content.GetComponent<RectTransform>();
  scroll.horizontal = false;
  const auto items = Children(5, {50, 100}, &content);
  Frames(2);
  // The fitter gives the content its preferred height, 5 * 100 + 4 * 10 = 540. A sixth item adds
  // 110 and makes it 650.
  EXPECT_EQ(WorldRect(content).size(), (Vector2{400, 540}));
  EXPECT_EQ(WorldRect(*items[4]).width, 400.0f);
  scroll.SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(WorldRect(*items[4]).y, WorldRect(view).y);  // the last item rests on the bottom edge
  Children(1, {50, 100}, &content);
  Frames(2);
  EXPECT_EQ(WorldRect(content).height, 650.0f);
}

// Sizes pass upwards: the inner row prefers 70 + 5 + 70 = 145 by 40, and the column gives it
// exactly that because expansion is not forced. The child below therefore starts at 40.
TEST_F(LayoutGroupTest, NestedRowsTakeTheirPreferredSizes) {
  auto& column = panel->AddComponent<VerticalLayoutGroup>();
  column.childControlHeight = column.childControlWidth = true;
  GameObject& row = Rectangle("Row", panel, {});
  row.AddComponent<HorizontalLayoutGroup>().spacing = 5;
  Children(2, {70, 40}, &row);
  const auto below = Children(1, {10, 30});
  runtime.Step(1.0f / 60);
  EXPECT_EQ(Local(row), (Rect{0, 0, 145, 40}));
  EXPECT_EQ(Local(*below[0]), (Rect{0, 40, 10, 30}));
}

}  // namespace
}  // namespace platform
