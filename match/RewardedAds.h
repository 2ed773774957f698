#pragma once
// The game's one entry to rewarded ads, as the match scene sees it: the lobby's ad
// manager installs itself here, below the layers that call it. onCompleted runs on
// the main thread when the player has earned the reward; onError gets a text.
#include <functional>
#include <string>

namespace match {

class RewardedAds {
 public:
  using Completed = std::function<void()>;
  using Error = std::function<void(const std::string& text)>;

  virtual ~RewardedAds() = default;
  virtual void ShowRewardedAds(Completed onCompleted, Error onError) = 0;

  // Null while no ad manager lives.
  static RewardedAds* Instance() { return instance_; }
  static void SetInstance(RewardedAds* ads) { instance_ = ads; }

 private:
  static inline RewardedAds* instance_ = nullptr;
};

}  // namespace match
