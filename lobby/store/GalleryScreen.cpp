/*
 * Each button's handler plays its press animation, then pushes its collection screen by name. The
 * captured pointers refer to string literals, so they outlive the loop.
 */
#include "lobby/store/GalleryScreen.h"

#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void GalleryScreen::Init() {
  for (const auto& [button, screen] : {std::pair{"ViewSkins", "SkinCollectionScreen"},
                                       std::pair{"ViewBoards", "BoardCollectionScreen"}}) {
    BindButton(button, [this, button, screen] {
      AnimateButtonDefault(button, 0.975f, 0.2f, 0.2f);
      toolkit::UIScreenManager::PushScreen(screen);
    });
  }
}

}  // namespace lobby
