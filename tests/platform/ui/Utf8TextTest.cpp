/*
 * Checks the utf8 helpers, which take a std::string and count or move in bytes, characters or
 * UTF-16 units. The first three tests run a table of texts through one function each and print the
 * failing text. The last two step through a fixed string, where every position is a byte offset.
 */
#include "platform/ui/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Utf8Text, ValidityIsCheckedByteForByte) {
  struct Case {
    std::string text;
    bool valid;
  };
  // The rejected texts include a lead byte without its continuation, a continuation on its own,
  // overlong forms of a slash, a UTF-16 surrogate, a value above U+10FFFF and a character cut off
  // after two of three bytes.
  const Case cases[] = {
      {"plain", true},          {"ที่นี่", true},       {"中文", true},           {"\xF0\x9F\x91\x8D", true},
      {"", true},               {"\xC3", false},          {"a\x80", false},         {"\xC0\xAF", false},
      {"\xE0\x80\xAF", false},  {"\xED\xA0\x80", false},  {"\xF4\x90\x80\x80", false}, {"\xFF", false},
      {"ab\xE4\xB8", false},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8::IsValid(c.text), c.valid) << c.text;
}

TEST(Utf8Text, ACharacterIsACodePointWithTheMarksThatFollowIt) {
  struct Case {
    std::string text;
    std::size_t characters;
  };
  const Case cases[] = {
      {"abc", 3},
      {"ที่", 1},                            // tho thahan, sara ii, mai ek
      {"กำ", 2},                             // sara am is a letter of its own
      {"中文字", 3},
      {"e\xCC\x81", 1},                      // e and a combining acute
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1},  // thumbs up, skin tone
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", 1},  // woman, joiner, laptop
      {"\xE0\xB9\x88x", 2},                  // a lone mark at the start stands alone
  };
  for (const Case& c : cases) EXPECT_EQ(utf8::CharacterCount(c.text), c.characters) << c.text;
}

TEST(Utf8Text, LengthsInUtf16CodeUnitsCountAstralCharactersTwice) {
  struct Case {
    std::string text;
    std::size_t units;
  };
  // Units are not characters: the thumbs up with its skin tone is one character but two code
  // points of two units each, so 4.
  const Case cases[] = {
      {"", 0}, {"abc", 3}, {"ที่", 3}, {"中文字", 3}, {"e\xCC\x81", 2}, {"\xF0\x9F\x90\xB1", 2},  // a cat face
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8::Utf16Length(c.text), c.units) << c.text;
}

TEST(Utf8Text, StepsLandOnCharacterBoundaries) {
  // The middle character is three code points of three bytes, so it spans offsets 1 to 10 and no
  // step may stop inside. At either end of the text a step stays where it is.
  const std::string text = "aที่b";  // 1 + 9 + 1 bytes
  EXPECT_EQ(utf8::NextCharacter(text, 0), 1u);
  EXPECT_EQ(utf8::NextCharacter(text, 1), 10u);
  EXPECT_EQ(utf8::PreviousCharacter(text, 10), 1u);
  EXPECT_EQ(utf8::PreviousCharacter(text, 11), 10u);
  EXPECT_EQ(utf8::PreviousCharacter(text, 0), 0u);
  EXPECT_EQ(utf8::NextCharacter(text, 11), 11u);
}

TEST(Utf8Text, WordsEndAtSpaces) {
  const std::string text = "hello  big world";
  EXPECT_EQ(utf8::NextWord(text, 0), 5u);
  // Starting on the two spaces, the step skips them and stops at the end of "big", offset 10.
  // Backwards it stops at the start of a word instead: 16 to 11, then 7.
  EXPECT_EQ(utf8::NextWord(text, 5), 10u);
  EXPECT_EQ(utf8::PreviousWord(text, text.size()), 11u);
  EXPECT_EQ(utf8::PreviousWord(text, 11), 7u);
  EXPECT_EQ(utf8::PreviousWord(text, 3), 0u);
}

}  // namespace
}  // namespace platform
