#pragma once
// CaretMap: where a caret stands, and which boundary a pointer picks, in a label's
// shown text as its text back end laid it out (the CaretStops). Every character
// boundary (Utf8Text's characters) gets a place: a cluster's stop where one starts
// there, else spread evenly across the cluster it falls in (a ligature, or a Thai
// vowel HarfBuzz shaped together with its consonant). Label units, y up.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextRenderer.h"

namespace platform {

class CaretMap {
 public:
  CaretMap() = default;
  // `text`: the label's shown text (valid UTF-8) the stops were laid out from.
  CaretMap(const std::vector<CaretStop>& stops, std::string_view text);

  bool empty() const { return boundaries_.empty(); }
  // The caret before byte `offset`; at a line break, the start of the next line.
  CaretStop At(std::size_t offset) const;
  // The boundary nearest to `point`: on the line at its height (else the nearest
  // line), the closest along it.
  std::size_t Nearest(Vector2 point) const;
  // What a selection between two boundaries covers: one rectangle per line.
  std::vector<Rect> Span(std::size_t from, std::size_t to) const;

 private:
  std::vector<CaretStop> boundaries_;  // by offset; a break's offset twice (line end, next start)
};

}  // namespace platform
