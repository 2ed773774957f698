#pragma once
// PurchaseArt: the pictures of the coin bar and the coin shop: a coin, a pile of coins
// for the coin packs and a screen with a play sign for the watch-an-ad offer. Each
// comes with the content key the scene names it by.
#include <string>
#include <utility>
#include <vector>

#include "Picture.h"

namespace contentgen {

class PurchaseArt {
 public:
  static std::vector<std::pair<std::string, Picture>> All();
};

}  // namespace contentgen
