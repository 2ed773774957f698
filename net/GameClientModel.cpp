/*
 * Applies the server's replies to the single live model and answers queries about the result. A
 * player taken from a reply goes through UpdatePlayer, which tells the listeners; tables, matches
 * and lists are replaced directly. Seat and player lookups are worked out on each call from the
 * player's id and the match or table held, so they follow the latest reply. OnUpdate asks for the
 * store's exchanges periodically, and their reply also teaches the model the server's piece-set
 * names. Login keys are reached through a LoginKeys object built for each call.
 */
#include "net/GameClientModel.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <exception>

#include "net/FacebookSDKManager.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"

namespace net {
namespace {

// Written only by OnCreate and OnDestroy.
platform::Ref<GameClientModel> gInstance;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A true result also proves that entry and entry->exchange are not null; callers dereference both
// afterwards without checking again. A null category text matches nothing.
bool ListsCategory(const model::Ref<GameClientModel::PlayerExchange>& entry, std::string_view category) {
  if (!entry || !entry->exchange || !entry->exchange->categories) return false;
  const auto& categories = *entry->exchange->categories;
  return std::any_of(categories.begin(), categories.end(), [&](const model::Text& c) { return c == category; });
}

// Returns a copy, so the caller's vector can change without touching the reply's list.
template <class T>
std::vector<T> OrEmpty(const model::List<T>& list) {
  return list ? *list : std::vector<T>{};
}

// Decodes one compressed text of a login reply: null text gives null; a text that
// does not decode is an error naming the part (never its content).
template <class T>
platform::Status Decode(const model::Text& data, const char* part, model::Ref<T>& out) {
  // Cleared first, so a reply without this part hands back null and not a value left in the
  // caller's variable.
  out = nullptr;
  if (!data) return platform::Status::Ok();
  try {
    out = T::FromData(data);
  } catch (const std::exception&) {
    out = nullptr;
  }
  // A decoder that throws and one that returns null both end here, with the same error.
  if (!out) {
    return platform::Status::Error(GameClientModel::kBadLoginData,
                                   std::string("the login reply's ") + part + " does not decode");
  }
  return platform::Status::Ok();
}

}  // namespace

GameClientModel* GameClientModel::Instance() { return gInstance.get(); }

void GameClientModel::OnCreate() {
  runtime().KeepAcrossLoads(gameObject());
  if (GameClientModel* live = Instance(); live != nullptr && live != this) {
    // A scene loaded again brings its own copy; the first model stays.
    runtime().Destroy(gameObject());
    return;
  }
  // A duplicate has returned before this point, so it neither replaces the live model nor starts
  // the login service again.
  gInstance = this;
  FacebookSDKManager::Init();
}

// The check matters for a duplicate: its destruction must leave the first model reachable.
void GameClientModel::OnDestroy() {
  if (Instance() == this) gInstance.reset();
}

void GameClientModel::OnUpdate() {
  // Returning before the time is stamped lets the first frame with a player send the request at
  // once.
  if (!player_) return;
  const double now = runtime().time().unscaledTime;
  // With the default of 60 and a last update at 100, a frame at 130 returns (60 > 30) and a frame
  // at 160 goes on (60 > 60 is false). Unscaled time keeps the period in real seconds.
  if (static_cast<double>(SHOP_REFRESH_TIME) > now - currencyExchangeLastUpdate_) return;
  // Stamped at the request: a lost reply waits a whole period, not one frame.
  currencyExchangeLastUpdate_ = now;
  if (requestCurrencyExchanges_) requestCurrencyExchanges_();
}

// --- "PlayerUpdated" ---

void GameClientModel::AddPlayerListener(platform::GameObject* gObj) {
  if (gObj != nullptr) OnPlayerUpdated.emplace_back(gObj);
}

void GameClientModel::RemovePlayerListener(platform::GameObject* gObj) {
  if (gObj == nullptr) return;
  for (auto entry = OnPlayerUpdated.begin(); entry != OnPlayerUpdated.end(); ++entry) {
    if (entry->get() == gObj) {
      // Erasing invalidates the iterator, so the loop must end here. An object added twice stays
      // listed once.
      OnPlayerUpdated.erase(entry);
      return;
    }
  }
}

// The new player is stored before the messages go out, so player() and the message argument agree
// when the first listener is told.
void GameClientModel::UpdatePlayer(model::Ref<model::Player> updatePlayer) {
  if (!updatePlayer) return;
  player_ = std::move(updatePlayer);
  // Listeners of destroyed objects are dropped on the way; the rest keep their order.
  const std::vector<platform::Ref<platform::GameObject>> listeners = OnPlayerUpdated;
  std::vector<platform::Ref<platform::GameObject>> kept;
  kept.reserve(listeners.size());
  // Built once for the whole round. It holds exactly a model::Ref<model::Player>, and an any_cast
  // in a listener must name that type.
  const std::any argument = player_;
  for (const auto& listener : listeners) {
    platform::GameObject* object = listener.get();
    if (object == nullptr) continue;
    kept.push_back(listener);
    object->SendMessage(kPlayerUpdatedMessage, argument);
  }
  OnPlayerUpdated = std::move(kept);
}

// --- updates from replies ---

platform::Status GameClientModel::UpdateWithResponseLogin(const model::ResponseLogin& responseLogin) {
  // Everything is decoded before anything is applied, so a bad part leaves the
  // model as it was.
  model::Ref<model::GameConfig> config;
  model::Ref<model::Player> player;
  model::Ref<model::Table> table;
  model::Ref<model::Match> match;
  // The braced list is built in full before the loop body runs, so the four parts are decoded into
  // locals first and checked afterwards. With both the player and the match unreadable, the error
  // names the player, as the earlier in the list.
  for (const platform::Status& status :
       {Decode(responseLogin.responseGameConfigData, "configuration", config),
        Decode(responseLogin.responsePlayerData, "player", player),
        Decode(responseLogin.responseReconnectTableData, "table", table),
        Decode(responseLogin.responseReconnectMatchData, "match", match)}) {
    if (!status.ok()) {
      platform::Log::Error("GameClientModel - UpdateWithResponseLogin: " + platform::OutsideText::Of(status.message()));
      return status;
    }
  }
  // Taken as it comes: unlike the player, a configuration missing from the reply replaces the one
  // held with null.
  gameConfig_ = std::move(config);
  UpdatePlayer(std::move(player));  // a reply without a player keeps the one held
  if (match_ && match_->isLocalMatch) {
    // The server knows nothing of a match played here against the engine: a
    // reconnection's login must not take it away.
    platform::Log::Info("GameClientModel - the login reply leaves the match against the engine as it is");
  } else {
    // A reply without reconnect data decodes to null for both, so this also clears a table and
    // match left from an earlier session.
    table_ = std::move(table);
    match_ = std::move(match);
  }
  // Without a platform the stored vendor stays: an empty one would make the next
  // start log in as a new guest.
  const model::Text platformName = player_ ? player_->lastLoginPlatform() : std::nullopt;
  // The platform is read from the player now held, which is the earlier one when the reply carried
  // none.
  if (platformName && !platformName->empty()) {
    SaveCurrentVendor(*platformName);
  } else {
    platform::Log::Warning("GameClientModel - the login reply names no login platform; the saved vendor stays");
  }
  return platform::Status::Ok();
}

// Table and match are replaced even by null; only the player is kept when the reply has none.
// Listeners are messaged before table_ and match_ are assigned.
void GameClientModel::UpdateWithResponseJoinTable(const model::ResponseJoinTable& r) {
  UpdatePlayer(r.responsePlayer);
  table_ = r.responseTable;
  match_ = r.responseMatch;
}

// match_ is not touched, so while one is held GetMyServerSeat keeps reading the match's seats.
void GameClientModel::UpdateWithResponseLeaveTable(const model::ResponseLeaveTable& r) {
  UpdatePlayer(r.responsePlayer);
  table_ = r.responseTable;
}

// The action is handed to the match already held; match_ itself is not replaced, so references to
// that record stay current.
void GameClientModel::UpdateWithResponseMatchAction(const model::Ref<model::ResponseMatchAction>& r) {
  if (!match_ || !r) {
    platform::Log::Warning("GameClientModel - a match action arrived without a match held; ignored");
    return;
  }
  match_->UpdateMatch(r);
}

// IsMatchStarted() only tests match_ for null, so it stays true after the end if the reply carries
// the final match, until the match is cleared.
void GameClientModel::UpdateWithResponseMatchEnd(const model::ResponseMatchEnd& r) {
  UpdatePlayer(r.responsePlayer);
  table_ = r.responseTable;
  match_ = r.responseMatch;
}

// Leaves table_ alone, so the table given to UpdateLocalAIMatchData stays beside the finished
// match.
void GameClientModel::UpdateWithResponseBotMatchEnd(const model::ResponseBotMatchEnd& r) {
  UpdatePlayer(r.responsePlayer);
  match_ = r.responseMatch;
}

void GameClientModel::UpdateWithResponsePlayerCurrencyExchange(const model::ResponsePlayerCurrencyExchanges& r) {
  playerExchanges_ = OrEmpty(r.responsePlayerExchanges);
  playerExchangesOnCooldown_ = OrEmpty(r.responsePlayerExchangesOnCooldown);
  // Stamping the reply as well restarts the period: asked at 100 and answered at 103, the next
  // request is due at 163 with the default setting.
  currencyExchangeLastUpdate_ = runtime().time().unscaledTime;
  // The first exchange that names a set gives its spelling; the map only grows.
  for (const auto& entry : playerExchanges_) {
    if (!ListsCategory(entry, "piece_skin")) continue;
    const auto& obtained = entry->exchange->currenciesObtained;
    // Only the first currency obtained is taken as the set's name. The checks run from the outside
    // in, so each dereference is covered by the one before it.
    if (!obtained || obtained->empty() || !obtained->front() || !obtained->front()->currencyTypeDetail) continue;
    const std::string& name = *obtained->front()->currencyTypeDetail;
    // try_emplace leaves an existing key alone: after "Persian" is stored under "persian", a later
    // "PERSIAN" changes nothing.
    clientPieceNameToServerPieceName.try_emplace(Lower(name), name);
  }
}

// The reply is kept by reference, not copied, and GetAndRemoveObtainedCurrency later takes entries
// out of that same record. It is stored before the listeners are messaged.
void GameClientModel::UpdateWithResponseExchangeCurrency(const model::Ref<model::ResponseExchangeCurrency>& r) {
  if (!r) return;
  lastExchangeCurrency_ = r;
  UpdatePlayer(r->responsePlayer);
}

void GameClientModel::UpdateWithResponseGetFriends(const model::ResponseGetFriends& r) {
  if (!r.IsResponseSuccess()) return;
  cachedFriends_ = OrEmpty(r.responseFriends);
}

void GameClientModel::UpdateWithResponseGetRecentOpponents(const model::ResponseGetRecentOpponents& r) {
  if (!r.IsResponseSuccess()) return;
  cachedOpponents_ = OrEmpty(r.responseOpponents);
}

// The player is taken whatever the status, the friend only from a success. The next successful
// friends reply replaces the whole list, this entry included.
void GameClientModel::UpdateWithResponseAddFriend(const model::ResponseAddFriend& r) {
  UpdatePlayer(r.responsePlayer);
  if (r.IsResponseSuccess() && r.responseFriend) cachedFriends_.push_back(r.responseFriend);
}

// Both are replaced without a null check. A later login reply spares them only if the match has
// isLocalMatch set.
void GameClientModel::UpdateLocalAIMatchData(model::Ref<model::Table> table, model::Ref<model::Match> match) {
  table_ = std::move(table);
  match_ = std::move(match);
}

// --- join requests ---

void GameClientModel::SetCachedRequestJoinTable(model::Ref<model::RequestJoinTable> request,
                                                model::Text inviteFriendID) {
  // Request and friend id are replaced together, so an id from an earlier invitation cannot stay
  // beside a new request. The friend-table request is left as it is.
  cachedRequestJoinTable_ = std::move(request);
  cachedInviteFriendID_ = std::move(inviteFriendID);
}

void GameClientModel::SetCachedRequestJoinFriendTable(model::Ref<model::RequestJoinFriendTable> request) {
  cachedRequestJoinFriendTable_ = std::move(request);
}

void GameClientModel::ClearCachedRequestJoinTable() {
  cachedRequestJoinFriendTable_.reset();
  cachedRequestJoinTable_.reset();
  cachedInviteFriendID_.reset();
}

// Player, configuration, exchanges and friend lists survive; only what belongs to a game or to
// joining one is dropped.
void GameClientModel::ClearCachedMatchData() {
  ClearCachedRequestJoinTable();
  table_.reset();
  match_.reset();
}

// --- identity and seats ---

model::Text GameClientModel::GetMyPlayerID() const {
  if (!player_) return std::nullopt;
  return player_->_id;
}

// A match held decides alone: if the own id has no seat in it, the table is not tried. With seats
// {"a": 0, "b": 1} and the own id "b" the result is 1.
std::int32_t GameClientModel::GetMyServerSeat() const {
  const model::Text id = GetMyPlayerID();
  if (!id) return -1;
  const model::Map<std::string, std::int32_t>* seats = nullptr;
  if (match_) {
    seats = &match_->matchPlayerSeats;
  } else if (table_) {
    seats = &table_->tablePlayerSeats;
  }
  if (seats == nullptr || !*seats) return -1;
  auto found = (*seats)->find(*id);
  return found == (*seats)->end() ? -1 : found->second;
}

// Shared by the four player getters. The seat number comes from GetMyServerSeat, so while a match
// is held the match's seats also decide which entry is taken from a table's players.
template <class Seat>
model::Ref<Seat> GameClientModel::SeatEntry(const model::Map<std::int32_t, model::Ref<Seat>>& seats,
                                            bool opponent) const {
  const std::int32_t mine = GetMyServerSeat();
  if (mine == -1 || !seats) return nullptr;
  std::int32_t seat = mine;
  if (opponent) {
    // Assumes two seats, 0 and 1: from 0 this gives 1, from 1 it gives (1 + 1) % 2 = 0.
    seat = (mine + 1) % 2;
    // With a single player present, seat 1 is not below the size 1, so there is no opponent yet.
    // The lookup below still decides when the map has a gap.
    if (seat >= static_cast<std::int32_t>(seats->size())) return nullptr;
  }
  auto found = seats->find(seat);
  return found == seats->end() ? nullptr : found->second;
}

model::Ref<model::TablePlayer> GameClientModel::GetTablePlayerMyself() const {
  return table_ ? SeatEntry(table_->tablePlayers, false) : nullptr;
}

model::Ref<model::MatchPlayer> GameClientModel::GetMatchPlayerMyself() const {
  return match_ ? SeatEntry(match_->matchPlayers, false) : nullptr;
}

model::Ref<model::TablePlayer> GameClientModel::GetTablePlayerOpponent() const {
  return table_ ? SeatEntry(table_->tablePlayers, true) : nullptr;
}

model::Ref<model::MatchPlayer> GameClientModel::GetMatchPlayerOpponent() const {
  return match_ ? SeatEntry(match_->matchPlayers, true) : nullptr;
}

// Only the last action is looked at; if that entry is null the result is -1, even when earlier
// ones have a sequence.
std::int32_t GameClientModel::GetCurrentMatchActionSequence() const {
  if (!match_ || !match_->matchActions || match_->matchActions->empty()) return -1;
  const auto& last = match_->matchActions->back();
  return last ? last->responseSequence : -1;
}

// --- store exchanges ---

GameClientModel::PlayerExchangeList GameClientModel::GetExchangesByCategory(std::string_view category) const {
  PlayerExchangeList out;
  for (const auto& entry : playerExchanges_) {
    if (ListsCategory(entry, category)) out.push_back(entry);
  }
  return out;
}

std::vector<model::Text> GameClientModel::GetListOfAvailableItems(std::string_view category) const {
  std::vector<model::Text> items;
  for (const auto& entry : GetExchangesByCategory(category)) {
    // No null check is needed for entry or exchange, because the category filter has already
    // dropped such entries.
    const auto& obtained = entry->exchange->currenciesObtained;
    if (!obtained) continue;
    // A null currency adds a null text instead of being skipped, so the list has one item per
    // currency.
    for (const auto& currency : *obtained) items.push_back(currency ? currency->currencyTypeDetail : std::nullopt);
  }
  return items;
}

// Returns a copy and consumes nothing, unlike GetAndRemoveObtainedCurrency.
std::vector<model::Ref<model::GameCurrency>> GameClientModel::GetLastExchangeObtainedCurrencies() const {
  if (!lastExchangeCurrency_) return {};
  return OrEmpty(lastExchangeCurrency_->responseObtainedCurrencies);
}

model::Ref<model::GameCurrency> GameClientModel::GetAndRemoveObtainedCurrency() {
  if (!lastExchangeCurrency_) return nullptr;
  // A reference into the held reply, so the erase below shortens the list kept for the next call.
  // Two currencies are handed out by two calls; the third finds none, drops the reply and returns
  // null.
  auto& obtained = lastExchangeCurrency_->responseObtainedCurrencies;
  const std::size_t held = obtained ? obtained->size() : 0;
  platform::Log::Warning("GameClientModel - obtained currencies held: " + std::to_string(held));
  if (held == 0) {
    lastExchangeCurrency_.reset();
    return nullptr;
  }
  // The reference is copied out before the erase, which shifts the remaining entries to the front.
  model::Ref<model::GameCurrency> first = obtained->front();
  obtained->erase(obtained->begin());
  return first;
}

// --- piece-set names ---

std::string GameClientModel::GetChessPieceName(std::string_view clientPieceName) const {
  // The map is keyed by lower-cased names: once a reply has named "Marble", both "MARBLE" and
  // "marble" give "Marble". Until an exchange reply has named a piece set, each lookup falls back
  // to "Persian".
  auto found = clientPieceNameToServerPieceName.find(Lower(clientPieceName));
  if (found == clientPieceNameToServerPieceName.end() || found->second.empty()) return "Persian";
  return found->second;
}

// The source is static, so it can be installed before a model exists and stays when the model is
// destroyed.
void GameClientModel::SetThumbnailSource(ThumbnailSource source) { thumbnailSource_ = std::move(source); }

// The reward's type is compared as text with the enum's name; a type other than these two has no
// thumbnail.
std::optional<std::string> GameClientModel::GetRewardThumbnail(const model::GameCurrency& reward) const {
  using Type = model::GameCurrency::CurrencyType;
  if (reward.currencyType == model::EnumName(Type::PIECE_SKIN)) return GetSkinThumbnail(reward);
  if (reward.currencyType == model::EnumName(Type::BOARD_SKIN)) return GetBoardThumbnail(reward);
  return std::nullopt;
}

std::optional<std::string> GameClientModel::GetSkinThumbnail(const model::GameCurrency& reward) const {
  if (!thumbnailSource_) return std::nullopt;
  const std::string detail = Lower(reward.currencyTypeDetail.value_or(""));
  // The source is asked again on each call, so a changed gallery is picked up; the key is copied
  // out before the returned list goes away.
  for (const Thumbnail& thumbnail : thumbnailSource_(ThumbnailList::PieceSets)) {
    if (Lower(thumbnail.name) == detail) return thumbnail.key;
  }
  return std::nullopt;
}

std::optional<std::string> GameClientModel::GetBoardThumbnail(const model::GameCurrency& reward) const {
  if (!thumbnailSource_) return std::nullopt;
  for (const Thumbnail& thumbnail : thumbnailSource_(ThumbnailList::Boards)) {
    // Compared with case, unlike piece sets. A reward without a detail matches no board.
    if (thumbnail.name == reward.currencyTypeDetail) return thumbnail.key;
  }
  return std::nullopt;
}

// The names come in the map's key order, not in the order the store listed them.
std::vector<std::string> GameClientModel::GetClientPieceNames() const {
  std::vector<std::string> names;
  for (const auto& [client, server] : clientPieceNameToServerPieceName) names.push_back(Lower(client));
  return names;
}

// Each key is the lower-cased form of its value, so lower-casing the values gives the same list as
// GetClientPieceNames, in the same order.
std::vector<std::string> GameClientModel::GetServerPieceNames() const {
  std::vector<std::string> names;
  for (const auto& [client, server] : clientPieceNameToServerPieceName) names.push_back(Lower(server));
  return names;
}

// --- login keys ---

std::optional<LoginKeys> GameClientModel::Keys() const {
  // The device is looked up on each call, so the model keeps no reference to its stores between
  // calls.
  platform::DeviceServices* device = platform::DeviceServices::Current();
  if (device == nullptr) {
    platform::Log::Error("GameClientModel - no device storage; login keys are not available");
    return std::nullopt;
  }
  return LoginKeys(device->keyValueStore(), device->credentialStore());
}

std::string GameClientModel::GetPrefKeyByVendor(std::string_view keyType, std::string_view vendor,
                                                std::string_view type) const {
  auto keys = Keys();
  return keys ? keys->GetPrefKeyByVendor(keyType, vendor, type) : std::string();
}

// This and the token variant differ only in the key type passed on, so the vendor and type must be
// the same for both when a pair is read.
std::string GameClientModel::GetUserIdPrefKeyByVendor(std::string_view vendor, std::string_view type) const {
  return GetPrefKeyByVendor(LoginKeys::kUserIdKeyType, vendor, type);
}

std::string GameClientModel::GetTokenPrefKeyByVendor(std::string_view vendor, std::string_view type) const {
  return GetPrefKeyByVendor(LoginKeys::kTokenKeyType, vendor, type);
}

void GameClientModel::SaveLoginData(std::string_view vendor, std::string_view userId, std::string_view token,
                                    std::string_view type) {
  if (auto keys = Keys()) keys->SaveLoginData(vendor, userId, token, type);
}

void GameClientModel::DeleteLoginData(std::string_view vendor, std::string_view type) {
  if (auto keys = Keys()) keys->DeleteLoginData(vendor, type);
}

std::string GameClientModel::GetCurrentVendor() const {
  auto keys = Keys();
  return keys ? keys->GetCurrentVendor() : std::string();
}

// Does not check for empty text; the login update does so before calling.
void GameClientModel::SaveCurrentVendor(std::string_view lastLoginPlatform) {
  if (auto keys = Keys()) keys->SetCurrentVendor(lastLoginPlatform);
}

// Empty text is also the answer when there is no device storage, so it does not by itself show
// that the vendor has no saved id.
std::string GameClientModel::GetUserIdByVendor(std::string_view vendor, std::string_view type) const {
  auto keys = Keys();
  return keys ? keys->GetUserIdByVendor(vendor, type) : std::string();
}

std::string GameClientModel::GetUserTokenByVendor(std::string_view vendor, std::string_view type) const {
  auto keys = Keys();
  return keys ? keys->GetUserTokenByVendor(vendor, type) : std::string();
}

}  // namespace net
