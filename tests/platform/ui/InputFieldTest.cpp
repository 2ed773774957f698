/*
 * Exercises a single-line text field through the same input a user gives: clicks, key presses,
 * typed text and text being composed. The fixture wires a field to a placeholder label and a text
 * label, and records value changes in one list and submits and edit ends in another. Focus must
 * come before Type or Press, since input goes to the selected object. Tests then compare the
 * stored text, the shown text and the recorded events, which can differ from each other.
 */
#include "platform/ui/InputField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "tests/platform/ui/CanvasFixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

class InputFieldTest : public CanvasFixture {
 public:
  InputFieldTest() {
    GameObject& object = Rectangle("Email Input", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 80}});
    GameObject& hint = Rectangle("Placeholder", &object, Fill(), false);
    GameObject& shown = Rectangle("Text", &object, Fill(), false);
    field = &object.AddComponent<InputField>();
    field->placeholder = &hint.AddComponent<Label>();
    field->textComponent = &shown.AddComponent<Label>();
    // A second rectangle, away from the field, gives tests something to click when they want to
    // leave it.
    Rectangle("Elsewhere", nullptr, {{0.5f, 0.1f}, {0.5f, 0.1f}, {0, 0}, {100, 100}});
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    // End and submit share one list, so that their relative order can be checked.
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back("end " + t); });
    field->onSubmit.AddListener([this](const std::string& t) { ends.push_back("submit " + t); });
    runtime.Step(1.0f / 60);
  }
  // The runtime goes after the lists below, and a field being edited ends its edit as it goes.
  ~InputFieldTest() override {
    field->onValueChanged.RemoveAllListeners();
    field->onEndEdit.RemoveAllListeners();
  }
  void Focus() { events.Click("Email Input"); }
  void Type(std::string_view text) { events.TextInput(text); }
  // Takes command before shift, while KeyEvent takes shift first. Press(Key::Right, false, true)
  // is therefore Shift+Right.
  void Press(Key key, bool command = false, bool shift = false) { events.KeyDown(KeyEvent{key, shift, command}); }
  // What the label holds, which is not always field->text(): a password shows its mask here, and a
  // composition appears before it is part of the text.
  std::string Shown() const { return field->textComponent->text(); }

  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

// Typing replaces the selection, so the result is "new" and not "oldnew". SetText raises
// onValueChanged as well, which is why "old" is in the list.
TEST_F(InputFieldTest, APressStartsEditingWithTheTextSelected) {
  field->SetText("old");
  EXPECT_FALSE(events.WantsTextInput());
  Focus();
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(events.WantsTextInput());
  EXPECT_EQ(field->selectedText(), "old");
  Type("new");
  EXPECT_EQ(field->text(), "new");
  EXPECT_EQ(Shown(), "new");
  EXPECT_THAT(changes, ElementsAre("old", "new"));
}

TEST_F(InputFieldTest, ThaiTypedMarkByMarkMakesWholeCharacters) {
  Focus();
  for (const char* part : {"ท", "ี", "่", "น"}) Type(part);  // one code point per event, as keyboards send them
  EXPECT_EQ(field->text(), "ที่น");
  Press(Key::Left);
  // The caret is a byte offset that stops only between whole characters. Each Thai code point
  // takes three bytes, so the caret goes from 12 to 9, then over the consonant and both its marks
  // to 0.
  EXPECT_EQ(field->caretPosition(), std::string("ที่").size());
  Press(Key::Left);
  EXPECT_EQ(field->caretPosition(), 0u);
  Press(Key::Delete);
  EXPECT_EQ(field->text(), "น");
  Press(Key::End);
  Press(Key::Backspace);
  EXPECT_EQ(field->text(), "");
}

// The limit counts characters, not bytes. Text that goes over is cut to what fits, and typing into
// a full field changes nothing and raises no event.
TEST_F(InputFieldTest, TextPastTheLimitIsRefused) {
  field->characterLimit = 3;
  Focus();
  Type("中文字符");
  EXPECT_EQ(field->text(), "中文字");
  Type("x");
  EXPECT_EQ(field->text(), "中文字");
  EXPECT_THAT(changes, ElementsAre("中文字"));
  // A mark joins the character before it, so it still fits.
  field->SetText("กา");
  field->characterLimit = 2;
  Press(Key::End);
  Type("่");
  EXPECT_EQ(field->text(), "กา่");
  // SetText obeys the limit too, and cuts the text instead of rejecting it.
  field->SetText("abcdef");
  EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, InvalidUtf8IsRefusedWhole) {
  Focus();
  Type("ok");
  // The last two bytes begin a three-byte sequence that never ends. The valid "ab" before them is
  // refused along with them, so a paste goes in completely or not at all.
  events.clipboard().SetText("ab\xE4\xB8");
  Press(Key::V, true);
  Type("\xC3");
  EXPECT_EQ(field->text(), "ok");
  EXPECT_FALSE(field->SetText("\xFFoops"));
  EXPECT_EQ(field->text(), "ok");
}

// Deleting a word backwards also takes the spaces between it and the caret, but leaves the space
// before the word: "hello big " becomes "hello ". Deleting forwards from the start takes "hello"
// and leaves the space after it.
TEST_F(InputFieldTest, WordsGoWithCtrlBackspaceAndCtrlDelete) {
  Focus();
  Type("hello big world");
  Press(Key::Backspace, true);
  EXPECT_EQ(field->text(), "hello big ");
  Press(Key::Backspace, true);
  EXPECT_EQ(field->text(), "hello ");
  Press(Key::Home);
  Press(Key::Delete, true);
  EXPECT_EQ(field->text(), " ");
}

