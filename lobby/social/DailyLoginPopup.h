#pragma once
// DailyLoginPopup: the new-player calendar, one card per day of the configuration
// ("Reward " + day) under "Rewards Container/Scroll View/Viewport/Content", copied
// from "Rewards Container/Reward Template". The day after the last one claimed is the
// card to click while the player may claim. The cards exist only while the pop-up is
// shown: built when it opens, again after each claim's reply, gone when it closes.
//
// A clicked card is disabled until the claim's reply: a second click sends nothing.
// The reply's status decides the message: success, or the status that refused it.
#include <cstdint>
#include <string>

#include "model/GameCurrency.h"
#include "platform/core/Routine.h"
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class DailyLoginPopup : public toolkit::UIScreen {
 public:
  static constexpr const char* kClaimed = "You have successfully claimed your rewards!";
  static constexpr const char* kCardContainer = "Rewards Container/Scroll View/Viewport/Content";
  static constexpr const char* kCardTemplate = "Rewards Container/Reward Template";

  bool populated = false;
  // A claim was sent and its reply has not come.
  bool claimPending() const { return claimPending_; }

  void Init() override;
  // The claim's reply, after the client model took its player: nothing while hidden.
  void OnClaimNewPlayerRewards(const std::string& status);

  // An amount with group separators and no decimals: 1234567 -> "1,234,567".
  static std::string GroupedAmount(std::int64_t amount);

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void Populate();
  void ClearCards();
  platform::Routine UpdateState();
  void FillCard(platform::GameObject& card, std::int32_t day, const model::List<model::Ref<model::GameCurrency>>& rewards);
  void Claim(platform::GameObject& card);

  bool claimPending_ = false;
};

}  // namespace lobby
