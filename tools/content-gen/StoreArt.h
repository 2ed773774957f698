#pragma once
// StoreArt: the gallery's and the store's marks, drawn in the cat theme: the padlock
// on an item that is offered but not owned, the "OWNED" ribbon, the "SALE" tag and
// the highlight around a selected option. Each comes with the content key the scene
// names it by.
#include <string>
#include <utility>
#include <vector>

#include "Picture.h"

namespace contentgen {

class StoreArt {
 public:
  static std::vector<std::pair<std::string, Picture>> All();
  // The featured tile of a bundle: the board's colours on the left, the set's on the
  // right, with the names of both.
  static Picture BundleTile(const std::string& board, Rgba boardLight, Rgba boardDark, const std::string& set,
                            Rgba setWhite, Rgba setBlack);
};

}  // namespace contentgen
