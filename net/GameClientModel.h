#pragma once
// GameClientModel: the client's copy of the server's state, one component kept
// across scene loads and reached through Instance(): the logged-in player, the game
// configuration, the current table and match, the store's exchanges, the cached
// friends and opponents, and the join requests the lobby leaves for the match scene.
// While a match plays, its record is written by the match session only (the same
// record; match/MatchSession.h), which also queues the match's replies. It owns the scheme
// of login keys in the device storage (LoginKeys). Main thread only.
//
// "PlayerUpdated" reaches each listener object through GameObject::SendMessage with
// the new player as its argument, a model::Ref<model::Player> in the std::any.
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/GameCurrency.h"
#include "model/Match.h"
#include "model/Player.h"
#include "model/Table.h"
#include "model/TablePlayer.h"
#include "model/config/GameConfig.h"
#include "model/request/RequestJoinFriendTable.h"
#include "model/request/RequestJoinTable.h"
#include "model/response/OtherPlayer.h"
#include "model/response/ResponseAddFriend.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseExchangeCurrency.h"
#include "model/response/ResponseGetFriends.h"
#include "model/response/ResponseGetRecentOpponents.h"
#include "model/response/ResponseJoinTable.h"
#include "model/response/ResponseLeaveTable.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "model/response/ResponsePlayerCurrencyExchanges.h"
#include "net/LoginKeys.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Status.h"

namespace net {

class GameClientModel : public platform::Component {
 public:
  using PlayerExchange = model::ResponsePlayerCurrencyExchanges::PlayerExchange;
  using PlayerExchangeList = std::vector<model::Ref<PlayerExchange>>;
  using OtherPlayerList = std::vector<model::Ref<model::OtherPlayer>>;

  // Kept for their names; nothing reads them.
  static constexpr std::string_view LoginUserIdKey = "player.login.uid";
  static constexpr std::string_view LoginTokenKey = "player.login.token";
  static constexpr std::string_view LoginVendorKey = LoginKeys::kLoginVendorKey;

  static constexpr const char* kPlayerUpdatedMessage = "PlayerUpdated";
  // Set when a login reply carries a text that does not decode.
  static constexpr const char* kBadLoginData = "ERR_INVALID_LOGIN_DATA";

  // The live model; null before the first one is created and after it is destroyed.
  static GameClientModel* Instance();

  // Refresh period of the store's exchanges, in seconds of real time; a scene setting.
  float SHOP_REFRESH_TIME = 60.0f;

  // --- hooks ---
  void OnCreate() override;
  void OnUpdate() override;  // the exchange refresh
  void OnDestroy() override;

  // --- state, written only by the operations below ---
  const model::Ref<model::GameConfig>& gameConfig() const { return gameConfig_; }
  const model::Ref<model::Player>& player() const { return player_; }
  const model::Ref<model::Table>& table() const { return table_; }
  const model::Ref<model::Match>& match() const { return match_; }
  const model::Ref<model::RequestJoinFriendTable>& cachedRequestJoinFriendTable() const {
    return cachedRequestJoinFriendTable_;
  }
  const model::Ref<model::RequestJoinTable>& cachedRequestJoinTable() const { return cachedRequestJoinTable_; }
  const model::Text& cachedInviteFriendID() const { return cachedInviteFriendID_; }
  const PlayerExchangeList& playerExchanges() const { return playerExchanges_; }
  const PlayerExchangeList& playerExchangesOnCooldown() const { return playerExchangesOnCooldown_; }
  // Real seconds since start of the last exchange request or reply.
  double currencyExchangeLastUpdate() const { return currencyExchangeLastUpdate_; }
  const model::Ref<model::ResponseExchangeCurrency>& lastExchangeCurrency() const { return lastExchangeCurrency_; }
  const OtherPlayerList& cachedFriends() const { return cachedFriends_; }
  const OtherPlayerList& cachedOpponents() const { return cachedOpponents_; }

  // What sends the exchange request (the network controller's operation); the refresh
  // sends nothing while none is set.
  void SetCurrencyExchangeRequest(std::function<void()> request) { requestCurrencyExchanges_ = std::move(request); }