TEST_F(InputFieldTest, ShiftSelectsAndTheClipboardCopiesCutsAndPastes) {
  Focus();
  Type("one two");
  Press(Key::Left, true, true);  // select "two"
  EXPECT_EQ(field->selectedText(), "two");
  Press(Key::C, true);
  EXPECT_EQ(events.clipboard().GetText(), "two");
  // Home drops the selection and moves the caret to 0, so two Shift+Right presses select "on".
  Press(Key::Home);
  Press(Key::Right, false, true);
  Press(Key::Right, false, true);
  Press(Key::X, true);
  EXPECT_EQ(field->text(), "e two");
  EXPECT_EQ(events.clipboard().GetText(), "on");
  // With everything selected, the paste replaces the text instead of adding to it.
  Press(Key::A, true);
  events.clipboard().SetText("line one\nline two");
  Press(Key::V, true);
  EXPECT_EQ(field->text(), "line oneline two");  // one line: breaks are dropped
}

TEST_F(InputFieldTest, APasswordIsMaskedAndNeverCopied) {
  field->contentType = ContentType::Password;
  Focus();
  Type("sécret中");
  EXPECT_EQ(field->text(), "sécret中");
  EXPECT_EQ(Shown(), "*******");
  // Counted in the mask, where each of the seven characters is one byte. In the real text the end
  // is at byte 10, as the accented letter takes two bytes and the last character three.
  EXPECT_EQ(field->DisplayedCaret(), 7u);
  events.clipboard().SetText("before");
  Press(Key::A, true);
  Press(Key::C, true);
  // Cut must not delete either: the text is checked below to be unchanged.
  Press(Key::X, true);
  EXPECT_EQ(events.clipboard().GetText(), "before");
  EXPECT_EQ(field->text(), "sécret中");
}

// Dropped are the space, the second @, the second of two dots in a row, the angle brackets and the
// comma. Letters outside ASCII and a final dot stay.
TEST_F(InputFieldTest, AnEmailFieldTakesOnlyWhatAnAddressHolds) {
  field->contentType = ContentType::EmailAddress;
  Focus();
  Type("a b@c@d..e<f>,ñ.");
  EXPECT_EQ(field->text(), "ab@cd.efñ.");
}

TEST_F(InputFieldTest, EnterSubmitsEscapeRestoresAndLeavingEnds) {
  field->SetText("start");
  Focus();
  Type("typed");
  Press(Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_THAT(ends, ElementsAre("submit typed", "end typed"));
  Focus();  // pressed again while still selected: a new edit
  EXPECT_TRUE(field->isFocused());
  Type("more");
  // Escape goes back to the text this edit began with, "typed", not to the earlier "start". It
  // still raises onEndEdit, which accounts for the second "end typed" below.
  Press(Key::Escape);
  EXPECT_EQ(field->text(), "typed");
  Focus();
  Type("kept");
  events.Click("Elsewhere");
  EXPECT_FALSE(field->isFocused());
  EXPECT_THAT(ends, ElementsAre("submit typed", "end typed", "end typed", "end kept"));
  Type("ignored");
  EXPECT_EQ(field->text(), "kept");
}

// Composed text is shown between "a" and "b" but is not stored and raises no change. Committed
// text takes its place, so the list goes straight from "ab" to the final text.
TEST_F(InputFieldTest, CompositionShowsAtTheCaretUntilCommitted) {
  Focus();
  Type("ab");
  Press(Key::Left);
  events.TextComposition("ni");
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(Shown(), "anib");
  EXPECT_FALSE(field->placeholder->enabled());
  Type("你");
  EXPECT_EQ(field->composition(), "");
  EXPECT_EQ(field->text(), "a你b");
  EXPECT_THAT(changes, ElementsAre("ab", "a你b"));
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileEmpty) {
  EXPECT_TRUE(field->placeholder->enabled());
  field->SetText("x");
  EXPECT_FALSE(field->placeholder->enabled());
  field->SetText("");
  EXPECT_TRUE(field->placeholder->enabled());
}

// If the label parsed tags, ShownText would give just "bold".
TEST_F(InputFieldTest, TypedTagsAreShownAsText) {
  Focus();
  Type("<b>bold</b>");
  EXPECT_EQ(field->textComponent->ShownText(), "<b>bold</b>");
}

TEST_F(InputFieldTest, TheLabelShowsOneLineThatNeverWraps) {
  field->textComponent->wordWrap = true;  // as a scene may leave it
  Focus();
  Type("a long name that would not fit in one line of the field");
  EXPECT_FALSE(field->textComponent->wordWrap);
}

TEST_F(InputFieldTest, WithoutATextBackEndNothingIsDrawnAndAPressKeepsTheSelection) {
  field->SetText("old");
  Focus();
  runtime.Step(1.0f / 60);
  events.Click("Email Input");  // a later press: there is no layout to place the caret in
  EXPECT_EQ(field->selectedText(), "old");
  EXPECT_FALSE(events.TextInputArea().has_value());
}

// The two flags differ: a field that is not interactable cannot be focused, while a read-only one
// can. The press still selects its text, so copying works although typing and Backspace do
// nothing.
TEST_F(InputFieldTest, ANonInteractableOrReadOnlyFieldTakesNoText) {
  field->interactable = false;
  Focus();
  EXPECT_FALSE(field->isFocused());
  field->interactable = true;
  field->readOnly = true;
  field->SetText("fixed");
  Focus();
  EXPECT_FALSE(events.WantsTextInput());
  Type("x");
  Press(Key::Backspace);
  Press(Key::C, true);
  EXPECT_EQ(field->text(), "fixed");
  EXPECT_EQ(events.clipboard().GetText(), "fixed");
}

}  // namespace
}  // namespace platform
