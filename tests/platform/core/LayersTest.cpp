/*
 * Checks the table of layer numbers and names: failed lookups give -1 or an empty name, fixed and
 * out-of-range layers refuse a new name, and a name serves one layer.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"

namespace platform {
namespace {

TEST(LayersTest, BuiltInNamesAreFixedAndUserNamesUnique) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::LayerToName(40), "");
  EXPECT_FALSE(Layers::SetName(5, "Mine"));
  EXPECT_FALSE(Layers::SetName(32, "Mine"));
  ASSERT_TRUE(Layers::SetName(20, "Pieces"));
  EXPECT_FALSE(Layers::SetName(21, "Pieces"));
  EXPECT_EQ(Layers::LayerToName(20), "Pieces");
}

}  // namespace
}  // namespace platform