  // --- "PlayerUpdated" ---
  // A non-null object is appended (twice added, twice told); remove takes the first entry.
  void AddPlayerListener(platform::GameObject* gObj);
  void RemovePlayerListener(platform::GameObject* gObj);
  std::size_t PlayerListenerCount() const { return OnPlayerUpdated.size(); }
  // Replaces the player and tells every live listener; a null player changes nothing.
  void UpdatePlayer(model::Ref<model::Player> updatePlayer);

  // --- updates from replies ---
  // Configuration, player, running table and match, then the saved login vendor. A
  // text that is present but does not decode fails the whole update: nothing of the
  // reply is applied.
  platform::Status UpdateWithResponseLogin(const model::ResponseLogin& responseLogin);
  void UpdateWithResponseJoinTable(const model::ResponseJoinTable& r);
  void UpdateWithResponseLeaveTable(const model::ResponseLeaveTable& r);
  void UpdateWithResponseMatchAction(const model::Ref<model::ResponseMatchAction>& r);
  void UpdateWithResponseMatchEnd(const model::ResponseMatchEnd& r);
  void UpdateWithResponseBotMatchEnd(const model::ResponseBotMatchEnd& r);
  void UpdateWithResponsePlayerCurrencyExchange(const model::ResponsePlayerCurrencyExchanges& r);
  void UpdateWithResponseExchangeCurrency(const model::Ref<model::ResponseExchangeCurrency>& r);
  // A failed reply keeps the list held; a missing list reads as empty.
  void UpdateWithResponseGetFriends(const model::ResponseGetFriends& r);
  void UpdateWithResponseGetRecentOpponents(const model::ResponseGetRecentOpponents& r);
  void UpdateWithResponseAddFriend(const model::ResponseAddFriend& r);
  void UpdateLocalAIMatchData(model::Ref<model::Table> table, model::Ref<model::Match> match);

  // --- join requests left by the lobby for the match scene ---
  void SetCachedRequestJoinTable(model::Ref<model::RequestJoinTable> request, model::Text inviteFriendID);
  void SetCachedRequestJoinFriendTable(model::Ref<model::RequestJoinFriendTable> request);
  // The three cached values to null.
  void ClearCachedRequestJoinTable();
  // The same, and table and match to null.
  void ClearCachedMatchData();

  // --- identity and seats ---
  // The own player's id; nullopt without a player.
  model::Text GetMyPlayerID() const;
  // The own seat in the match held, else in the table held; -1 without either, or
  // when the own id has no seat there.
  std::int32_t GetMyServerSeat() const;
  model::Ref<model::TablePlayer> GetTablePlayerMyself() const;
  model::Ref<model::MatchPlayer> GetMatchPlayerMyself() const;
  model::Ref<model::TablePlayer> GetTablePlayerOpponent() const;
  model::Ref<model::MatchPlayer> GetMatchPlayerOpponent() const;
  bool IsMatchStarted() const { return match_ != nullptr; }
  // The responseSequence of the last action of the match; -1 without one.
  std::int32_t GetCurrentMatchActionSequence() const;

  // --- store exchanges ---
  // Entries whose exchange lists exactly `category`, in order.
  PlayerExchangeList GetExchangesByCategory(std::string_view category) const;
  PlayerExchangeList GetBoardExchanges() const { return GetExchangesByCategory("board_skin"); }
  PlayerExchangeList GetPieceExchanges() const { return GetExchangesByCategory("piece_skin"); }
  PlayerExchangeList GetBundleExchanges() const { return GetExchangesByCategory("bundle"); }
  PlayerExchangeList GetFeaturedExchanges() const { return GetExchangesByCategory("featured"); }
  // The detail of every currency obtained by every exchange of the category, in order,
  // repeats and nulls kept.
  std::vector<model::Text> GetListOfAvailableItems(std::string_view category) const;

