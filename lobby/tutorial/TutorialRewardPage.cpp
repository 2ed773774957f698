/*
 * Adds only the back button to the common screen set-up.
 */
#include "lobby/tutorial/TutorialRewardPage.h"

#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void TutorialRewardPage::Init() {
  UIScreen::Init();
  BindButton("Btn Back", [] { toolkit::UIScreenManager::PopScreen(); });
}

}  // namespace lobby
