#pragma once
// MenuArt: the menu scene's pictures, drawn in the game's cat theme: the logo, the
// player's avatar, the mode choice's two pictures and the bottom bar's icons. Each
// comes with the content key the scene names it by.
#include <string>
#include <utility>
#include <vector>

#include "Picture.h"

namespace contentgen {

class MenuArt {
 public:
  static std::vector<std::pair<std::string, Picture>> All();
  // A cat's face (ears, eyes, nose, whiskers) in the square of side `size` at (x, y).
  static void CatFace(Picture& picture, int x, int y, int size, Rgba fur, Rgba detail);
};

}  // namespace contentgen
