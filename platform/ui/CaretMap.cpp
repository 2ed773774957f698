/*
 * Expands the cluster stops into a list of character boundaries once, then answers the queries
 * from that list. At uses a binary search, so the stops must arrive in ascending offset order;
 * Nearest and Span scan the whole list.
 */
#include "platform/ui/CaretMap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/ui/Utf8Text.h"

namespace platform {

CaretMap::CaretMap(const std::vector<CaretStop>& stops, std::string_view text) {
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const CaretStop& stop = stops[i];
    boundaries_.push_back(stop);
    // The last stop of a line has no neighbour on that line to spread characters towards.
    if (i + 1 == stops.size() || stops[i + 1].line != stop.line) continue;
    const CaretStop& next = stops[i + 1];
    const std::size_t end = std::min(next.offset, text.size());
    if (stop.offset >= end) continue;
    const std::string_view cluster = text.substr(stop.offset, end - stop.offset);
    const auto count = static_cast<float>(utf8::CharacterCount(cluster));
    int k = 0;
    for (std::size_t at = utf8::NextCharacter(cluster, 0); at < cluster.size(); at = utf8::NextCharacter(cluster, at)) {
      CaretStop inside = stop;
      inside.offset = stop.offset + at;
      // A three-character cluster from x = 10 to x = 40 gets inner boundaries at 20 and 30.
      inside.x = stop.x + (next.x - stop.x) * static_cast<float>(++k) / count;
      boundaries_.push_back(inside);
    }
  }
}

CaretStop CaretMap::At(std::size_t offset) const {
  if (boundaries_.empty()) return {};
  // Stepping back from the first greater offset lands on the last stop at or before `offset`,
  // which for a doubled offset is the later line's.
  const auto after = std::upper_bound(boundaries_.begin(), boundaries_.end(), offset,
                                      [](std::size_t value, const CaretStop& b) { return value < b.offset; });
  return after == boundaries_.begin() ? boundaries_.front() : *std::prev(after);
}

std::size_t CaretMap::Nearest(Vector2 point) const {
  if (boundaries_.empty()) return 0;
  const auto away = [&](const CaretStop& b) {
    const float vertical = point.y < b.bottom ? b.bottom - point.y : (point.y > b.top ? point.y - b.top : 0.0f);
    // Pairs compare height first, so horizontal distance decides only between equally near lines.
    return std::pair{vertical, std::abs(point.x - b.x)};
  };
  const CaretStop* best = &boundaries_.front();
  for (const CaretStop& b : boundaries_) {
    if (away(b) < away(*best)) best = &b;
  }
  return best->offset;
}

std::vector<Rect> CaretMap::Span(std::size_t from, std::size_t to) const {
  if (to < from) std::swap(from, to);
  std::map<int, Rect> lines;
  for (const CaretStop& b : boundaries_) {
    if (b.offset < from || b.offset > to) continue;
    auto [it, fresh] = lines.try_emplace(b.line, Rect{b.x, b.bottom, 0.0f, b.top - b.bottom});
    Rect& r = it->second;
    if (fresh) continue;
    const float x0 = std::min(r.x, b.x), x1 = std::max(r.x + r.width, b.x);
    r.x = x0;
    r.width = x1 - x0;
  }
  std::vector<Rect> out;
  for (const auto& [line, rect] : lines) {
    // Drops lines touched at a single boundary, such as the next line's start after a selected
    // break.
    if (rect.width > 0.0f) out.push_back(rect);
  }
  return out;
}

}  // namespace platform
