/*
 * Edits one line of UTF-8 text and draws its selection and caret. Typing, pasting and erasing
 * change text_ together with the byte offsets caret_ and anchor_, and Show() then hands the result
 * to the label. Populate() leaves carets_ and textMatrix_ behind, and PickAt() uses them to turn a
 * pointer position into an offset, so the pointer works against the last frame drawn. An edit runs
 * from ActivateInputField() to Finish(); keys, typed text and compositions outside it are ignored.
 * Offsets in text_ and in DisplayedText() differ once a mask or a composition is shown, so convert
 * before mixing them.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/Utf8Text.h"

namespace platform {

namespace {

// "@" and "." are left out because Accepts() gives each a rule of its own.
constexpr std::string_view kEmailSpecials = "!#$%&'*+-/=?^_`{|}~";

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// The text cut to at most `limit` characters (0: no limit).
std::string_view CutToLimit(std::string_view text, int limit) {
  if (limit <= 0) return text;
  // Steps by whole characters, so the cut cannot fall inside a multi-byte sequence.
  std::size_t pos = 0;
  for (int n = 0; n < limit && pos < text.size(); ++n) pos = utf8::NextCharacter(text, pos);
  return text.substr(0, pos);
}

}  // namespace

InputField::InputField() {
  raycastTarget = false;
  SetColor({0.2f, 0.2f, 0.2f, 1.0f});  // the caret
}

bool InputField::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// Returns false only for invalid UTF-8. Text that is valid but unchanged still returns true,
// without an event.
bool InputField::Assign(std::string_view text, bool notify) {
  if (!utf8::IsValid(text)) return false;
  const std::string next(CutToLimit(text, characterLimit));
  const bool changed = next != text_;
  text_ = next;
  // Outside an edit the caret goes to the end. During one it stays where it was if both offsets
  // still fit, and Select() then rounds them to boundaries of the new text.
  if (!focused_ || caret_ > text_.size() || anchor_ > text_.size()) caret_ = anchor_ = text_.size();
  Select(anchor_, caret_);
  Show();
  if (changed && notify) onValueChanged.Invoke(text_);
  return true;
}

void InputField::ActivateInputField() {
  // A second call during an edit must stop here, or original_ would be overwritten and Escape
  // would restore the wrong text.
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  focusedFrame_ = runtime().time().frameCount;
  original_ = text_;
  composition_.clear();
  SelectAll();
  Show();
}

void InputField::DeactivateInputField() { Finish(false, false); }

// Ends the edit; both flags false means the selection was lost. focused_ is cleared before any
// event, so a listener that deactivates the field again returns at once and onEndEdit is not
// repeated.
void InputField::Finish(bool submit, bool cancel) {
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  if (cancel && text_ != original_) {
    text_ = original_;
    onValueChanged.Invoke(text_);
  }
  caret_ = anchor_ = text_.size();
  Show();
  if (submit) onSubmit.Invoke(text_);
  onEndEdit.Invoke(text_);
}

// The view points into text_, so copy it before changing the text.
std::string_view InputField::selectedText() const {
  const auto [from, to] = std::minmax(anchor_, caret_);
  return std::string_view(text_).substr(from, to - from);
}

void InputField::Select(std::size_t anchor, std::size_t caret) {
  // Round down onto character boundaries.
  const auto boundary = [this](std::size_t pos) {
    pos = std::min(pos, text_.size());
    // Walks from the start, as only that shows where characters begin. In "aé" (3 bytes) position
    // 2 lies inside the "é": the steps reach 1, the next would be 3, so the result is 1.
    std::size_t at = 0;
    while (at < pos) {
      const std::size_t next = utf8::NextCharacter(text_, at);
      if (next > pos) break;
      at = next;
    }
    return at;
  };
  anchor_ = boundary(anchor);
  caret_ = boundary(caret);
  Show();
}

bool InputField::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::PointerClick || type == PointerEventType::PointerDown ||
         type == PointerEventType::BeginDrag || type == PointerEventType::Drag;
}

void InputField::OnPointer(const PointerEventData& data) {
  switch (data.type) {
    case PointerEventType::PointerClick:
      // Pressing the selected field again after Enter or Escape starts a new edit.
      if (!focused_) ActivateInputField();
      break;
    case PointerEventType::PointerDown: {
      std::size_t at = 0;
      // The press that began the edit keeps the whole text selected.
      if (focused_ && focusedFrame_ != runtime().time().frameCount && PickAt(data.position, at)) Select(at, at);
      break;
    }
    case PointerEventType::BeginDrag:
    case PointerEventType::Drag: {
      std::size_t from = 0, to = 0;
      // Both ends are looked up on each drag event, so the selection does not depend on what the
      // earlier press set.
      if (focused_ && PickAt(data.pressPosition, from) && PickAt(data.position, to)) Select(from, to);
      break;
    }
    default:
      break;
  }
}

bool InputField::PickAt(Vector2 display, std::size_t& offset) const {
  if (carets_.empty()) return false;
  // textMatrix_ already includes the scroll, so its inverse gives a point that compares directly
  // with the unscrolled caret stops.
  const glm::vec4 local = glm::inverse(textMatrix_) * glm::vec4(display.x, display.y, 0.0f, 1.0f);
  offset = FromDisplayed(carets_.Nearest({local.x, local.y}));
  return true;
}

std::size_t InputField::FromDisplayed(std::size_t shown) const {
  if (contentType == ContentType::Password) {
    // An empty mask shows nothing to point at, and would make the division below divide by zero.
    if (maskCharacter.empty()) return caret_;
    std::size_t at = 0;
    // Each character is shown as one mask, so the division gives a character count. With a 3-byte
    // mask, shown offset 6 means two characters into text_.
    for (std::size_t n = shown / maskCharacter.size(); n > 0 && at < text_.size(); --n) at = utf8::NextCharacter(text_, at);
    return at;
  }
  // Takes the composition out of the offset; a point inside it maps to the caret. With "ab", caret
  // 1 and "xyz" composing, "axyzb" is shown: 5 gives 2, while 2 and 4 both give 1.
  if (shown <= caret_ || composition_.empty()) return shown;
  return shown >= caret_ + composition_.size() ? shown - composition_.size() : caret_;
}

bool InputField::OnKey(const KeyEvent& event) {
  if (!focused_) return false;
  const std::string_view text = text_;
  // With Shift the anchor stays and the selection grows or shrinks; without it both ends move and
  // the selection collapses.
  const auto move = [&](std::size_t to) {
    Select(event.shift ? anchor_ : to, to);
    return true;
  };
  switch (event.key) {
    case Key::Backspace:
      // A read-only field still reports the key as used, though nothing is erased.
      if (readOnly) return true;
      if (hasSelection()) {
        EraseSelection();
      } else if (caret_ > 0) {
        Erase(event.command ? utf8::PreviousWord(text, caret_) : utf8::PreviousCharacter(text, caret_), caret_);
      }
      return true;
    case Key::Delete:
      if (readOnly) return true;
      if (hasSelection()) {
        EraseSelection();
      } else if (caret_ < text_.size()) {
        Erase(caret_, event.command ? utf8::NextWord(text, caret_) : utf8::NextCharacter(text, caret_));
      }
      return true;
    case Key::Left:
      // Without Shift, an arrow first collapses the selection to the end on its side instead of
      // moving on by a character or word.
      if (hasSelection() && !event.shift) return move(std::min(anchor_, caret_));
      return move(event.command ? utf8::PreviousWord(text, caret_) : utf8::PreviousCharacter(text, caret_));
    case Key::Right:
      if (hasSelection() && !event.shift) return move(std::max(anchor_, caret_));
      return move(event.command ? utf8::NextWord(text, caret_) : utf8::NextCharacter(text, caret_));
    case Key::Home:
    case Key::Up:
      return move(0);
    case Key::End:
    case Key::Down:
      return move(text_.size());
    case Key::Return:
      Finish(true, false);
      return true;
    case Key::Escape:
      Finish(false, true);
      return true;
    case Key::A:
      // Without the modifier the key is reported as unused; the letter itself arrives through
      // OnTextInput().
      if (!event.command) return false;
      SelectAll();
      return true;
    case Key::C:
    case Key::X: {
      if (!event.command) return false;
      // A password never leaves the field.
      if (contentType == ContentType::Password || !hasSelection()) return true;
      EventSystem::Of(runtime()).clipboard().SetText(std::string(selectedText()));
      if (event.key == Key::X && !readOnly) EraseSelection();
      return true;
    }
    case Key::V: {
      if (!event.command) return false;
      // Pasting takes the same path as typing, so the UTF-8 check, the content type and the limit
      // apply to it too.
      if (!readOnly) OnTextInput(EventSystem::Of(runtime()).clipboard().GetText());
      return true;
    }
    default:
      return false;
  }
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_ || readOnly) return;
  // Committed text takes the place of what was being composed, so the composition goes even when
  // the new text is refused.
  composition_.clear();
  if (!utf8::IsValid(utf8)) {
    Show();
    return;
  }
  Insert(utf8);
  // Insert() refreshes the label only if the text changed; this call also removes the old
  // composition when every character was refused.
  Show();
}

void InputField::OnTextComposition(std::string_view utf8) {
  if (!focused_ || readOnly || !utf8::IsValid(utf8)) return;
  // The selection goes as soon as composing starts, since the composition is shown in its place.
  // An empty composition only clears the old one.
  if (!utf8.empty() && hasSelection()) EraseSelection();
  composition_ = std::string(utf8);
  Show();
}

// Works through the input one character at a time but raises onValueChanged at most once, after
// the loop.
void InputField::Insert(std::string_view utf8) {
  bool changed = false;
  bool selectionGone = false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t end = utf8::NextCharacter(utf8, pos);
    const std::string_view character = utf8.substr(pos, end - pos);
    pos = end;
    if (IsControl(utf8::Decode(character, 0))) continue;  // one line: no breaks, tabs or controls
    // The selection is removed at the first character that is not a control, so input made only of
    // controls leaves it alone. Removing it before Accepts() lets a typed "@" replace a selected
    // one.
    if (!selectionGone && hasSelection()) {
      const auto [from, to] = std::minmax(anchor_, caret_);
      text_.erase(from, to - from);
      // from and to refer to anchor_ and caret_ themselves, as minmax returns references. The
      // smaller value is read before either is written, but neither name holds its old value
      // afterwards.
      caret_ = anchor_ = from;
      changed = selectionGone = true;
    }
    if (!Accepts(character, caret_)) continue;
    std::string candidate = text_;
    candidate.insert(caret_, character);
    // Counts the whole candidate before committing it. With limit 5 and "abcd", typing "xyz" adds
    // "x" and stops at "y".
    if (characterLimit > 0 && utf8::CharacterCount(candidate) > static_cast<std::size_t>(characterLimit)) break;
    text_ = std::move(candidate);
    caret_ = anchor_ = caret_ + character.size();
    changed = true;
  }
  if (changed) Changed();
}

bool InputField::Accepts(std::string_view character, std::size_t at) const {
  if (contentType != ContentType::EmailAddress) return true;
  const char32_t c = utf8::Decode(character, 0);
  // Beyond ASCII everything passes except the no-break space, the ideographic space and the range
  // U+2000 to U+200B.
  if (c >= 0x80) return c != 0x00A0 && c != 0x3000 && !(c >= 0x2000 && c <= 0x200B);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (kEmailSpecials.find(static_cast<char>(c)) != std::string_view::npos) return true;
  if (c == '@') return text_.find('@') == std::string::npos;
  if (c == '.') {
    // Looks at both neighbours of the caret, so "a.b" refuses a dot on either side of the existing
    // one. Single bytes suffice, as "." never occurs inside a multi-byte sequence.
    const bool dotBefore = at > 0 && text_[at - 1] == '.';
    const bool dotAfter = at < text_.size() && text_[at] == '.';
    return !dotBefore && !dotAfter;
  }
  return false;
}

void InputField::Erase(std::size_t from, std::size_t to) {
  if (to <= from) return;
  text_.erase(from, to - from);
  caret_ = anchor_ = from;
  Changed();
}

void InputField::EraseSelection() {
  const auto [from, to] = std::minmax(anchor_, caret_);
  Erase(from, to);
}

// The label is updated before the event, so listeners see text and display in step.
void InputField::Changed() {
  Show();
  onValueChanged.Invoke(text_);
}

std::size_t InputField::Masked(std::size_t pos) const {
  return utf8::CharacterCount(std::string_view(text_).substr(0, pos)) * maskCharacter.size();
}

std::string InputField::DisplayedText() const {
  if (contentType == ContentType::Password) {
    std::string shown;
    // All masks look alike, so the composition only adds to the count and its position does not
    // matter.
    const std::size_t count = utf8::CharacterCount(text_) + utf8::CharacterCount(composition_);
    for (std::size_t i = 0; i < count; ++i) shown += maskCharacter;
    return shown;
  }
  std::string shown = text_;
  shown.insert(caret_, composition_);
  return shown;
}

std::size_t InputField::DisplayedComposition() const {
  return contentType == ContentType::Password ? utf8::CharacterCount(composition_) * maskCharacter.size()
                                              : composition_.size();
}

std::size_t InputField::DisplayedCaret() const {
  // The caret stands after the composition: with caret_ 1 and "xyz" composing, it is at 4.
  return (contentType == ContentType::Password ? Masked(caret_) : caret_) + DisplayedComposition();
}

std::size_t InputField::DisplayedAnchor() const {
  // While composing, anchor and caret coincide, so Populate() draws the underline and caret rather
  // than a selection.
  if (!composition_.empty()) return DisplayedCaret();
  return contentType == ContentType::Password ? Masked(anchor_) : anchor_;
}

bool InputField::CaretShown() const {
  if (caretBlinkRate <= 0.0f) return true;
  // At 0.85 blinks a second the period is about 1.18 s, and the caret shows for the first 0.59 s
  // after each Show().
  const double period = 1.0 / caretBlinkRate;
  return std::fmod(runtime().time().unscaledTime - blinkStart_, period) < period * 0.5;
}

void InputField::Populate(DrawContext& context, const CanvasNode& node) const {
  // Cleared first, so that any early return leaves nothing for the pointer or an input method to
  // use.
  carets_ = {};
  caretArea_.reset();
  Label* label = textComponent.get();
  if (label == nullptr || !label->isActiveAndEnabled() || context.text == nullptr) return;
  const std::optional<CanvasNode> shown = CanvasWalk::Descend(node, label->gameObject());
  if (!shown) return;
  carets_ = CaretMap(context.text->CaretStops(*label, shown->rect), label->ShownText());
  const CaretStop caret = carets_.At(DisplayedCaret());

  // A line wider than the label is cut off at its edges and, while editing,
  // scrolled just enough to keep the caret in view.
  const Rect& box = shown->rect;
  const float first = carets_.At(0).x, last = carets_.At(std::string::npos).x;
  // The scroll range that keeps the line's ends from being pulled inside the box. For a box from 0
  // to 100 and a line from 0 to 130 it is 0 to 30; a 4-wide caret at 130 asks for 32 and is held
  // at 30.
  const float lowest = std::min(0.0f, first - box.x), highest = std::max(0.0f, last - (box.x + box.width));
  if (!focused_) scroll_ = 0.0f;
  if (focused_ && caret.x + caretWidth * 0.5f - scroll_ > box.x + box.width) scroll_ = caret.x + caretWidth * 0.5f - (box.x + box.width);
  if (focused_ && caret.x - caretWidth * 0.5f - scroll_ < box.x) scroll_ = caret.x - caretWidth * 0.5f - box.x;
  scroll_ = std::clamp(scroll_, lowest, highest);
  const bool wide = lowest < 0.0f || highest > 0.0f;
  label->scroll = wide ? std::optional<float>(scroll_) : std::nullopt;
  // The same shift Label::Populate() applies, so caret and selection stay on the glyphs.
  textMatrix_ = glm::translate(shown->matrix, {-scroll_, 0.0f, 0.0f});
  // The layout and matrix above are kept even outside an edit; only the drawing and caretArea_
  // depend on focus.
  if (!focused_) return;

  const glm::vec4 low = textMatrix_ * glm::vec4(caret.x, caret.bottom, 0.0f, 1.0f);
  const glm::vec4 high = textMatrix_ * glm::vec4(caret.x, caret.top, 0.0f, 1.0f);
  // min and abs keep the height positive whichever way the matrix turns the y axis.
  caretArea_ = Rect{low.x, std::min(low.y, high.y), 0.0f, std::abs(high.y - low.y)};
  const float alpha = CanvasGroup::EffectiveAlpha(gameObject());
  if (DisplayedAnchor() != DisplayedCaret()) {
    context.list.SetClip(wide ? CanvasWalk::ClipTo(*shown) : shown->clip);
    Color tint = selectionColor;
    tint.a *= alpha;
    for (const Rect& span : carets_.Span(DisplayedAnchor(), DisplayedCaret())) {
      context.list.AddRect(textMatrix_, span, {}, tint, nullptr);
    }
  } else {
    Color tint = color();
    tint.a *= alpha;
    // What the input method is still composing is underlined.
    context.list.SetClip(wide ? CanvasWalk::ClipTo(*shown) : shown->clip);
    for (const Rect& span : carets_.Span(DisplayedCaret() - DisplayedComposition(), DisplayedCaret())) {
      context.list.AddRect(textMatrix_, {span.x, span.y, span.width, std::max(2.0f, caretWidth * 0.5f)}, {}, tint, nullptr);
    }
    context.list.SetClip(shown->clip);  // the caret is kept in view, and whole at the label's edge
    if (CaretShown()) {
      context.list.AddRect(textMatrix_, {caret.x - caretWidth * 0.5f, caret.bottom, caretWidth, caret.top - caret.bottom},
                           {}, tint, nullptr);
    }
  }
  // Puts back the clip this node was given, so the label's clip does not reach what is drawn next.
  context.list.SetClip(node.clip);
}

// Call after any change to text, caret or composition. It restarts the blink, so the caret is
// visible at once. Turning tags off also keeps the label's shown text equal to DisplayedText(),
// which the caret offsets rely on.
void InputField::Show() {
  blinkStart_ = runtime().time().unscaledTime;
  if (Label* label = textComponent.get()) {
    // Typed angle brackets are text, not tags.
    label->SetRichText(false);
    label->wordWrap = false;  // one line
    label->SetText(DisplayedText());
    if (!focused_) {
      scroll_ = 0.0f;
      label->scroll.reset();  // the next frame drawn cuts it off again if it is still too wide
    }
  }
  if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty() && composition_.empty());
}

}  // namespace platform
