/*
 * Shows the new player rewards as a row of day cards and sends the claim for the day that is due.
 * OnShow builds the cards from the configuration and the player's claim count, and OnHide removes
 * them. A press on the due card goes through Claim to the server; the answer comes back to
 * OnClaimNewPlayerRewards, which rebuilds the cards and shows a message. Two flags hold this
 * together: populated prevents a second set of cards, and claimPending_ a second request.
 */
#include "lobby/social/DailyLoginPopup.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "model/config/ConfigMain.h"
#include "model/config/GameConfig.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "toolkit/content/AllGallerySpriteList.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

namespace {

constexpr const char* kSuccess = "SUCCESS";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The first picture of a gallery list with that name (piece sets: in any case); null without one.
std::shared_ptr<const platform::Sprite> Thumbnail(bool board, const std::string& name) {
  const toolkit::AllGallerySpriteList* gallery = toolkit::AllGallerySpriteList::Instance();
  const auto& list = gallery == nullptr ? nullptr : board ? gallery->BoardThumbnails : gallery->SkinThumbnails;
  if (list == nullptr) return nullptr;
  // Board names have to match exactly, while piece set names match in any case. The sprite is
  // copied, so the card does not point into the gallery's list.
  for (const platform::Sprite& sprite : list->ClientAvailableSpriteList) {
    if (board ? sprite.name == name : Lower(sprite.name) == Lower(name)) return std::make_shared<platform::Sprite>(sprite);
  }
  return nullptr;
}

void SetSprite(platform::GameObject& card, const char* path, std::shared_ptr<const platform::Sprite> sprite) {
  // A null sprite is assigned too, so a reward without a thumbnail does not keep the template's
  // picture.
  if (auto* image = toolkit::ChildDict::FindChild<platform::Image>(card, path)) image->sprite = std::move(sprite);
}

void ShowChild(platform::GameObject& card, const char* path, bool active) {
  if (platform::GameObject* object = toolkit::ChildDict::FindChild(card, path)) object->SetActive(active);
}

}  // namespace

