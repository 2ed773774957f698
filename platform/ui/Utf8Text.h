#pragma once
// Utf8Text: stepping through UTF-8 text by what a player sees as one character:
// a code point with the combining marks that follow it (Thai vowel and tone
// marks, accents, variation selectors, emoji modifiers and joiners), so a caret
// never lands inside a character and a deletion never leaves half of one.
// Positions are byte offsets; the functions expect valid UTF-8 (check with IsValid).
#include <cstddef>
#include <string_view>

namespace platform::utf8 {

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms,
// no surrogates, nothing above U+10FFFF.
bool IsValid(std::string_view text);
// The code point starting at `pos`, and its length in bytes through `length`.
char32_t Decode(std::string_view text, std::size_t pos, std::size_t* length = nullptr);
// The offset after the character at `pos` (text.size() at the end).
std::size_t NextCharacter(std::string_view text, std::size_t pos);
// The offset of the character before `pos` (0 at the start).
std::size_t PreviousCharacter(std::string_view text, std::size_t pos);
std::size_t CharacterCount(std::string_view text);
// The length in UTF-16 code units (a code point above U+FFFF counts two), as limits
// on typed names and passwords are given.
std::size_t Utf16Length(std::string_view text);
// Word boundaries as Ctrl+arrow keys move: past the spaces, then past the word.
std::size_t NextWord(std::string_view text, std::size_t pos);
std::size_t PreviousWord(std::string_view text, std::size_t pos);
// True for code points that join the character before them.
bool IsCombining(char32_t codePoint);

}  // namespace platform::utf8
