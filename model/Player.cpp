/*
 * Answers questions about an account: which skins it owns, whether an offer is already owned and
 * whether a new-player reward is due. The ownership checks all end in HasIgnoringCase, and the
 * reward check combines the player's claim record with the game configuration and the server's
 * time.
 */
#include "model/Player.h"

#include <algorithm>
#include <cctype>

#include "model/codec/JsonUtil.h"
#include "model/config/GameConfig.h"

namespace model {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool HasIgnoringCase(const List<Text>& names, std::string_view name) {
  if (!names) return false;
  const std::string wanted = Lower(name);
  // Null entries are skipped, and the wanted name is lowered once, outside the loop.
  return std::any_of(names->begin(), names->end(), [&](const Text& entry) { return entry && Lower(*entry) == wanted; });
}

bool NonEmpty(const Text& text) { return text && !text->empty(); }

}  // namespace

// Every player built this way has the ID "BOT", whatever its name, and starts at level 1 instead
// of 0. The collections set here start empty rather than null; loginPlayer stays null, so
// lastLoginPlatform() gives null.
Player::Player(Text name)
    : _id(std::string("BOT")),
      playerCreatedDate(kZeroDate),
      playerLastLoginDate(kZeroDate),
      playerUpdatedDate(kZeroDate),
      playerCanRename(true),
      playerFreeRename(true),
      playerDefaultName(true),
      playerName(std::move(name)),
      playerUnlockedAvatars(std::vector<Text>{}),
      playerLevel(1),
      playerMails(std::map<std::string, Ref<Mail>>{}),
      playerMatchStats(std::make_shared<PlayerMatchStats>()),
      playerUnlockedBoardSkins(std::vector<Text>{}),
      playerUnlockedPieceSkins(std::vector<Text>{}),
      playerTimeLimitedExchangePurchases(std::map<std::string, Ref<TimeLimitedExchange>>{}),
      playerFriends(std::vector<Text>{}),
      playerRecentOpponents(std::vector<Text>{}) {}

Text Player::lastLoginPlatform() const { return loginPlayer ? loginPlayer->lastLoginPlatform : std::nullopt; }

bool Player::PlayerHasBoardSkin(std::string_view boardName) const {
  return HasIgnoringCase(playerUnlockedBoardSkins, boardName);
}

bool Player::PlayerHasPieceSkin(std::string_view pieceName) const {
  return HasIgnoringCase(playerUnlockedPieceSkins, pieceName);
}

bool Player::IsPlayerOwnItems(const Text& boardName, const Text& pieceSkinName) const {
  const bool board = NonEmpty(boardName);
  const bool piece = NonEmpty(pieceSkinName);
  // The dereferences rely on NonEmpty having ruled out null names.
  if (board && piece) return PlayerHasBoardSkin(*boardName) && PlayerHasPieceSkin(*pieceSkinName);
  if (board) return PlayerHasBoardSkin(*boardName);
  if (piece) return PlayerHasPieceSkin(*pieceSkinName);
  return false;
}

bool Player::IsPlayerOwnItems(const ConfigCurrency::Exchange* exchange) const {
  if (!exchange) return true;
  return IsPlayerOwnItems(exchange->GetCurrencyObtainedByType("BOARD_SKIN"),
                          exchange->GetCurrencyObtainedByType("PIECE_SKIN"));
}

bool Player::CheckCanClaimNewPlayerReward(const GameConfig& gameConfig, DateTime serverTimeNow) const {
  // The flag wins outright, before the configuration is looked at.
  if (playerCanClaimNewPlayerReward) return true;
  const auto& main = gameConfig.configMain;
  if (!main || !main->configNewPlayerRewards) return false;
  // Rewards are keyed by a count from 1: after two claims the lookup is for key 3. No entry there
  // means the rewards have run out.
  const auto day = main->configNewPlayerRewards->find(playerNewPlayerRewardsClaimed + 1);
  if (day == main->configNewPlayerRewards->end() || !day->second) return false;
  // No claim date means no earlier claim to wait out, so the daily window is not needed.
  if (!playerNewPlayerRewardClaimDate) return true;
  // Without a daily window there is no way to tell a new day: no claim.
  const auto& countdown = main->configDailyCountdown;
  if (!countdown) return false;
  // The window is the one for serverTimeNow, and the last claim must lie before it, so a claim
  // made inside the current window blocks another.
  const auto window = countdown->GetDateRange(countdown->GetRecurrence(serverTimeNow));
  return window && window->IsBeforeRange(*playerNewPlayerRewardClaimDate);
}

Ref<Player> Player::FromData(const Text& playerData) {
  if (!playerData) return nullptr;
  return JsonUtil::DecompressJson<Player>(playerData);
}

}  // namespace model
