#pragma once
// GalleryScreen: the way into the two collections, "ViewSkins" and "ViewBoards".
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class GalleryScreen : public toolkit::UIScreen {
 public:
  void Init() override;
};

}  // namespace lobby
