/*
 * Checks how text is made fit for a single log line: control characters and backslashes become
 * visible escapes, ordinary UTF-8 stays, and long text is cut with its full size noted.
 */
#include "platform/core/OutsideText.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(OutsideText, EscapesWhatCouldForgeALineOrDriveTheTerminal) {
  struct Case {
    std::string in;
    std::string out;
  };
  // A backslash is doubled so that it cannot be confused with an escape. The NUL case passes its
  // length, 8, because the literal would otherwise end at the NUL.
  const Case cases[] = {
      {"SUCCESS", "SUCCESS"},
      {"", ""},
      {"ERR\n[info] Login Success", "ERR\\n[info] Login Success"},
      {"a\rb\tc", "a\\rb\\tc"},
      {"\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"\xc2\x9b" "31m", "\\u009b31m"},         // C1 CSI
      {"caf\xc3\xa9 \xe2\x99\x9e", "caf\xc3\xa9 \xe2\x99\x9e"},  // ordinary UTF-8 stays
  };
  for (const auto& c : cases) EXPECT_EQ(OutsideText::Of(c.in), c.out) << c.in;
}

TEST(OutsideText, LongTextIsCutWithItsSize) {
  const std::string id(8 * 1024 * 1024, 'x');
  const std::string line = OutsideText::Of(id);
  EXPECT_EQ(line, std::string(OutsideText::kDefaultLimit, 'x') + "...(8388608 bytes)");
  // The limit is inclusive: six bytes fit, seven are cut.
  EXPECT_EQ(OutsideText::Of("abcdef", 6), "abcdef");
  EXPECT_EQ(OutsideText::Of("abcdefg", 6), "abcdef...(7 bytes)");
}

TEST(OutsideText, CutNeverSplitsACharacter) {
  // "é" is two bytes; a cut after its first byte backs off before it.
  EXPECT_EQ(OutsideText::Of("ab\xc3\xa9z", 3), "ab...(5 bytes)");
  // Byte 4 lies inside the second three-byte character, so the cut moves back to byte 3.
  EXPECT_EQ(OutsideText::Of("\xe2\x99\x9e\xe2\x99\x9e", 4), "\xe2\x99\x9e...(6 bytes)");
}

}  // namespace
}  // namespace platform
