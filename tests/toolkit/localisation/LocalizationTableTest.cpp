/*
 * Covers the tab-separated text table and the font packs, first with short texts made in the tests
 * and then with the game's own files. The parser tests fix which rows and cells survive and how a
 * missing cell differs from an empty one. The tests on game files repeat the parser's skipping
 * rules by hand and compare the outcome, so a change to those rules has to be made in both places.
 */
#include "toolkit/localisation/LocalizationTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "toolkit/localisation/LanguageFontPack.h"
#include "toolkit/localisation/Loc_Languages.h"

namespace toolkit {
namespace {

TEST(LocalizationTableTest, TheHeaderStopsAtTheFirstShortCell) {
  // The one-character cell "x" ends the header, so loc_extra is no column even though its name is
  // long enough. Five columns remain, with indices 0 to 4, and the row's "D" and "E" are not kept.
  const auto table =
      LocalizationTable::Parse("keyname\tloc_en\tloc_cn\tloc_tw\tloc_th\tx\tloc_extra\nHELLO\tHello\tA\tB\tC\tD\tE\n");
  EXPECT_EQ(table.columnCount(), 5);
  EXPECT_EQ(table.ColumnOf("loc_th"), 4);
  EXPECT_EQ(table.ColumnOf("loc_extra"), std::nullopt);
  EXPECT_EQ(table.Cell("HELLO", 4), "C");
  EXPECT_EQ(table.Cell("HELLO", 5), std::nullopt);  // cells past the header are dropped
}

TEST(LocalizationTableTest, RowsThatAreSkipped) {
  // Four of the six rows below the header are dropped: the comment, the short line "abc", the row
  // with an empty key and the second TWICE. The first of two equal keys wins.
  const auto table = LocalizationTable::Parse(
      "keyname\tloc_en\tloc_cn\n"
      "// a comment\tnot\tread\n"
      "abc\n"
      "\tno key\there\n"
      "TWICE\tfirst\t1\n"
      "TWICE\tsecond\t2\n"
      "LAST\tend\tfin");
  EXPECT_EQ(table.size(), 2u);
  EXPECT_FALSE(table.Contains("// a comment"));
  EXPECT_FALSE(table.Contains("abc"));
  EXPECT_EQ(table.Cell("TWICE", 1), "first");
  EXPECT_EQ(table.Cell("LAST", 2), "fin");  // no line feed after the last row
}

TEST(LocalizationTableTest, BackslashNBecomesALineFeedOutsideTheKey) {
  // The doubled backslashes are C++ escapes, so the parser sees a backslash and an "n". It turns
  // that pair into a line feed in the cell but not in the key, and leaves the other backslash
  // pairs as they are.
  const auto table = LocalizationTable::Parse("keyname\tloc_en\nTWO\\nLINES\tone\\ntwo \\t \\\\x\n");
  EXPECT_EQ(table.Cell("TWO\\nLINES", 1), "one\ntwo \\t \\\\x");
}

TEST(LocalizationTableTest, CrlfLinesAndShortRowsReadSafely) {
  const auto table = LocalizationTable::Parse(
      "keyname\tloc_en\tloc_cn\tloc_tw\tloc_th\r\n"
      "PLAY\tPlay\t开始\t開始\tเล่น\r\n"
      "SHORT\tOnly English\r\n");
  EXPECT_EQ(table.ColumnOf("loc_th"), 4);  // the last header cell has no "\r"
  EXPECT_EQ(table.Cell("PLAY", 4), "เล่น");
  EXPECT_EQ(table.Cell("SHORT", 1), "Only English");
  EXPECT_EQ(table.Cell("SHORT", 2), std::nullopt);
  EXPECT_EQ(table.Cell("SHORT", 4), std::nullopt);
}

// Reads below CHESS_SOURCE_DIR, or below the working directory when that variable is unset. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadContent(const std::string& path) {
  std::ifstream in(std::string(std::getenv("CHESS_SOURCE_DIR") ? std::getenv("CHESS_SOURCE_DIR") : ".") +
                   "/content/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LocalizationTableTest, TheGamesTableHasEveryTextInAllFourLanguages) {
  const std::string text = ReadContent("localisation/localization.tsv");
  ASSERT_FALSE(text.empty());
  const auto table = LocalizationTable::Parse(text);
  for (auto name : kLanguageNames) EXPECT_TRUE(table.ColumnOf(name).has_value()) << name;
  EXPECT_GT(table.size(), 50u);
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  int rows = 0;
  while (std::getline(lines, line)) {
    // Must match the parser's own rule for skipped lines, or the row count below would differ from
    // the table's size.
    if (line.size() <= 3 || line.rfind("//", 0) == 0) continue;
    const std::string key = line.substr(0, line.find('\t'));
    for (auto name : kLanguageNames) {
      const auto cell = table.Cell(key, *table.ColumnOf(name));
      ASSERT_TRUE(cell.has_value()) << key << " " << name;
      EXPECT_FALSE(cell->empty()) << key << " " << name;
    }
    ++rows;
  }
  // The parser keeps one entry per key, so a repeated key makes the count too high: 60 rows with
  // one key listed twice give a size of 59.
  EXPECT_EQ(static_cast<std::size_t>(rows), table.size()) << "a key is listed twice";
}

TEST(LocalizationTableTest, TheGamesFontPacksNameAFamilyForEveryCategory) {
  for (auto name : kLanguageNames) {
    LanguageFontPack pack;
    ASSERT_TRUE(LanguageFontPack::Parse(ReadContent("localisation/fonts_" + std::string(name) + ".json"), pack))
        << name;
    // Indices 0 to 7 are the named categories, ending with CorvelOutline. The slots after them are
    // BLANK and need no font.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(pack.Fonts[static_cast<std::size_t>(i)].Font.empty()) << name << " " << i;
  }
}

TEST(LocalizationTableTest, FontPacksRefuseWhatTheyCannotHold) {
  LanguageFontPack pack;
  EXPECT_FALSE(LanguageFontPack::Parse("[]", pack));
  EXPECT_FALSE(LanguageFontPack::Parse(R"({"Fonts": [{"Font": 3}]})", pack));
  std::string many = R"({"Fonts": [)";
  // Sixteen entries are one too many, as the last slot is index 14. The entries are empty objects,
  // so their number is what gets refused.
  for (int i = 0; i < 16; ++i) many += std::string(i ? "," : "") + "{}";
  EXPECT_FALSE(LanguageFontPack::Parse(many + "]}", pack));
  ASSERT_TRUE(LanguageFontPack::Parse(R"({"Fonts": [{"Font": "Noto Sans"}]})", pack));
  pack.RefreshFonts = true;
  // Names are given by position, so the entry parsed without a name gets one too. The call also
  // clears RefreshFonts.
  pack.NameEntries();
  EXPECT_EQ(pack.Fonts[0].Name, "primary_no_outline");
  EXPECT_EQ(pack.Fonts[7].Name, "CorvelOutline");
  EXPECT_EQ(pack.Fonts[8].Name, "BLANK");
  EXPECT_EQ(pack.Fonts[14].Name, "BLANK");
  EXPECT_FALSE(pack.RefreshFonts);
}

}  // namespace
}  // namespace toolkit
