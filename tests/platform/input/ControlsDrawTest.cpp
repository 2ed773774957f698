// The canvas controls as a player sees and works them in the window: a toggle, a
// slider dragged by the mouse, a scroll view dragged and wheeled behind its mask,
// and input fields taking Thai and Chinese through the window's text input, with
// the caret and the selection where the shaped text has its boundaries.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/input/SdlEventFixture.h"

namespace platform {
namespace {

// Display units, y up, every rectangle from the centre of the 1080 x 1920 canvas.
// Toggle: 120 x 120 around (240, 1710); slider track 420..960 at y 1710 (the knob
// 60 x 100); scroll view 240..840 x 810..1410 (viewport 240..800, bar 800..840),
// content 1500 tall in bands of 300; name field 90..990 x 400..520; secret field
// 90..990 x 200..320.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Sound Toggle", "components": [
       {"type": "RectTransform", "anchoredPosition": [-300, 750], "sizeDelta": [120, 120]},
       {"type": "Image", "color": [0.5, 0.5, 0.5, 1]},
       {"type": "Toggle", "isOn": true, "graphic": "Canvas/Sound Toggle/Checkmark"}], "children": [
      {"name": "Checkmark", "components": [
         {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image", "color": [0, 1, 0, 1]}]}]},
    {"name": "Volume", "components": [
       {"type": "RectTransform", "anchoredPosition": [150, 750], "sizeDelta": [600, 60]},
       {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 0,
        "fillRect": "Canvas/Volume/Fill Area/Fill", "handleRect": "Canvas/Volume/Handle Slide Area/Handle"}],
     "children": [
      {"name": "Background", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "color": [0.25, 0.25, 0.25, 1]}]},
      {"name": "Fill Area", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-60, 0]}], "children": [
        {"name": "Fill", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
           {"type": "Image", "color": [0, 0, 1, 1]}]}]},
      {"name": "Handle Slide Area", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-60, 0]}], "children": [
        {"name": "Handle", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [60, 40]},
           {"type": "Image", "color": [1, 1, 1, 1]}]}]}]},
    {"name": "List", "components": [
       {"type": "RectTransform", "anchoredPosition": [0, 150], "sizeDelta": [600, 600]},
       {"type": "Image", "color": [0.1, 0.1, 0.1, 1]},
       {"type": "ScrollRect", "content": "Canvas/List/Viewport/Content", "viewport": "Canvas/List/Viewport",
        "horizontal": false, "inertia": false, "scrollSensitivity": 150,
        "verticalScrollbar": "Canvas/List/Scrollbar"}], "children": [
      {"name": "Viewport", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [-40, 0]},
         {"type": "Image", "color": [0.1, 0.1, 0.1, 1]}, {"type": "Mask"}], "children": [
        {"name": "Content", "components": [
           {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
            "sizeDelta": [0, 1500]}], "children": [
          {"name": "Red", "components": [
             {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
              "anchoredPosition": [0, 0], "sizeDelta": [0, 300]}, {"type": "Image", "color": [1, 0, 0, 1]}]},
          {"name": "Green", "components": [
             {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
              "anchoredPosition": [0, -300], "sizeDelta": [0, 300]}, {"type": "Image", "color": [0, 1, 0, 1]}]},
          {"name": "Blue", "components": [
             {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
              "anchoredPosition": [0, -600], "sizeDelta": [0, 300]}, {"type": "Image", "color": [0, 0, 1, 1]}]},
          {"name": "Yellow", "components": [
             {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
              "anchoredPosition": [0, -900], "sizeDelta": [0, 300]}, {"type": "Image", "color": [1, 1, 0, 1]}]},
          {"name": "Magenta", "components": [
             {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
              "anchoredPosition": [0, -1200], "sizeDelta": [0, 300]}, {"type": "Image", "color": [1, 0, 1, 1]}]}]}]},
      {"name": "Scrollbar", "components": [
         {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "sizeDelta": [40, 0]},
         {"type": "Image", "color": [0.4, 0.4, 0.4, 1]},
         {"type": "Scrollbar", "direction": "BottomToTop", "handleRect": "Canvas/List/Scrollbar/Sliding Area/Handle"}],
       "children": [
        {"name": "Sliding Area", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
          {"name": "Handle", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             {"type": "Image", "color": [0.9, 0.9, 0.9, 1]}]}]}]}]},
    {"name": "Name Input", "components": [
       {"type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [900, 120]},
       {"type": "Image", "color": [1, 1, 1, 1]},
       {"type": "InputField", "textComponent": "Canvas/Name Input/Text", "placeholder": "Canvas/Name Input/Placeholder",
        "caretColor": [1, 0, 0, 1]}], "children": [
      {"name": "Placeholder", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0]},
         {"type": "Label", "text": "Name", "fontSize": 64, "color": [0.3, 0.7, 0.3, 1], "wordWrap": false,
          "verticalAlignment": "Middle"}]},
      {"name": "Text", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0]},
         {"type": "Label", "fontSize": 64, "color": [0, 0, 0, 1], "wordWrap": false, "verticalAlignment": "Middle"}]}]},
    {"name": "Secret Input", "components": [
       {"type": "RectTransform", "anchoredPosition": [0, -700], "sizeDelta": [900, 120]},
       {"type": "Image", "color": [1, 1, 1, 1]},
       {"type": "InputField", "contentType": "Password", "textComponent": "Canvas/Secret Input/Text",
        "placeholder": "Canvas/Secret Input/Placeholder", "caretColor": [1, 0, 0, 1]}], "children": [
      {"name": "Placeholder", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0]},
         {"type": "Label", "text": "Password", "fontSize": 64, "color": [0.3, 0.7, 0.3, 1], "wordWrap": false,
          "verticalAlignment": "Middle"}]},
      {"name": "Text", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0]},
         {"type": "Label", "fontSize": 64, "color": [0, 0, 0, 1], "wordWrap": false, "verticalAlignment": "Middle"}]}]}]}
]})";

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};
constexpr Color kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1}, kTrack{0.25f, 0.25f, 0.25f, 1}, kHint{0.3f, 0.7f, 0.3f, 1};
constexpr Color kBarTrack{0.4f, 0.4f, 0.4f, 1}, kBarHandle{0.9f, 0.9f, 0.9f, 1};
// The default selection colour (0.66, 0.81, 1, 0.75) over the white field.
constexpr Color kSelected{0.745f, 0.8575f, 1.0f, 1};

