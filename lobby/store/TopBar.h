#pragma once
// TopBar: the coin bar. It shows the player's balance, rolling to each new value, and
// opens the coin shop. The roller counts in single precision, so the bar writes the
// exact balance itself once a roll has ended, and jumps without rolling where single
// precision cannot count one by one.
#include <cstdint>
#include <optional>

#include "model/Player.h"
#include "toolkit/ChildDict.h"
#include "toolkit/widgets/NumberRoller.h"

namespace lobby {

class TopBar : public toolkit::ChildDict {
 public:
  static constexpr float kRollSpeed = 100.0f;
  // Beyond this single precision skips whole numbers.
  static constexpr std::int64_t kExactFloatLimit = std::int64_t{1} << 24;

  void Init() override;
  void Reset() override;
  void OnUpdate() override;
  void PlayerUpdated(const model::Ref<model::Player>& player);

  // The balance shown once the roll has ended; none before the first player.
  std::optional<std::int64_t> balance() const { return balance_; }

 private:
  void OpenShop();
  toolkit::NumberRoller* Roller();

  std::optional<std::int64_t> balance_;
};

}  // namespace lobby
