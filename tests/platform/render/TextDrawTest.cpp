// Text as it reaches the screen: Thai and Chinese shaped from the Noto faces,
// the missing-glyph box, wrapping, alignment, truncation and rich-text colour.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/render/WindowFixture.h"

namespace platform {
namespace {

// Places labels at known heights and counts lit pixels in the matching window rows. The window
// shows two display units per pixel and rows count down from the top, so a label with its top at
// 1880 of 1920 units starts at row (1920 - 1880) / 2 = 20, and its 300 units end at row 170. Tops
// of 1480 and 1080 give rows 220 and 420.
class TextDrawTest : public WindowFixture {
 protected:
  // A white label on black, 1000 x 300 units, its top edge at display y = top.
  Label& AddLabel(const std::string& name, const std::string& content, float top, float size = 96) {
    // The first label loads the canvas scene; later labels in the same test reuse it, so they all
    // end up in one picture.
    if (canvas == nullptr) {
      Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})");
      canvas = &runtime->Find("Canvas")->transform();
    }
    GameObject& object = runtime->CreateGameObject(name, canvas);
    auto& rect = object.AddComponent<RectTransform>();
    // Anchoring to the canvas's lower left corner with the pivot at the label's top left makes
    // anchoredPosition the label's top left corner, measured up from the bottom.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 1};
    rect.anchoredPosition = {40, top};
    rect.sizeDelta = {1000, 300};
    Label& label = object.AddComponent<Label>();
    label.SetText(content);
    label.SetFontSize(size);
    return label;
  }
  // Pixels in window rows [y0, y1) that are not black.
  static int Drawn(const Screenshot& shot, int y0, int y1, Color* only = nullptr) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        const auto p = shot.At(x, y);
        // The channels sum to at most 765, so a sum below 90 is close enough to black that faint
        // smoothed edges are not counted.
        if (p.r + p.g + p.b < 90) continue;
        // With a colour given, only pixels within 0.25 of it count, which lets a test tell one
        // text run from another.
        if (only == nullptr || shot.Near(x, y, *only, 0.25f)) ++count;
      }
    }
    return count;
  }
  Transform* canvas = nullptr;
};

TEST_F(TextDrawTest, ThaiAndChineseLabelsDrawTheirGlyphs) {
  Label& thai = AddLabel("Thai", "สวัสดีครับ", 1880);
  Label& chinese = AddLabel("Chinese", "你好世界", 1480);
  Label& traditional = AddLabel("Traditional", "遊戲開始", 1080);
  const Screenshot shot = Shot("text_thai_chinese");
  // Each label's band of 150 window rows (300 units) holds its glyphs.
  EXPECT_GT(Drawn(shot, 20, 170), 500);
  EXPECT_GT(Drawn(shot, 220, 370), 500);
  EXPECT_GT(Drawn(shot, 420, 570), 500);
  // The last label's band ends at row 570, so nothing may be drawn this far down.
  EXPECT_EQ(Drawn(shot, 700, 960), 0);
  for (Label* label : {&thai, &chinese, &traditional}) {
    // The rectangle is the label's own, relative to its top left pivot: y runs from -300 to 0.
    // Each Chinese label has four characters, hence at least four quads.
    EXPECT_GE(text->Layout(*label, {0, -300, 1000, 300}).quads.size(), 4u) << label->text();
  }
}

TEST_F(TextDrawTest, ACharacterNoFontHasDrawsABox) {
  Label& missing = AddLabel("Missing", "\xEE\x80\x80", 1880);  // U+E000, private use
  const Screenshot shot = Shot("text_missing_glyph");
  EXPECT_FALSE(text->Layout(missing, {0, -300, 1000, 300}).quads.empty());
  EXPECT_GT(Drawn(shot, 20, 170), 50);
}

TEST_F(TextDrawTest, LinesWrapAtSpacesAndBetweenChineseCharacters) {
  Label& latin = AddLabel("Latin", "The quick brown fox jumps over the lazy dog", 1880, 64);
  // Twenty full-width characters of 64 units need 1280, more than the 1000 available. With no
  // spaces in the text, the break must fall between characters.
  Label& chinese = AddLabel("Chinese", "你好世界你好世界你好世界你好世界你好世界", 1480, 64);
  Label& single = AddLabel("Single", "The quick brown fox jumps over the lazy dog", 1080, 64);
  single.wordWrap = false;
  const Rect narrow{0, -300, 1000, 300};
  EXPECT_EQ(text->Layout(latin, narrow).lines, 2);
  EXPECT_EQ(text->Layout(chinese, narrow).lines, 2);
  EXPECT_EQ(text->Layout(single, narrow).lines, 1);
  // Each newline forces a line. All five are kept although they are taller than the rectangle,
  // because truncation is not on yet.
  latin.SetText("one\ntwo\nthree\nfour\nfive");
  EXPECT_EQ(text->Layout(latin, narrow).lines, 5);
  latin.overflow = TextOverflow::Truncate;
  EXPECT_EQ(text->Layout(latin, narrow).lines, 3);  // three lines of 64 units fit in 300
  Shot("text_wrapping");
}

TEST_F(TextDrawTest, AlignmentMovesTheLinesAndRichTextColoursItsRun) {
  Label& left = AddLabel("Left", "Hi", 1880);
  Label& right = AddLabel("Right", "Hi", 1480);
  right.alignment = TextAlignment::Right;
  AddLabel("Rich", "plain <color=#ff0000>red</color>", 1080);
  const Screenshot shot = Shot("text_alignment_colour");
  // Walks column by column, so the first lit pixel it meets is the leftmost one in the band.
  auto leftmost = [&](int y0, int y1) {
    for (int x = 0; x < shot.width(); ++x) {
      for (int y = y0; y < y1; ++y) {
        const auto p = shot.At(x, y);
        if (p.r + p.g + p.b >= 90) return x;
      }
    }
    return -1;
  };
  EXPECT_LT(leftmost(20, 170), 40);   // from the left edge (x = 20 pixels)
  EXPECT_GT(leftmost(220, 370), 400);  // ends at the right edge (x = 520 pixels)
  Color red{1, 0, 0, 1};
  Color white{1, 1, 1, 1};
  // Both colours must be present: the tag colours its own run, and the text before it keeps the
  // label's white.
  EXPECT_GT(Drawn(shot, 420, 570, &red), 100);
  EXPECT_GT(Drawn(shot, 420, 570, &white), 100);
  (void)left;
}

TEST_F(TextDrawTest, AnUnknownFamilyIsLoggedOnceAndTheTextStillDraws) {
  // Capturing starts before the label exists, so the first report of the family cannot be missed.
  LogCapture log;
  Label& label = AddLabel("Odd", "Hello", 1880);
  label.font = "No Such Family";
  const Screenshot shot = Shot("text_unknown_family");
  // A second frame lays out the same label again, which must not add another report.
  Shot("text_unknown_family_again");
  EXPECT_GT(Drawn(shot, 20, 170), 200);
  int reports = 0;
  for (const std::string& line : log.Texts(LogLevel::Error)) {
    // Only lines about this family are counted, so unrelated errors do not disturb the result.
    if (line.find("font 'No Such Family' not found") != std::string::npos) ++reports;
  }
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace platform