// Inside the fields' white boxes.
constexpr Rect kNameBox{95, 405, 890, 110}, kSecretBox{95, 205, 890, 110};

const std::string kThai = "สวัสดี";   // 6 code points, 18 bytes
const std::string kChinese = "你好";  // 2 full-width characters of one em each

class ControlsDrawTest : public SdlEventFixture {
 protected:
  void SetUp() override {
    SdlEventFixture::SetUp();
    if (HasFatalFailure()) return;
    Start(kScene);
  }
  bool Shows(const Screenshot& shot, Vector2 display, Color c, float tolerance = 0.06f) const {
    const Vector2 w = ToWindow(display);
    return shot.Near(static_cast<int>(w.x), static_cast<int>(w.y), c, tolerance);
  }
  // Window columns of the display area (inside a field's white box) with at least
  // `minimum` pixels that pass `is`.
  std::vector<int> Columns(const Rect& area, const std::function<bool(int, int)>& is,
                           int minimum = 1) const {
    const Vector2 topLeft = ToWindow({area.x, area.y + area.height}), bottomRight = ToWindow({area.x + area.width, area.y});
    const int y0 = static_cast<int>(topLeft.y), y1 = static_cast<int>(bottomRight.y);
    std::vector<int> out;
    for (int x = static_cast<int>(topLeft.x); x <= static_cast<int>(bottomRight.x); ++x) {
      int n = 0;
      for (int y = y0; y <= y1; ++y) n += is(x, y) ? 1 : 0;
      if (n >= minimum) out.push_back(x);
    }
    return out;
  }
  static std::function<bool(int, int)> Colour(const Screenshot& shot, Color c, float tolerance = 0.12f) {
    return [&shot, c, tolerance](int x, int y) { return shot.Near(x, y, c, tolerance); };
  }
  // The text's ink: dark pixels.
  static std::function<bool(int, int)> Ink(const Screenshot& shot) {
    return [&shot](int x, int y) {
      const auto p = shot.At(x, y);
      return p.r + p.g + p.b < 200;
    };
  }
  // The window column of a display x.
  int Column(float x) const { return static_cast<int>(ToWindow({x, 0}).x); }

  InputField& Field(const char* path) { return *runtime->Find(path)->GetComponent<InputField>(); }
};

TEST_F(ControlsDrawTest, AToggleShowsItsMarkOnlyWhileOn) {
  const Toggle& toggle = *runtime->Find("Canvas/Sound Toggle")->GetComponent<Toggle>();
  const Screenshot on = Shot("controls_toggle_on");
  EXPECT_TRUE(Shows(on, {240, 1710}, kGreen));
  EXPECT_TRUE(Shows(on, {190, 1710}, {0.5f, 0.5f, 0.5f, 1}));  // the box around the mark

  Click({240, 1710});
  EXPECT_FALSE(toggle.isOn());
  const Screenshot off = Shot("controls_toggle_off");
  EXPECT_TRUE(Shows(off, {240, 1710}, {0.5f, 0.5f, 0.5f, 1}));

  Click({240, 1710});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(Shows(Shot("controls_toggle_on_again"), {240, 1710}, kGreen));
}

