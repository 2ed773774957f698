/*
 * Nests Outer, Inner and Leaf, with a canvas group on each of the first two, and checks how the
 * groups above an object combine. Alpha is multiplied along the way up, while interaction and
 * raycasts are refused as soon as one group that counts refuses them. The tests change the groups
 * step by step, so each expectation builds on the settings before it.
 */
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace platform {
namespace {

class CanvasGroupTest : public ::testing::Test {
 protected:
  CanvasGroupTest()
      : outer(runtime.CreateGameObject("Outer")),
        inner(runtime.CreateGameObject("Inner", &outer.transform())),
        leaf(runtime.CreateGameObject("Leaf", &inner.transform())),
        outerGroup(outer.AddComponent<CanvasGroup>()),
        innerGroup(inner.AddComponent<CanvasGroup>()),
        image(leaf.AddComponent<Image>()) {}
  // Members are initialised in the order they are declared, so the runtime must stay above the
  // references made from it.
  Runtime runtime;
  GameObject& outer;
  GameObject& inner;
  GameObject& leaf;
  CanvasGroup& outerGroup;
  CanvasGroup& innerGroup;
  Image& image;
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheSubtree) {
  outerGroup.SetAlpha(0.5f);
  innerGroup.SetAlpha(0.5f);
  image.SetAlpha(0.8f);
  EXPECT_FLOAT_EQ(image.ShownAlpha(), 0.2f);
  // Cuts the walk upwards at the inner group: 0.5 * 0.8 = 0.4, without the outer 0.5.
  innerGroup.ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(image.ShownAlpha(), 0.4f);
  innerGroup.SetEnabled(false);  // a disabled group counts for nothing
  // The same 0.4 by another way: the disabled inner group loses its ignoreParentGroups as well, so
  // the outer 0.5 counts again.
  EXPECT_FLOAT_EQ(image.ShownAlpha(), 0.4f);
  outerGroup.SetAlpha(3.0f);
  EXPECT_FLOAT_EQ(outerGroup.alpha(), 1.0f);
}

TEST_F(CanvasGroupTest, InteractableAndRaycastsAreDeniedByAnyGroupAbove) {
  auto& button = leaf.AddComponent<Button>();
  EXPECT_TRUE(button.IsInteractable());
  outerGroup.interactable = false;
  EXPECT_FALSE(button.IsInteractable());
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
  innerGroup.ignoreParentGroups = true;
  EXPECT_TRUE(button.IsInteractable());

  outerGroup.blocksRaycasts = false;
  innerGroup.ignoreParentGroups = false;
  EXPECT_FALSE(CanvasGroup::AllowsRaycasts(leaf));
  // An object with no group above it is not restricted.
  EXPECT_TRUE(CanvasGroup::AllowsRaycasts(runtime.CreateGameObject("Elsewhere")));
}

}  // namespace
}  // namespace platform
