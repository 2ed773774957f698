/*
 * Parses the text into rows by key and languages by column number, then answers lookups from those
 * two maps. The header is read first because its column count limits how many cells each row
 * keeps. Parsing works on views into the text, but what the table stores is copied, so the text
 * may go away afterwards.
 */
#include "toolkit/localisation/LocalizationTable.h"

namespace toolkit {

namespace {

// Gives one cell more than there are separators, empty ones included: "a", tab, tab, "b" makes
// three cells, and an empty line makes one empty cell.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(separator, start);
    cells.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return cells;
    start = end + 1;
  }
}

// A backslash before anything but n is kept, so two backslashes and an n give one backslash and a
// line feed.
std::string Unescape(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += cell[i];
    }
  }
  return out;
}

// "loc_en" just fits with its 6 characters; a first cell such as "Key" would end the header at
// once, leaving no columns and no rows.
constexpr std::size_t kMinHeaderCell = 6;

}  // namespace

LocalizationTable LocalizationTable::Parse(std::string_view text) {
  LocalizationTable table;
  std::vector<std::string_view> lines = Split(text, '\n');
  for (auto& line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  }
  if (lines.empty()) return table;

  for (std::string_view header : Split(lines[0], '\t')) {
    if (header.size() < kMinHeaderCell) break;
    table.languageToColumn_.emplace(std::string(header), table.columnCount_);
    // Counts a repeated header too, so the columns after it keep their true positions, while the
    // name stays with its first column.
    ++table.columnCount_;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.size() <= 3 || line.substr(0, 2) == "//") continue;
    std::vector<std::string_view> cells = Split(line, '\t');
    if (cells[0].empty() || table.rows_.count(std::string(cells[0])) != 0) continue;
    const std::size_t kept = std::min(cells.size(), static_cast<std::size_t>(table.columnCount_));
    std::vector<std::string> row;
    row.reserve(kept);
    for (std::size_t c = 0; c < kept; ++c) row.push_back(c == 0 ? std::string(cells[c]) : Unescape(cells[c]));
    if (row.empty()) continue;  // no header: nothing to key on
    table.rows_.emplace(row[0], std::move(row));
  }
  return table;
}

std::optional<int> LocalizationTable::ColumnOf(std::string_view header) const {
  auto found = languageToColumn_.find(header);
  if (found == languageToColumn_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> LocalizationTable::Cell(const std::string& key, int column) const {
  auto found = rows_.find(key);
  if (found == rows_.end() || column < 0 || static_cast<std::size_t>(column) >= found->second.size()) {
    return std::nullopt;
  }
  return found->second[static_cast<std::size_t>(column)];
}

}  // namespace toolkit
