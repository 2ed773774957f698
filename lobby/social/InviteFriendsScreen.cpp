/*
 * Fills a list with sample names, gives each a random online state and lets online entries be
 * toggled by a click. Init sets the starting look and binds the clicks; Pressed then works out the
 * entry from the event system's selection. No state is kept in the class: which children are
 * active is the state.
 */
#include "lobby/social/InviteFriendsScreen.h"

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

namespace {
void ShowChild(platform::GameObject& entry, const char* child, bool active) {
  if (platform::GameObject* object = toolkit::ChildDict::FindChild(entry, child)) object->SetActive(active);
}
}  // namespace

void InviteFriendsScreen::Init() {
  BindButton("CloseButton", [] { toolkit::UIScreenManager::PopScreen(); });
  platform::GameObject* list = Get("FriendList");
  if (list == nullptr) return;
  EnsureCollectionMatches(list->transform(), static_cast<int>(kSampleNames.size()));
  // Bounded by both counts, so a list with fewer children than names fills only those it has.
  for (std::size_t i = 0; i < kSampleNames.size() && i < list->transform().childCount(); ++i) {
    platform::GameObject& entry = list->transform().GetChild(i).gameObject();
    if (auto* name = FindChild<platform::Label>(entry, "PlayerName")) name->SetText(kSampleNames[i]);
    // A draw above 0.5 means online, so about half the entries are; 0.7 shows "Btn Add", 0.3 shows
    // the offline mark.
    const bool online = runtime().random().Range(0.0f, 1.0f) > 0.5f;
    ShowChild(entry, "OnlineStatus", online);
    ShowChild(entry, "Btn Add", online);
    ShowChild(entry, "OfflineStatus", !online);
    ShowChild(entry, "InviteStatus", false);
    ShowChild(entry, "Btn Cancel", false);
    if (!online) continue;
    // The whole entry is the click target, so it gets a button component unless it already has
    // one.
    if (entry.GetComponent<platform::Button>() == nullptr) entry.AddComponent<platform::Button>();
    BindButton(&entry, [this] { Pressed(); });
  }
}

void InviteFriendsScreen::Pressed() {
  platform::GameObject* selected = platform::EventSystem::Of(runtime()).currentSelectedGameObject();
  if (selected == nullptr) return;
  platform::GameObject* add = FindChild(*selected, "Btn Add");
  platform::GameObject* invited = FindChild(*selected, "InviteStatus");
  platform::GameObject* cancel = FindChild(*selected, "Btn Cancel");
  // A selection lacking one of the three children is not a complete entry and is left alone.
  if (add == nullptr || invited == nullptr || cancel == nullptr) return;
  // The add button's state is read before it changes: if active, the click hides it and shows the
  // invite mark and cancel button; the next click reverses all three.
  const bool inviting = add->activeSelf();
  add->SetActive(!inviting);
  invited->SetActive(inviting);
  cancel->SetActive(inviting);
}

}  // namespace lobby
