#pragma once
// LocalizationTable: the tab-separated table of texts.
//   line 0      header: cells read from the left until one shorter than 6 characters;
//               cell 0 names the key column, the others the languages ("loc_en", ...)
//   other lines rows: skipped when 3 characters or shorter, when they begin with "//",
//               or when their key is empty; the first row of a key wins
//   cells       "\n" (backslash, n) becomes a line feed, except in the key
// Lines end with a line feed; a carriage return before it is dropped, so a table
// saved with CRLF ends reads the same. A row shorter than the header keeps only the
// cells it has: the missing ones read as absent, never past the row's end.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace toolkit {

class LocalizationTable {
 public:
  static LocalizationTable Parse(std::string_view text);

  bool headerRead() const { return columnCount_ > 0; }
  int columnCount() const { return columnCount_; }
  // The column headed `header`, or none.
  std::optional<int> ColumnOf(std::string_view header) const;
  bool Contains(const std::string& key) const { return rows_.count(key) != 0; }
  // The cell of `key` in `column`; none when the key is missing or its row has no such cell.
  std::optional<std::string> Cell(const std::string& key, int column) const;
  std::size_t size() const { return rows_.size(); }

  const std::map<std::string, int, std::less<>>& LanguageToColumn() const { return languageToColumn_; }

 private:
  int columnCount_ = 0;
  std::map<std::string, int, std::less<>> languageToColumn_;
  std::unordered_map<std::string, std::vector<std::string>> rows_;
};

}  // namespace toolkit
