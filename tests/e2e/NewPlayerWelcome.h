#pragma once
// A player who can claim a new-player reward meets the calendar, with the promotion
// pushed over it, each time the menu's content has loaded for them. A player closes
// both to reach the menu below; every test driver of the game, with a window or
// without, closes them the same way: by their close buttons, top first.
#include <functional>
#include <string>

#include "toolkit/content/AllGallerySpriteList.h"
#include "toolkit/screens/UIScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace e2e {

// The screen on top, its transition over, is `name`.
inline bool ScreenSettled(const std::string& name) {
  const toolkit::UIScreen* top = toolkit::UIScreenManager::CurrentScreen();
  return top != nullptr && top->gameObject().name() == name && !top->IsAnimating;
}

// `click` taps the button at a scene path (false when it cannot), `runUntil` steps
// the game until its condition holds (false when out of time). Waits until the menu's
// content has loaded for the logged-in player, then closes the promotion and the
// calendar if they opened; true when the screen `below` is on top.
inline bool CloseNewPlayerWelcome(const std::function<bool(const std::string&)>& click,
                                  const std::function<bool(const std::function<bool()>&)>& runUntil,
                                  const std::string& below = "MainScreen") {
  const bool loaded = runUntil([] {
    const toolkit::AllGallerySpriteList* gallery = toolkit::AllGallerySpriteList::Instance();
    const toolkit::UIScreen* top = toolkit::UIScreenManager::CurrentScreen();
    return gallery != nullptr && gallery->FullyLoaded && top != nullptr && !top->IsAnimating;
  });
  if (!loaded) return false;
  for (const char* screen : {"PromoPopUp", "DailyLoginPopup"}) {
    const toolkit::UIScreen* top = toolkit::UIScreenManager::CurrentScreen();
    if (top == nullptr || top->gameObject().name() != screen) continue;
    if (!runUntil([&] { return ScreenSettled(screen); })) return false;
    if (!click("Canvas/" + std::string(screen) + "/Btn Close")) return false;
    // Gone from sight: while it fades out it still takes the taps meant for what is below.
    if (!runUntil([&] { return !top->gameObject().activeInHierarchy(); })) return false;
  }
  return runUntil([&] { return ScreenSettled(below); });
}

}  // namespace e2e