TEST_F(ControlsDrawTest, TheSliderKnobAndFillFollowAMouseDrag) {
  const Slider& slider = *runtime->Find("Canvas/Volume")->GetComponent<Slider>();
  const Screenshot before = Shot("controls_slider_before");
  EXPECT_TRUE(Shows(before, {420, 1750}, kWhite));  // the knob, taller than the track, at the start
  EXPECT_TRUE(Shows(before, {798, 1710}, kTrack));
  EXPECT_TRUE(Shows(before, {600, 1710}, kTrack));  // no fill yet

  // Taken at the knob and let go 70 % along the track: whole steps of 10.
  Drag({420, 1710}, {420 + 0.7f * 540 + 4, 1710});
  EXPECT_EQ(slider.value(), 7.0f);
  const Screenshot after = Shot("controls_slider_after");
  EXPECT_TRUE(Shows(after, {798, 1750}, kWhite));  // the knob at 7/10
  EXPECT_FALSE(Shows(after, {420, 1750}, kWhite));  // and no longer at the start
  EXPECT_TRUE(Shows(after, {600, 1710}, kBlue));    // the fill up to it
  EXPECT_TRUE(Shows(after, {900, 1710}, kTrack));   // the track beyond it
}

TEST_F(ControlsDrawTest, AScrollViewScrollsByDragAndWheelClippedToItsViewport) {
  const ScrollRect& list = *runtime->Find("Canvas/List")->GetComponent<ScrollRect>();
  const Screenshot start = Shot("controls_scroll_start");
  EXPECT_TRUE(Shows(start, {500, 1380}, kRed));
  EXPECT_TRUE(Shows(start, {500, 850}, kGreen));
  // The blue band lies below the viewport: clipped, the black display shows there.
  EXPECT_TRUE(Shows(start, {500, 700}, kBlack));
  EXPECT_TRUE(Shows(start, {820, 1380}, kBarHandle));  // the bar's handle at the top, 0.4 of its track
  EXPECT_TRUE(Shows(start, {820, 1100}, kBarTrack));

  Drag({500, 1000}, {500, 1300});  // the content follows the mouse up by 300
  EXPECT_NEAR(list.content->anchoredPosition.y, 300, 1);
  const Screenshot dragged = Shot("controls_scroll_dragged");
  EXPECT_TRUE(Shows(dragged, {500, 1380}, kGreen));
  EXPECT_TRUE(Shows(dragged, {500, 850}, kBlue));
  EXPECT_TRUE(Shows(dragged, {500, 1500}, kBlack));  // the red band above the viewport is clipped
  EXPECT_TRUE(Shows(dragged, {820, 1380}, kBarTrack));
  EXPECT_TRUE(Shows(dragged, {820, 1170}, kBarHandle));

  Wheel({500, 1100}, -1);  // one step toward the player moves on by the sensitivity
  Frame();
  EXPECT_NEAR(list.content->anchoredPosition.y, 450, 1);
  const Screenshot wheeled = Shot("controls_scroll_wheeled");
  EXPECT_TRUE(Shows(wheeled, {500, 1300}, kGreen));
  EXPECT_TRUE(Shows(wheeled, {500, 1100}, kBlue));
  EXPECT_TRUE(Shows(wheeled, {500, 850}, kYellow));
  EXPECT_TRUE(Shows(wheeled, {500, 700}, kBlack));
}

