#pragma once
// InputField: one line of text the player edits. A press selects it and starts
// editing with the whole text selected; typed text (UTF-8 from the window's
// text input, so any input method works) replaces the selection or goes in at the
// caret, one whole character at a time, up to characterLimit characters (0: no
// limit). Backspace and Delete remove a character or, with Ctrl, a word; the
// arrows, Home and End move the caret (Shift extends the selection); Ctrl+A, C, X
// and V select all, copy, cut and paste through the event system's clipboard.
// Enter submits (onSubmit, then onEndEdit), Escape puts back the text editing
// began with, and losing the selection ends the edit (onEndEdit).
//
// Text that is not valid UTF-8, typed or pasted, is refused whole. Content types:
// EmailAddress takes only what an address can hold (letters of any script,
// digits, one "@", no two dots in a row, no spaces); Password shows one mask
// character per character and never copies or cuts. While an input method is
// composing, its text shows at the caret but is not part of text().
//
// The caret and the selection are byte offsets at character boundaries.
//
// Drawn while editing, by the window's text back end (headless, nothing is drawn
// and the pointer cannot place the caret): the selection in selectionColor behind
// the text, else the caret, caretWidth wide in the field's colour, blinking
// caretBlinkRate times a second (0: steady) and shown again at each edit or move.
// Both stand where the shaped text has its character boundaries. A press in a
// field already being edited puts the caret at the nearest boundary, a drag
// selects from where it began; the press that starts editing keeps the whole text
// selected. The field itself is not a pointer target (its label and image are).
// Its label shows one line: no tags, no wrapping; a line wider than the label is
// cut off at its edges and, while editing, moved sideways to keep the caret in
// view; text an input method is composing is underlined. The selection, the
// caret and the underline draw after the graphics before the field on its object
// (its box) and before its children (the label). The caret's line, as drawn, is
// where an input method may show its window (TextInputArea).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CaretMap.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

enum class ContentType { Standard, EmailAddress, Password };

class InputField final : public Graphic, public PointerHandler, public Selectable, public KeyHandler {
 public:
  InputField();

  bool interactable = true;
  bool readOnly = false;
  Ref<Label> textComponent;
  // Shown while there is no text (and nothing being composed).
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  std::string maskCharacter = "*";
  Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
  float caretWidth = 4.0f;
  float caretBlinkRate = 0.85f;
  BasicUIEvent<std::string> onValueChanged;
  BasicUIEvent<std::string> onEndEdit;
  BasicUIEvent<std::string> onSubmit;

  const std::string& text() const { return text_; }
  // False (and nothing changes) for invalid UTF-8; text past the limit is cut off
  // at a character boundary.
  bool SetText(std::string_view text) { return Assign(text, true); }
  bool SetTextWithoutNotify(std::string_view text) { return Assign(text, false); }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  std::size_t caretPosition() const { return caret_; }
  std::size_t selectionAnchor() const { return anchor_; }
  bool hasSelection() const { return caret_ != anchor_; }
  std::string_view selectedText() const;
  // Moves the caret to `caret` (rounded down to a character boundary), keeping the
  // selection from `anchor`.
  void Select(std::size_t anchor, std::size_t caret);
  void SelectAll() { Select(0, text_.size()); }
  const std::string& composition() const { return composition_; }

  // What the label shows: the text (masked for passwords) with any composition at the caret.
  std::string DisplayedText() const;
  // The caret and selection within DisplayedText(), in bytes.
  std::size_t DisplayedCaret() const;
  std::size_t DisplayedAnchor() const;

  bool IsInteractable() const override;
  void OnSelect() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }
  bool HandlesPointer(PointerEventType type) const override;
  void OnPointer(const PointerEventData& data) override;
  void Populate(DrawContext& context, const CanvasNode& node) const override;
  bool OnKey(const KeyEvent& event) override;
  void OnTextInput(std::string_view utf8) override;
  void OnTextComposition(std::string_view utf8) override;
  bool WantsTextInput() const override { return focused_ && !readOnly; }
  std::optional<Rect> TextInputArea() const override { return caretArea_; }

  void OnCreate() override { Show(); }
  void OnDisable() override { DeactivateInputField(); }

 private:
  friend class UiControls;
  bool Assign(std::string_view text, bool notify);
  // Inserts what fits of `utf8` (already valid) at the caret, replacing the selection.
  void Insert(std::string_view utf8);
  void Erase(std::size_t from, std::size_t to);
  void EraseSelection();
  bool Accepts(std::string_view character, std::size_t at) const;
  void Changed();
  void Show();
  void Finish(bool submit, bool cancel);
  std::size_t Masked(std::size_t pos) const;
  // The composition's length in DisplayedText(), which it ends at DisplayedCaret().
  std::size_t DisplayedComposition() const;
  // The text offset of a boundary of DisplayedText().
  std::size_t FromDisplayed(std::size_t shown) const;
  // The boundary of the text the pointer is nearest to, from the last frame drawn;
  // false when nothing was drawn.
  bool PickAt(Vector2 display, std::size_t& offset) const;
  bool CaretShown() const;

  std::string text_;
  std::string composition_;
  std::string original_;  // the text when editing began, for Escape
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  bool focused_ = false;
  std::uint64_t focusedFrame_ = 0;  // the frame editing began in
  double blinkStart_ = 0.0;        // real time of the last edit or caret move
  // What the last frame drew, for the pointer: the label's layout and its matrix.
  mutable CaretMap carets_;
  mutable glm::mat4 textMatrix_{1.0f};
  mutable std::optional<Rect> caretArea_;  // display units
  mutable float scroll_ = 0.0f;            // how far the line is moved left to show the caret
};

}  // namespace platform
