/*
 * Keeps the coin label in step with the player record. Updates arrive as messages, and Reset
 * applies the last known record, so the bar need not wait for the next message. PlayerUpdated
 * stores the exact balance and hands the roller a float; OnUpdate then replaces the roller's text
 * with the exact number.
 */
#include "lobby/store/TopBar.h"

#include <any>

#include "lobby/store/PurchaseCoinScreen.h"
#include "lobby/store/StoreAnalytics.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/ui/Label.h"
#include "toolkit/util/NumberText.h"

namespace lobby {

void TopBar::Init() {
  for (const char* button : {"AddButton", "CoinIcon", "BalanceAmount"}) BindButton(button, [this] { OpenShop(); });
  if (toolkit::NumberRoller* roller = Roller()) roller->SetRollSpeed(kRollSpeed);
  ReceiveMessage(net::GameClientModel::kPlayerUpdatedMessage, [this](const std::any& argument) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so a
    // message with a different argument is ignored.
    if (const auto* player = std::any_cast<model::Ref<model::Player>>(&argument)) PlayerUpdated(*player);
  });
  if (net::GameClientModel* model = net::GameClientModel::Instance()) model->AddPlayerListener(&gameObject());
}

void TopBar::Reset() {
  if (net::OuterGameOptions::Player) PlayerUpdated(net::OuterGameOptions::Player);
}

toolkit::NumberRoller* TopBar::Roller() { return Get<toolkit::NumberRoller>("BalanceAmount"); }

void TopBar::OpenShop() {
  PurchaseCoinScreen::Open();
  StoreAnalytics::Log("open_raravuroz_shop");
}

void TopBar::PlayerUpdated(const model::Ref<model::Player>& player) {
  if (!player) return;
  toolkit::NumberRoller* roller = Roller();
  if (roller == nullptr) return;
  const std::int64_t coins = player->playerCoins;
  // Both ends of the roll must lie strictly inside the limit: 500 to 900 rolls, 500 to 16777216
  // jumps. The first balance has no start value and jumps too. This has to be worked out before
  // balance_ is overwritten, since it needs the old value.
  const bool countable = balance_ && *balance_ > -kExactFloatLimit && *balance_ < kExactFloatLimit &&
                         coins > -kExactFloatLimit && coins < kExactFloatLimit;
  balance_ = coins;
  roller->SetRollSpeed(kRollSpeed);
  roller->SetValue(static_cast<float>(coins), countable);
}

void TopBar::OnUpdate() {
  toolkit::NumberRoller* roller = Roller();
  // While the roller is still moving, its own text stays; writing earlier would show the final
  // balance in the middle of the roll.
  if (!balance_ || roller == nullptr || roller->CurrentNumber != roller->DesiredNumber) return;
  const std::string exact = toolkit::NumberText::Format(*balance_, roller->NumberFormat);
  if (platform::Label* label = roller->Label.get(); label != nullptr && label->text() != exact) label->SetText(exact);
}

}  // namespace lobby