TEST_F(ControlsDrawTest, TypedThaiAndChineseShowWithABlinkingCaretAfterThem) {
  InputField& field = Field("Canvas/Name Input");
  Frame();
  EXPECT_FALSE(SDL_IsTextInputActive());  // nothing asks for text yet
  const Screenshot empty = Shot("controls_input_placeholder");
  EXPECT_GT(Columns(kNameBox, Colour(empty, kHint)).size(), 30u);

  Click({540, 460});
  Frame();
  EXPECT_TRUE(field.isFocused());
  EXPECT_TRUE(SDL_IsTextInputActive());
  Text(kThai);
  Text(kChinese);
  Frame();
  EXPECT_EQ(field.text(), kThai + kChinese);

  const Screenshot shown = Shot("controls_input_caret_at_end");
  EXPECT_TRUE(Columns(kNameBox, Colour(shown, kHint)).empty());  // the placeholder is gone
  const std::vector<int> ink = Columns(kNameBox, Ink(shown));
  const std::vector<int> caret = Columns(kNameBox, Colour(shown, kRed), 20);
  ASSERT_FALSE(ink.empty());
  ASSERT_FALSE(caret.empty());
  EXPECT_LE(caret.back() - caret.front(), 3);                 // one thin bar
  EXPECT_GE(caret.front(), ink.back() - 1);                    // after the last glyph's ink
  EXPECT_LE(caret.front(), ink.back() + 4);
  EXPECT_LT(ink.front(), Column(110) + 6);                     // the text starts at the label's left edge
  // The input method's window is offered the caret's line.
  const std::optional<Rect> area = EventSystem::Of(*runtime).TextInputArea();
  ASSERT_TRUE(area.has_value());
  EXPECT_NEAR(area->x, static_cast<float>(caret.front() + caret.back()), 4);  // display units: twice the column
  EXPECT_LT(area->y, 460);
  EXPECT_GT(area->y + area->height, 460);

  // Half a blink later the caret is off; a key brings it back.
  Frame(0.6f);
  const Screenshot blinked = Shot("controls_input_caret_blinked");
  EXPECT_TRUE(Columns(kNameBox, Colour(blinked, kRed), 20).empty());

  // Two characters back: the caret stands between the Thai and the Chinese text,
  // two em (64 units each, 32 pixels) to the left.
  Key(SDL_KEYDOWN, SDLK_LEFT);
  Key(SDL_KEYDOWN, SDLK_LEFT);
  Frame();
  EXPECT_EQ(field.caretPosition(), kThai.size());
  const Screenshot between = Shot("controls_input_caret_between");
  const std::vector<int> moved = Columns(kNameBox, Colour(between, kRed), 20);
  ASSERT_FALSE(moved.empty());
  EXPECT_NEAR(moved.front(), caret.front() - 64, 2);
  const std::vector<int> inkNow = Columns(kNameBox, Ink(between));
  EXPECT_TRUE(std::any_of(inkNow.begin(), inkNow.end(), [&](int x) { return x < moved.front(); }));
  EXPECT_TRUE(std::any_of(inkNow.begin(), inkNow.end(), [&](int x) { return x > moved.back(); }));

  // Inside the Thai word: after the first consonant, before the next one with its vowel mark.
  Key(SDL_KEYDOWN, SDLK_HOME);
  Key(SDL_KEYDOWN, SDLK_RIGHT);
  Frame();
  EXPECT_EQ(field.caretPosition(), std::string("ส").size());
  const Screenshot inThai = Shot("controls_input_caret_in_thai");
  const std::vector<int> thaiCaret = Columns(kNameBox, Colour(inThai, kRed), 20);
  const std::vector<int> thaiInk = Columns(kNameBox, Ink(inThai));
  ASSERT_FALSE(thaiCaret.empty());
  ASSERT_FALSE(thaiInk.empty());
  EXPECT_GT(thaiCaret.front(), thaiInk.front() + 8);  // past the first glyph's ink
  EXPECT_LT(thaiCaret.back(), moved.front() - 30);    // well before the end of the Thai word

  Click({540, 650});  // the empty display between the list and the field: the field loses the selection
  Frame();
  EXPECT_FALSE(field.isFocused());
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_FALSE(EventSystem::Of(*runtime).TextInputArea().has_value());
  const Screenshot left = Shot("controls_input_left");
  EXPECT_TRUE(Columns(kNameBox, Colour(left, kRed), 20).empty());
}

TEST_F(ControlsDrawTest, AClickPlacesTheCaretAndADragSelects) {
  InputField& field = Field("Canvas/Name Input");
  Click({540, 460});
  Text(kThai + kChinese);
  Frame();
  const Screenshot typed = Shot("controls_input_typed");
  const std::vector<int> end = Columns(kNameBox, Colour(typed, kRed), 20);
  ASSERT_FALSE(end.empty());
  const float endX = static_cast<float>(end.front()) * 2;  // display units (the window is half the canvas)

  // A press a little right of the boundary between the two Chinese characters.
  Click({endX - 64 + 12, 460});
  EXPECT_EQ(field.caretPosition(), kThai.size() + 3);
  EXPECT_FALSE(field.hasSelection());
  const Screenshot placed = Shot("controls_input_caret_placed");
  const std::vector<int> caret = Columns(kNameBox, Colour(placed, kRed), 20);
  ASSERT_FALSE(caret.empty());
  EXPECT_NEAR(caret.front(), end.front() - 32, 2);

  // From before the text to just right of the end of the Thai word.
  Drag({100, 460}, {endX - 128 + 10, 460});
  EXPECT_EQ(field.selectedText(), kThai);
  const Screenshot selected = Shot("controls_input_selection");
  const std::vector<int> highlight = Columns(kNameBox, Colour(selected, kSelected, 0.04f), 20);
  ASSERT_FALSE(highlight.empty());
  EXPECT_NEAR(highlight.front(), Column(110), 2);     // from the start of the text
  EXPECT_NEAR(highlight.back(), end.front() - 64, 3);  // to the boundary before the Chinese
  EXPECT_TRUE(Columns(kNameBox, Colour(selected, kRed), 20).empty());  // no caret while selecting
}