  // --- results of the last exchange ---
  std::vector<model::Ref<model::GameCurrency>> GetLastExchangeObtainedCurrencies() const;
  void ClearLastExchangeObtainedCurrencies() { lastExchangeCurrency_.reset(); }
  // Hands out the obtained currencies one per call, oldest first; then null once,
  // forgetting the exchange.
  model::Ref<model::GameCurrency> GetAndRemoveObtainedCurrency();

  // --- piece-set names ---
  // The server's spelling of a piece set named in any case; "Persian" when unknown.
  std::string GetChessPieceName(std::string_view clientPieceName) const;
  std::vector<std::string> GetClientPieceNames() const;
  std::vector<std::string> GetServerPieceNames() const;

  // --- thumbnails (the account binding's reward display) ---
  // A picture of one of the gallery's thumbnail lists: its name there ("Persian") and
  // the content key a screen shows it by ("skin_Persian").
  struct Thumbnail {
    std::string name;
    std::string key;
  };
  enum class ThumbnailList { PieceSets, Boards };
  using ThumbnailSource = std::function<std::vector<Thumbnail>(ThumbnailList)>;
  // Installed by the lobby over its gallery; without one there are no thumbnails.
  static void SetThumbnailSource(ThumbnailSource source);
  // A piece-set reward's thumbnail, a board reward's, else none.
  std::optional<std::string> GetRewardThumbnail(const model::GameCurrency& reward) const;
  // The first piece-set thumbnail named as the reward's detail, both lower-cased.
  std::optional<std::string> GetSkinThumbnail(const model::GameCurrency& reward) const;
  // The first board thumbnail named exactly as the reward's detail.
  std::optional<std::string> GetBoardThumbnail(const model::GameCurrency& reward) const;

  // --- login keys (see LoginKeys); without device storage they read as empty and
  // store nothing, with an error line ---
  std::string GetPrefKeyByVendor(std::string_view keyType, std::string_view vendor, std::string_view type) const;
  std::string GetUserIdPrefKeyByVendor(std::string_view vendor, std::string_view type) const;
  std::string GetTokenPrefKeyByVendor(std::string_view vendor, std::string_view type) const;
  void SaveLoginData(std::string_view vendor, std::string_view userId, std::string_view token,
                     std::string_view type);
  void DeleteLoginData(std::string_view vendor, std::string_view type);
  std::string GetCurrentVendor() const;
  std::string GetUserIdByVendor(std::string_view vendor, std::string_view type) const;
  std::string GetUserTokenByVendor(std::string_view vendor, std::string_view type) const;

 private:
  // The vendor of the last login: the login platform, lower-cased.
  void SaveCurrentVendor(std::string_view lastLoginPlatform);
  // The scheme over the device storage of this run; nullopt (logged) without one.
  std::optional<LoginKeys> Keys() const;
  template <class Seat>
  model::Ref<Seat> SeatEntry(const model::Map<std::int32_t, model::Ref<Seat>>& seats, bool opponent) const;

  std::vector<platform::Ref<platform::GameObject>> OnPlayerUpdated;

  model::Ref<model::GameConfig> gameConfig_;
  model::Ref<model::Player> player_;
  model::Ref<model::Table> table_;
  model::Ref<model::Match> match_;
  model::Ref<model::RequestJoinFriendTable> cachedRequestJoinFriendTable_;
  model::Ref<model::RequestJoinTable> cachedRequestJoinTable_;
  model::Text cachedInviteFriendID_;
  PlayerExchangeList playerExchanges_;
  PlayerExchangeList playerExchangesOnCooldown_;
  // Starts at the lowest float so that the first frame with a player asks at once.
  double currencyExchangeLastUpdate_ = std::numeric_limits<float>::lowest();
  std::map<std::string, std::string, std::less<>> clientPieceNameToServerPieceName;
  model::Ref<model::ResponseExchangeCurrency> lastExchangeCurrency_;
  OtherPlayerList cachedFriends_;
  OtherPlayerList cachedOpponents_;
  std::function<void()> requestCurrencyExchanges_;
  static inline ThumbnailSource thumbnailSource_;
};

}  // namespace net
