#pragma once
// MatchScreenArt: the pictures of the in-match screens, in the game's cat theme: the
// colour icons of the two players (cat-eared pawns), the pause and legend buttons,
// the promotion chooser's four pieces, the waiting and pause cats, the coin and the
// three result banners. Each comes with the content key the match scene names it by.
#include <string>
#include <utility>
#include <vector>

#include "Picture.h"

namespace contentgen {

class MatchScreenArt {
 public:
  static std::vector<std::pair<std::string, Picture>> All();
};

}  // namespace contentgen
