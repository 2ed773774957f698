/*
 * Checks how tagged text is split into runs of one style each, and how a label uses the result. A
 * table pairs source texts with the runs expected from Parse, covering nesting, malformed tags and
 * tags left open. The label test then switches parsing off and on.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"

namespace platform {
namespace {

// An empty color or size means the run sets none of its own.
TextRun R(std::string text, bool bold = false, bool italic = false, std::optional<Color> color = {},
            std::optional<float> size = {}) {
  TextRun run;
  run.text = std::move(text);
  run.bold = bold;
  run.italic = italic;
  run.color = color;
  run.size = size;
  return run;
}

constexpr Color kRed{1, 0, 0, 1};
// Runs are compared for equality, so alpha is written as the fraction that the hex digits 80 stand
// for, 128 of 255, not as 0.5.
constexpr Color kHalfBlue{0, 0, 1, 128.0f / 255.0f};

struct ParseCase {
  const char* text;
  std::vector<TextRun> runs;
};

// Styles nest, so closing the inner colour brings back the outer one: the second "r" is red again.
// In the "color=red" row the opening tag is not valid and stays as text, which leaves its closing
// tag with nothing to close, so that one is dropped.
TEST(RichTextTest, SplitsTextIntoStyledRuns) {
  const ParseCase cases[] = {
      {"plain", {R("plain")}},
      {"", {}},
      {"a <b>bold</b> word", {R("a "), R("bold", true), R(" word")}},
      {"<i>x<b>y</b></i>", {R("x", false, true), R("y", true, true)}},
      {"<color=#ff0000>red</color>", {R("red", false, false, kRed)}},
      {"<color=#0000ff80>blue</color>", {R("blue", false, false, kHalfBlue)}},
      {"<size=48>big</size> small", {R("big", false, false, {}, 48.0f), R(" small")}},
      {"<color=#ff0000>r<color=#0000ff80>b</color>r</color>",
       {R("r", false, false, kRed), R("b", false, false, kHalfBlue), R("r", false, false, kRed)}},
      // Tags that change nothing leave one run.
      {"<b></b>ab", {R("ab")}},
      // Not well-formed known tags stay as text.
      {"1 < 2", {R("1 < 2")}},
      {"<u>under</u>", {R("<u>under</u>")}},
      {"<color=red>x</color>", {R("<color=red>x")}},
      {"<size=-3>x", {R("<size=-3>x")}},
      {"<b", {R("<b")}},
      // A close with nothing open is dropped; an open left unclosed lasts to the end.
      {"</b>x<i>y", {R("x"), R("y", false, true)}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RichText::Parse(c.text), c.runs);
  }
}

TEST(RichTextTest, PlainDropsTheTags) {
  EXPECT_EQ(RichText::Plain("<b>Coins:</b> <color=#ffcc00>1,500</color>"), "Coins: 1,500");
}

TEST(RichTextTest, LabelShowsTagsOnlyWithoutRichText) {
  Label label;
  label.SetText("<b>Hi</b>");
  EXPECT_EQ(label.ShownText(), "Hi");
  ASSERT_EQ(label.runs().size(), 1u);
  EXPECT_TRUE(label.runs()[0].bold);
  // The text is not set again here: turning parsing off changes how the existing text is shown.
  label.SetRichText(false);
  EXPECT_EQ(label.ShownText(), "<b>Hi</b>");
  label.SetRichText(true);
  label.SetText("<i>again</i>");
  EXPECT_EQ(label.ShownText(), "again");
}

}  // namespace
}  // namespace platform
