#include "toolkit/demo/MailScreenTest.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/AnimatedGridLayout.h"

namespace toolkit {

void MailScreenTest::Init() {
  if (auto* grid = Get<AnimatedGridLayout>("Content")) grid->LIST_HideAll();
  BindButton("btn_NewMessage", [this] { NewMessage(); });
  BindButton("btn_DeleteMessage", [this] { DeleteMessage(); });
  BindButton("btn_Close", [] { UIScreenManager::ChangeScreen("MainMenuTest"); });
}

void MailScreenTest::NewMessage() {
  auto* grid = Get<AnimatedGridLayout>("Content");
  platform::GameObject* item = grid != nullptr ? grid->LIST_GetUnusedFromPool() : nullptr;
  if (item == nullptr || item->transform().childCount() == 0) return;
  auto* label = item->transform().GetChild(0).gameObject().GetComponent<platform::Label>();
  if (label == nullptr) return;
  // Appended rather than "A" + to_string(): g++ 12 warns falsely (-Wrestrict) on that in Release.
  std::string text = "A";
  text += std::to_string(counter_++);
  label->SetText(text);
}

void MailScreenTest::DeleteMessage() {
  // With fewer than two messages there is no index to delete: the layout finds no child there.
  if (auto* grid = Get<AnimatedGridLayout>("Content")) grid->LIST_Remove(grid->LIST_ActiveChildCount() - 2, true, kDeleteSeconds);
}

}  // namespace toolkit
