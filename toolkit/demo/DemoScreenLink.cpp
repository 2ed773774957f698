/*
 * Hooks the screen change to the button on its own object; the name is copied at creation, so
 * later changes to Screen have no effect.
 */
#include "toolkit/demo/DemoScreenLink.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "toolkit/screens/UIScreenManager.h"

namespace toolkit {

void DemoScreenLink::OnCreate() {
  auto* button = gameObject().GetComponent<platform::Button>();
  if (button == nullptr) return;
  button->onClick.AddListener([screen = Screen] { UIScreenManager::ChangeScreen(screen); });
}

}  // namespace toolkit