std::string DailyLoginPopup::GroupedAmount(std::int64_t amount) {
  const auto magnitude = static_cast<unsigned long long>(amount);
  // Negated as an unsigned number, because the lowest int64 value has no positive counterpart and
  // negating it as signed would overflow.
  const std::string digits = std::to_string(amount < 0 ? 0ull - magnitude : magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 has 6 left at i =
    // 1 and 3 left at i = 4, which gives "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return amount < 0 ? "-" + out : out;
}

void DailyLoginPopup::Init() {
  BindButton("Btn Close", [] { toolkit::UIScreenManager::PopScreen(); });
}

void DailyLoginPopup::OnShow() {
  toolkit::UIScreen::OnShow();
  Populate();
}

void DailyLoginPopup::OnHide() {
  toolkit::UIScreen::OnHide();
  ClearCards();
  populated = false;
}

void DailyLoginPopup::ClearCards() {
  // The cards and the pending claim end together, so a rebuilt calendar can be claimed from again.
  claimPending_ = false;
  platform::GameObject* container = Get(kCardContainer);
  if (container == nullptr) return;
  while (container->transform().childCount() > 0) {
    platform::GameObject& card = container->transform().GetChild(0).gameObject();
    // Detaching the card is what lowers childCount, so the loop ends no matter when Destroy really
    // removes the object.
    card.transform().SetParent(nullptr, false);
    runtime().Destroy(card);
  }
}

void DailyLoginPopup::Populate() {
  // Set only at the end of a complete build, so a call that stopped for lack of configuration is
  // tried again next time.
  if (populated) return;
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const auto& player = model != nullptr ? model->player() : nullptr;
  const auto& config = model != nullptr ? model->gameConfig() : nullptr;
  platform::GameObject* container = Get(kCardContainer);
  platform::GameObject* cardTemplate = Get(kCardTemplate);
  if (!config || !config->configMain || !config->configMain->configNewPlayerRewards || container == nullptr ||
      cardTemplate == nullptr) {
    platform::Log::Warning("DailyLoginPopup - no calendar to show (no configuration or no card template)");
    return;
  }
  const auto& days = *config->configMain->configNewPlayerRewards;
  // Without a player the calendar still shows, with every day unclaimed and none to claim.
  const std::int32_t claimed = player ? player->playerNewPlayerRewardsClaimed : 0;
  const bool canClaim = player && player->playerCanClaimNewPlayerReward;
  std::int32_t expected = 1;
  for (const auto& [day, rewards] : days) {
    // Only logs the gap; the days that exist still get cards. With days 1, 2 and 5, expected is 3
    // at day 5 and the log says "no day 3 to 4". This relies on the days coming in ascending
    // order.
    if (day != expected) {
      platform::Log::Warning("DailyLoginPopup - the calendar has no day " + std::to_string(expected) +
                             (day - 1 > expected ? " to " + std::to_string(day - 1) : std::string()));
    }
    expected = day + 1;
    platform::GameObject& card = runtime().Instantiate(*cardTemplate, &container->transform());
    card.SetName("Reward " + std::to_string(day));
    card.SetActive(true);
    FillCard(card, day, rewards);
    // Only the day right after the last claimed one can be claimed. With 3 claimed, days 1 to 3
    // show the claimed label, day 4 is highlighted if the player may claim, and later days show
    // just their number.
    const bool claimable = canClaim && day == claimed + 1;
    ShowChild(card, "Mask/Claimed Label", claimed >= day);
    ShowChild(card, "Mask/Day Label", claimed < day);
    if (claimed < day) {
      if (auto* text = FindChild<platform::Label>(card, "Mask/Day Label/Text")) text->SetText("DAY " + std::to_string(day));
    }
    ShowChild(card, "Claimed Highlight", claimable);
    if (auto* button = card.GetComponent<platform::Button>()) button->interactable = claimable;
    if (claimable) {
      // ClearCards can destroy the card while the handler still exists, so the handler keeps a Ref
      // and checks it at the press.
      platform::Ref<platform::GameObject> self(&card);
      BindButton(&card, [this, self] {
        if (platform::GameObject* clicked = self.get()) Claim(*clicked);
      });
    }
  }
  // Happens for instance when all 7 days of a 7-day calendar are claimed and the player may still
  // claim: day 8 has no card, so no button is active.
  if (canClaim && days.find(claimed + 1) == days.end()) {
    platform::Log::Warning("DailyLoginPopup - the calendar has no day " + std::to_string(claimed + 1) + " to claim");
  }
  populated = true;
}

void DailyLoginPopup::FillCard(platform::GameObject& card, std::int32_t day,
                               const model::List<model::Ref<model::GameCurrency>>& rewards) {
  std::set<std::string> types;
  model::Ref<model::GameCurrency> firstBoard, firstSet, firstCoins;
  // A missing list is read as an empty one; the card then shows its day without a reward panel.
  for (const auto& reward : rewards.value_or(std::vector<model::Ref<model::GameCurrency>>{})) {
    if (!reward || !reward->currencyType) continue;
    const std::string& type = *reward->currencyType;
    types.insert(type);
    if (type == "BOARD_SKIN" && !firstBoard) firstBoard = reward;
    if (type == "PIECE_SKIN" && !firstSet) firstSet = reward;
    if (type == "COINS" && !firstCoins) firstCoins = reward;
  }
  // All panels go off first, so just the one chosen below shows, whatever the template had on. A
  // board with a piece set comes first, then a set alone, a board alone, and coins only when there
  // is neither.
  for (const char* panel : {"Mask/Skin + Board Reward", "Mask/Skin Reward", "Mask/Chips Reward"}) ShowChild(card, panel, false);
  const bool boards = types.count("BOARD_SKIN") > 0;
  const bool sets = types.count("PIECE_SKIN") > 0;
  if (boards && sets) {
    ShowChild(card, "Mask/Skin + Board Reward", true);
    // Both kinds were found, so the list is known to exist. Each match overwrites the picture, so
    // with several of a kind the last one stays; the branches for a single kind take the first.
    for (const auto& reward : *rewards) {
      if (!reward || !reward->currencyType) continue;
      const std::string detail = reward->currencyTypeDetail.value_or("");
      if (*reward->currencyType == "BOARD_SKIN") SetSprite(card, "Mask/Skin + Board Reward/Board Reward", Thumbnail(true, detail));
      if (*reward->currencyType == "PIECE_SKIN") {
        SetSprite(card, "Mask/Skin + Board Reward/Skin Reward", Thumbnail(false, detail));
        // The branch for boards alone uses the same panel but does not switch this picture on.
        ShowChild(card, "Mask/Skin + Board Reward/Skin Reward", true);
      }
    }
  } else if (sets) {
    ShowChild(card, "Mask/Skin Reward", true);
    SetSprite(card, "Mask/Skin Reward", Thumbnail(false, firstSet->currencyTypeDetail.value_or("")));
  } else if (boards) {
    ShowChild(card, "Mask/Skin + Board Reward", true);
    SetSprite(card, "Mask/Skin + Board Reward/Board Reward", Thumbnail(true, firstBoard->currencyTypeDetail.value_or("")));
  } else if (firstCoins) {
    if (firstCoins->currencyAmount < 0) {
      // Not a reward: the card shows no amount rather than a debt.
      platform::Log::Error("DailyLoginPopup - day " + std::to_string(day) + " gives a negative amount of coins (" +
                           std::to_string(firstCoins->currencyAmount) + ")");
      return;
    }
    ShowChild(card, "Mask/Chips Reward", true);
    if (auto* amount = FindChild<platform::Label>(card, "Mask/Chips Reward/Price Container/Coin Amount")) {
      amount->SetText(GroupedAmount(firstCoins->currencyAmount));
    }
  }
}

void DailyLoginPopup::Claim(platform::GameObject& card) {
  if (claimPending_) return;
  net::NetworkController* network = net::NetworkController::Instance();
  // Checked before the flag is set, so a press without a connection leaves the card ready for
  // another try.
  if (network == nullptr) {
    platform::Log::Warning("DailyLoginPopup - no connection to claim the reward with");
    return;
  }
  claimPending_ = true;
  if (auto* button = card.GetComponent<platform::Button>()) button->interactable = false;
  network->_RequestClaimNewPlayerRewards();
}

void DailyLoginPopup::OnClaimNewPlayerRewards(const std::string& status) {
  // A hidden popup has already dropped its cards and its pending claim, and the next OnShow builds
  // them anew, so a late answer needs nothing here.
  if (!IsShown) return;
  // Rebuilt after a refusal too: that clears claimPending_ and gives the due day an active button
  // again.
  StartRoutine(UpdateState());
  auto* box = toolkit::UIScreenManager::TryFind<toolkit::GenericPopupScreen>();
  if (box == nullptr) return;
  box->SetUp(status == kSuccess ? std::string(kClaimed) : "The reward could not be claimed (" + status + ").");
}

platform::Routine DailyLoginPopup::UpdateState() {
  ClearCards();
  // Without this reset Populate would return at once and leave the container empty. If OnShow
  // fills it before the routine goes on, the flag is true again and no second set of cards is
  // added.
  populated = false;
  co_await platform::NextFrame{};
  Populate();
}

}  // namespace lobby
