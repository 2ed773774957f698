/*
 * Lets the player choose between two accounts and hands the choice to AccountBindingScreen. SetUp
 * stores the other player, fills the title, the vendor marks and both columns, and then pushes the
 * screen. The two account buttons lead to BindAccount, which reads the stored player again and
 * calls BindLogin or Login on the binding screen.
 */
#include "lobby/account/AccountConflictScreen.h"

#include <algorithm>
#include <cctype>

#include "lobby/account/AccountBindingScreen.h"
#include "lobby/account/PlayerPlatforms.h"
#include "net/GameClientModel.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {
namespace {

template <class T>
std::string CountOf(const model::List<T>& list) {
  return std::to_string(list ? list->size() : 0);
}

}  // namespace

void AccountConflictScreen::Init() {
  BindButton("CloseButton", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("CurrentAccount", [this] { BindAccount(true); });
  BindButton("RegisteredAccount", [this] { BindAccount(false); });
}

void AccountConflictScreen::SetUp(model::Ref<model::Player> otherPlayer, const std::string& newVendor) {
  otherPlayer_ = std::move(otherPlayer);
  std::string vendor = newVendor;
  std::transform(vendor.begin(), vendor.end(), vendor.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string title = kTitle;
  // The 3 is the length of "{0}"; replace throws if kTitle no longer holds that mark. A vendor
  // given as "FB" has become "fb" by now, and the title ends in "WITH THIS FACEBOOK ACCOUNT".
  title.replace(title.find("{0}"), 3, PlayerPlatforms::TitleOf(vendor));
  SetLabel("Title", title);
  const std::pair<const char*, const char*> marks[] = {{"FB", "fb"}, {"APPLE", "apple"}, {"EMAIL", "username"}};
  for (const auto& [mark, part] : marks) {
    if (platform::GameObject* object = Get(std::string("RegisteredAccount/RegisteredAccount/") + mark)) {
      // Marks that do not match are switched off as well, so one left on by an earlier SetUp does
      // not stay.
      object->SetActive(vendor.find(part) != std::string::npos);
    }
  }
  const net::GameClientModel* model = net::GameClientModel::Instance();
  ShowColumn("CurrentAccount", model != nullptr ? model->player() : nullptr);
  ShowColumn("RegisteredAccount", otherPlayer_);
  toolkit::UIScreenManager::PushScreen(this);
}

void AccountConflictScreen::ShowColumn(const std::string& column, const model::Ref<model::Player>& player) {
  SetLabel(column + "/USERNAME/Text", player ? player->playerName.value_or("") : std::string());
  SetLabel(column + "/AMOUNTOFRARAVUROZS/Text", std::to_string(player ? player->playerCoins : 0));
  SetLabel(column + "/NUMBEROFBOARDSKIN/Text", player ? CountOf(player->playerUnlockedBoardSkins) : "0");
  SetLabel(column + "/NUMBEROFCHESSSKIN/Text", player ? CountOf(player->playerUnlockedPieceSkins) : "0");
  SetLabel(column + "/NUMBEROFFRIENDS/Text", player ? CountOf(player->playerFriends) : "0");
}

void AccountConflictScreen::BindAccount(bool useCurrentAccount) {
  auto* binding = toolkit::UIScreenManager::Get<AccountBindingScreen>();
  if (binding == nullptr || !otherPlayer_) return;
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Ref<model::Player> current = model != nullptr ? model->player() : nullptr;
  // Equal ids mean that the login already belongs to the current player. There is no other account
  // to switch to then, so both buttons bind.
  if (useCurrentAccount || (current && otherPlayer_->_id == current->_id)) {
    binding->BindLogin(otherPlayer_);
  } else {
    binding->Login();
  }
}

}  // namespace lobby
