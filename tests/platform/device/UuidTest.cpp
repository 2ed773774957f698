/*
 * Checks that generated ids have the version 4 text form and do not repeat, and that the checker
 * refuses near misses of that form.
 */
#include "platform/device/Uuid.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

TEST(UuidTest, NewV4IsRandomVersion4Text) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string id = Uuid::NewV4();
    EXPECT_TRUE(Uuid::IsV4(id)) << id;
    seen.insert(id);
  }
  // The set drops repeats, so 1000 entries mean no two ids were equal.
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(UuidTest, IsV4RejectsOtherForms) {
  const char* bad[] = {
      "",
      "0f8fad5b-d9cb-469f-a165-70867728950",    // short
      "0f8fad5b-d9cb-169f-a165-70867728950e",   // version 1
      "0f8fad5b-d9cb-469f-c165-70867728950e",   // wrong variant
      "0F8FAD5B-D9CB-469F-A165-70867728950E",   // upper case
      "0f8fad5bd-9cb-469f-a165-70867728950e",   // dash misplaced
      "0f8fad5b-d9cb-469f-a165-70867728950g",   // not hex
  };
  for (const char* text : bad) EXPECT_FALSE(Uuid::IsV4(text)) << text;
  // Unaltered, the text the near misses were made from passes.
  EXPECT_TRUE(Uuid::IsV4("0f8fad5b-d9cb-469f-a165-70867728950e"));
}

}  // namespace
}  // namespace platform
