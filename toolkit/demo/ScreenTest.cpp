/*
 * On creation, hides the screens already up, then pushes the menu.
 */
#include "toolkit/demo/ScreenTest.h"

#include "toolkit/screens/UIScreenManager.h"

namespace toolkit {

void ScreenTest::OnCreate() {
  UIScreenManager::HideAll();
  UIScreenManager::PushScreen("MainMenuTest");
}

}  // namespace toolkit