TEST_F(ControlsDrawTest, ALineWiderThanTheFieldIsCutOffAndScrolledToTheCaret) {
  InputField& field = Field("Canvas/Name Input");
  Click({540, 460});
  Text("abcdefghijklmnopqrstuvwxyz");
  Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  Frame();
  ASSERT_EQ(field.text().size(), 52u);
  // The label spans 110..970 in the 90..990 box; the white margins on either side
  // show where the line is cut off.
  const Rect leftMargin{92, 405, 16, 110}, rightMargin{972, 405, 16, 110}, label{112, 405, 856, 110};
  const Screenshot atEnd = Shot("controls_input_scrolled_to_end");
  const std::vector<int> caret = Columns(kNameBox, Colour(atEnd, kRed), 20);
  ASSERT_FALSE(caret.empty());
  EXPECT_LE(caret.back(), Column(970) + 1);  // in view, at the label's right edge
  EXPECT_GE(caret.front(), Column(970) - 6);
  EXPECT_TRUE(Columns(leftMargin, Ink(atEnd)).empty());  // the start of the line is cut off
  EXPECT_FALSE(Columns(label, Ink(atEnd)).empty());

  Key(SDL_KEYDOWN, SDLK_HOME);
  Frame();
  const Screenshot atStart = Shot("controls_input_scrolled_to_start");
  const std::vector<int> home = Columns(kNameBox, Colour(atStart, kRed), 20);
  ASSERT_FALSE(home.empty());
  EXPECT_NEAR(home.front(), Column(110), 2);
  EXPECT_TRUE(Columns(rightMargin, Ink(atStart)).empty());  // the rest of the line is cut off
  const std::vector<int> ink = Columns(label, Ink(atStart));
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.back(), Column(960));  // the line runs to the edge

  // The press goes where the scrolled text is drawn: back at the end, a press on
  // the last letters places the caret among them.
  Key(SDL_KEYDOWN, SDLK_END);
  Frame();
  Shot("controls_input_scrolled_back");
  Click({950, 460});
  EXPECT_GT(field.caretPosition(), 48u);
}

TEST_F(ControlsDrawTest, TextBeingComposedIsUnderlinedUntilCommitted) {
  InputField& field = Field("Canvas/Name Input");
  Click({540, 460});
  Text(kThai);
  Composition("你");
  Frame();
  EXPECT_EQ(field.text(), kThai);
  EXPECT_EQ(field.textComponent->text(), kThai + "你");
  const Screenshot composing = Shot("controls_input_composing");
  // The underline runs under the one-em character (32 pixels) besides the caret's column.
  const std::size_t marked = Columns(kNameBox, Colour(composing, kRed)).size();
  EXPECT_GE(marked, 28u);

  Text("你");
  Frame();
  EXPECT_EQ(field.text(), kThai + "你");
  const Screenshot committed = Shot("controls_input_committed");
  EXPECT_LE(Columns(kNameBox, Colour(committed, kRed)).size(), 4u);  // the caret alone
}

TEST_F(ControlsDrawTest, APasswordIsDrawnMasked) {
  InputField& field = Field("Canvas/Secret Input");
  const Screenshot empty = Shot("controls_password_placeholder");
  EXPECT_GT(Columns(kSecretBox, Colour(empty, kHint)).size(), 30u);
  Click({540, 260});
  Text("pqy");
  Frame();
  EXPECT_EQ(field.text(), "pqy");
  EXPECT_EQ(field.textComponent->text(), "***");
  const Screenshot masked = Shot("controls_password_masked");
  EXPECT_TRUE(Columns(kSecretBox, Colour(masked, kHint)).empty());
  // Asterisks stand high on the line: no ink in its lower half, where p, q and y would reach.
  EXPECT_FALSE(Columns({95, 262, 890, 53}, Ink(masked)).empty());
  EXPECT_TRUE(Columns({95, 205, 890, 40}, Ink(masked)).empty());
}

}  // namespace
}  // namespace platform
