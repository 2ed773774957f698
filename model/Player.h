#pragma once
// The account as the server sends it. The client edits only playerLoginPlatforms.
// playerSecret, playerEmailAddress and playerFCMToken never reach a log line: log a
// player through LogView.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Mail.h"
#include "model/PlayerMatchStats.h"
#include "model/codec/Model.h"
#include "model/config/ConfigCurrency.h"

namespace model {

class GameConfig;

class Player : public Model {
 public:
  class LoginPlayer : public Model {
   public:
    Text lastLoginPlatform;
    MODEL_RECORD(LoginPlayer, Model, "com.orvek.tabby.game.model.Player.LoginPlayer", lastLoginPlatform)
  };

  class TimeLimitedExchange : public Model {
   public:
    std::int32_t purchased = 0;
    OptDate lastPurchase;
    MODEL_RECORD(TimeLimitedExchange, Model, "com.orvek.tabby.game.model.Player.TimeLimitedExchange", purchased,
                 lastPurchase)
  };

  Player() = default;
  // The engine's player of a local match.
  explicit Player(Text playerName);

  Text _id;
  bool playerStaff = false;
  Ref<LoginPlayer> loginPlayer;
  List<Text> playerLoginPlatforms;
  std::int32_t playerCohort = 0;
  std::int32_t playerRetentionDay = 0;
  OptDate playerCreatedDate;
  OptDate playerLastLoginDate;
  OptDate playerUpdatedDate;
  Text playerTableID;
  Text playerFCMToken;
  Text playerClientVersion;
  Text playerLanguage;
  Text playerEmailAddress;
  Text playerSecret;
  bool playerCanRename = false;
  bool playerFreeRename = false;
  bool playerDefaultName = false;
  Text playerName;
  Text playerBaseName;
  Text playerAvatar;
  Text playerFBPicture;
  List<Text> playerUnlockedAvatars;
  std::int32_t playerLocalTimeOffset = 0;
  OptDate playerLocalTimeOffsetUpdated;
  OptDate playerFirstTopupDate;
  OptDate playerLastTopupDate;
  std::int64_t playerTotalTopupUSCents = 0;
  std::int32_t playerTotalTopupCount = 0;
  std::int32_t playerAdsWatched = 0;
  bool playerShowInterstitialAds = false;
  bool playerShowBannerAds = false;
  std::int64_t playerCoins = 0;
  std::int64_t playerHighestCoins = 0;
  std::int64_t playerGems = 0;
  std::int64_t playerHighestGems = 0;
  std::int64_t playerCashGems = 0;
  std::int64_t playerExp = 0;
  std::int64_t playerExpToLevel = 0;
  std::int64_t playerLevel = 0;
  Map<std::string, Ref<Mail>> playerMails;
  Ref<PlayerMatchStats> playerMatchStats;
  List<Text> playerUnlockedBoardSkins;
  Text playerSelectedBoardSkin;
  List<Text> playerUnlockedPieceSkins;
  Text playerSelectedPieceSkin;
  Map<std::string, Ref<TimeLimitedExchange>> playerTimeLimitedExchangePurchases;
  bool playerCanClaimNewPlayerReward = false;
  std::int32_t playerNewPlayerRewardsClaimed = 0;
  OptDate playerNewPlayerRewardClaimDate;
  OptDate playerBindAccountRewardClaimDate;
  List<Text> playerFriends;
  List<Text> playerRecentOpponents;

  // loginPlayer.lastLoginPlatform; null without login data.
  Text lastLoginPlatform() const;

  // Names compare after lower-casing both.
  bool PlayerHasBoardSkin(std::string_view boardName) const;
  bool PlayerHasPieceSkin(std::string_view pieceName) const;
  // Owns every item whose name is non-empty; false when both are null or empty.
  bool IsPlayerOwnItems(const Text& boardName, const Text& pieceSkinName) const;

  // Owns what the offer gives (its board and piece-set skins); a null offer counts as
  // owned, an offer that gives neither (a coin pack) never.
  bool IsPlayerOwnItems(const ConfigCurrency::Exchange* exchange) const;

  // Whether a new-player daily reward could be claimed at serverTimeNow, from the
  // configuration's rewards and daily window.
  bool CheckCanClaimNewPlayerReward(const GameConfig& gameConfig, DateTime serverTimeNow) const;

  // The player of a compressed text; null for a null text.
  static Ref<Player> FromData(const Text& playerData);

  MODEL_RECORD(Player, Model, "com.orvek.tabby.game.model.Player", _id, playerStaff, loginPlayer,
               playerLoginPlatforms, playerCohort, playerRetentionDay, playerCreatedDate, playerLastLoginDate,
               playerUpdatedDate, playerTableID, playerFCMToken, playerClientVersion, playerLanguage,
               playerEmailAddress, playerSecret, playerCanRename, playerFreeRename, playerDefaultName, playerName,
               playerBaseName, playerAvatar, playerFBPicture, playerUnlockedAvatars, playerLocalTimeOffset,
               playerLocalTimeOffsetUpdated, playerFirstTopupDate, playerLastTopupDate, playerTotalTopupUSCents,
               playerTotalTopupCount, playerAdsWatched, playerShowInterstitialAds, playerShowBannerAds, playerCoins,
               playerHighestCoins, playerGems, playerHighestGems, playerCashGems, playerExp, playerExpToLevel,
               playerLevel, playerMails, playerMatchStats, playerUnlockedBoardSkins, playerSelectedBoardSkin,
               playerUnlockedPieceSkins, playerSelectedPieceSkin, playerTimeLimitedExchangePurchases,
               playerCanClaimNewPlayerReward, playerNewPlayerRewardsClaimed, playerNewPlayerRewardClaimDate,
               playerBindAccountRewardClaimDate, playerFriends, playerRecentOpponents)
};

}  // namespace model
