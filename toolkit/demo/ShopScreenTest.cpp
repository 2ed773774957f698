/*
 * Numbers the children of "Content" by position and makes each one's button log its parent's name.
 * Without "Content" only the close button is bound.
 */
#include "toolkit/demo/ShopScreenTest.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreenManager.h"

namespace toolkit {

void ShopScreenTest::Init() {
  BindButton("btn_Close", [] { UIScreenManager::ChangeScreen("MainMenuTest"); });
  platform::GameObject* content = Get("Content");
  if (content == nullptr) return;
  platform::Transform& items = content->transform();
  for (std::size_t i = 0; i < items.childCount(); ++i) {
    platform::GameObject& item = items.GetChild(i).gameObject();
    if (auto* label = FindChild<platform::Label>(item, "LabelText")) label->SetText(std::to_string(i));
    auto* button = item.GetComponentInChildren<platform::Button>(true);
    // An item without a button still uses up its number: if item 1 has none, the next is still
    // labelled 2.
    if (button == nullptr) continue;
    platform::Transform* parent = button->transform().parent();
    // The name is copied into the callback, so a later rename does not change what is logged.
    const std::string owner = parent != nullptr ? parent->gameObject().name() : button->gameObject().name();
    BindButton(&button->gameObject(), [owner] { platform::Log::Info(owner); });
  }
}

void ShopScreenTest::ButtonPressed(const platform::Button& button) { platform::Log::Info(button.gameObject().name()); }

}  // namespace toolkit
