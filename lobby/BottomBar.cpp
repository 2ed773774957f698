/*
 * Maps the item chosen in the bottom menu to a screen by the item's object name and switches to
 * that screen. The names in the map must match the scene's objects exactly, or the press does
 * nothing.
 */
#include "lobby/BottomBar.h"

#include <map>
#include <string>

#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ChoiceListing.h"

namespace lobby {

void BottomBar::Init() {
  if (auto* menu = Get<toolkit::ChoiceListing>("BottomBarMenu")) {
    menu->SubscribeToChangedEvent([this](platform::GameObject* item) { BottomBarPressed(item); });
  }
}

void BottomBar::BottomBarPressed(platform::GameObject* item) {
  static const std::map<std::string, std::string> kScreens = {{"HomeButton", "MainScreen"},
                                                              {"StoreButton", "StoreScreen"},
                                                              {"GalleryButton", "GalleryScreen"},
                                                              {"PlayButton", "ModeSelectionScreen"}};
  if (item == nullptr) return;
  const auto screen = kScreens.find(item->name());
  if (screen == kScreens.end()) return;
  const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
  // Pressing the button of the screen already showing is ignored, so it is not changed to itself;
  // with no current screen the change goes ahead.
  if (current != nullptr && current->gameObject().name() == screen->second) return;
  toolkit::UIScreenManager::ChangeScreen(screen->second);
}

}  // namespace lobby
