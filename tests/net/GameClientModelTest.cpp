/*
 * Feeds reply objects and local data into the client's game model and checks what its getters, its
 * listeners and the log show afterwards. Small builders make the players, tables, matches and
 * exchanges. The fixture registers the model as a scene component, so a test gets it from
 * LoadModel, by a scene load and a frame step, and never constructs it itself. Social login,
 * device services and the thumbnail source are set through static calls and outlive a single
 * test's runtime, so the tests that install one put null back at their end.
 */
#include "net/GameClientModel.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "model/codec/JsonUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/device/LocalDeviceInfo.h"
#include "platform/device/SqliteKeyValueStore.h"
#include "platform/services/StandInSocialLogin.h"

namespace net {
namespace {

using model::Ref;

// Records the players it is told about, as the screens that listen do.
class PlayerWatcher : public platform::Component {
 public:
  // The cast succeeds only when the message carries exactly a Ref<model::Player>. Another payload
  // type, even a raw pointer to a player, would throw std::bad_any_cast.
  void OnCreate() override {
    ReceiveMessage("PlayerUpdated", [this](const std::any& argument) {
      seen.push_back(std::any_cast<Ref<model::Player>>(argument));
    });
  }
  // One entry per delivery, in order of arrival, so the size counts the messages and a repeat
  // stays visible. The references are shared, which lets a test compare them by identity with the
  // player it passed in.
  std::vector<Ref<model::Player>> seen;
};

// Without a platform, loginPlayer is left untouched rather than filled with an empty platform. The
// login test relies on this to show that such a player does not overwrite the saved vendor.
Ref<model::Player> MakePlayer(std::string id, model::Text platform = std::nullopt) {
  auto player = std::make_shared<model::Player>();
  player->_id = std::move(id);
  if (platform) {
    player->loginPlayer = std::make_shared<model::Player::LoginPlayer>();
    player->loginPlayer->lastLoginPlatform = platform;
  }
  return player;
}

// Builds the two views of the seating from one map. {{"me", 0}, {"you", 1}} gives tablePlayerSeats
// me to 0 and you to 1, and tablePlayers 0 to me and 1 to you. Keep the seats distinct: two ids on
// one seat would both stay in the first view, but only the later id in key order would stay in the
// second.
Ref<model::Table> MakeTable(std::string id, std::map<std::string, std::int32_t> seats) {
  auto table = std::make_shared<model::Table>();
  table->_id = std::move(id);
  std::map<std::int32_t, Ref<model::TablePlayer>> players;
  for (const auto& [player, seat] : seats) {
    auto entry = std::make_shared<model::TablePlayer>();
    entry->player = MakePlayer(player);
    entry->playerSeat = seat;
    players[seat] = entry;
  }
  // Moved only after the loop, which still reads the seats.
  table->tablePlayerSeats = std::move(seats);
  table->tablePlayers = std::move(players);
  return table;
}

// Same two views as MakeTable, but an entry here names its player by id alone instead of holding a
// Player object.
Ref<model::Match> MakeMatch(std::string id, std::map<std::string, std::int32_t> seats) {
  auto match = std::make_shared<model::Match>();
  match->_id = std::move(id);
  match->isLocalMatch = false;
  std::map<std::int32_t, Ref<model::MatchPlayer>> players;
  for (const auto& [player, seat] : seats) {
    auto entry = std::make_shared<model::MatchPlayer>();
    entry->matchPlayerID = player;
    entry->matchPlayerSeat = seat;
    players[seat] = entry;
  }
  match->matchPlayerSeats = std::move(seats);
  match->matchPlayers = std::move(players);
  return match;
}

// The type is PIECE_SKIN even when the detail is a board name such as "Forest"; the exchange tests
// sort by the category texts of the exchange, not by this type. The detail may be nullopt, for a
// currency that names no set.
Ref<model::GameCurrency> Currency(model::Text detail) {
  auto currency = std::make_shared<model::GameCurrency>();
  currency->currencyType = "PIECE_SKIN";
  currency->currencyTypeDetail = std::move(detail);
  return currency;
}

// Wraps the configured exchange in the per-player entry that replies carry. Order matters in both
// lists that are passed in: the item list follows the order of the currencies, and the first
// currency is the one that names a piece set.
Ref<GameClientModel::PlayerExchange> Exchange(std::string id, std::vector<model::Text> categories,
                                              std::vector<Ref<model::GameCurrency>> obtained) {
  auto exchange = std::make_shared<model::ConfigCurrency::Exchange>();
  exchange->exchangeID = std::move(id);
  exchange->categories = std::move(categories);
  exchange->currenciesObtained = std::move(obtained);
  auto entry = std::make_shared<GameClientModel::PlayerExchange>();
  entry->exchange = exchange;
  return entry;
}

Ref<model::OtherPlayer> Other(std::string id) {
  auto other = std::make_shared<model::OtherPlayer>();
  other->_id = std::move(id);
  return other;
}

// Reduces a list to its ids so that content and order are compared in one step. An entry without
// an id shows as "?", but a null entry is not allowed, as each one is dereferenced.
std::vector<std::string> Ids(const GameClientModel::OtherPlayerList& list) {
  std::vector<std::string> ids;
  for (const auto& other : list) ids.push_back(other->_id.value_or("?"));
  return ids;
}

// GoogleTest builds a new fixture for every test, so the runtime, its scene and its clock start
// afresh each time.
class GameClientModelTest : public ::testing::Test {
 protected:
  // The scene text refers to the component by its type name, so the registration has to be in
  // place before LoadModel loads the scene. "Screen" carries no component and serves as a plain
  // object that can be found by name.
  void SetUp() override {
    runtime_.registry().Register<GameClientModel>("GameClientModel");
    runtime_.AddSceneSource("AllScreens", R"({"objects": [
      {"name": "GameClientModel", "components": [{"type": "GameClientModel"}]},
      {"name": "Screen"}
    ]})");
  }

  // Steps one frame after the load so that the model is up before a test uses it. The checks are
  // EXPECT and not ASSERT because the fatal macros need a function that returns void.
  GameClientModel& LoadModel() {
    EXPECT_TRUE(runtime_.LoadScene("AllScreens"));
    runtime_.Step(0.016f);
    EXPECT_NE(GameClientModel::Instance(), nullptr);
    return *GameClientModel::Instance();
  }

  platform::Runtime runtime_;
};

// Loading the same scene twice brings in a second model. Comparing addresses shows that the first
// one stayed, and was not merely replaced by an equal one.
TEST_F(GameClientModelTest, OneModelSurvivesSceneLoads) {
  GameClientModel& first = LoadModel();
  ASSERT_TRUE(runtime_.LoadScene("AllScreens"));
  runtime_.Step(0.016f);
  runtime_.Step(0.016f);  // the newcomer's destruction lands at the end of a frame
  EXPECT_EQ(GameClientModel::Instance(), &first);
  EXPECT_EQ(runtime_.FindObjectsOfType<GameClientModel>().size(), 1u);
  ASSERT_NE(runtime_.Find("Screen"), nullptr);
}

TEST_F(GameClientModelTest, OnlyTheFirstModelStartsTheSocialLoginService) {
  platform::StandInSocialLogin service;
  // Has to be current before LoadModel, since the model starts the service while it comes up.
  platform::SocialLogin::SetCurrent(&service);
  LoadModel();
  EXPECT_TRUE(service.IsInitialized());
  EXPECT_EQ(service.activations(), 1);
  ASSERT_TRUE(runtime_.LoadScene("AllScreens"));
  runtime_.Step(0.016f);
  runtime_.Step(0.016f);
  // The second model has come and gone by now, and the count is still 1, so its short life did not
  // start the service again.
  EXPECT_EQ(service.activations(), 1);
  // The service is a local of this test, while the fixture's runtime and the model in it live on
  // until after the body. The global pointer is cleared first so that nothing reaches a destroyed
  // service.
  platform::SocialLogin::SetCurrent(nullptr);
}

// The listener list works as a sequence with duplicates: adding never merges, and removing takes
// out one entry per call. The count goes from 3 (screen, other, screen) to 2 and then to 1, with
// only other left. Null is ignored both ways. A screen that registers twice therefore has to
// unregister twice.
TEST_F(GameClientModelTest, PlayerListenersAreKeptInOrderWithRepeats) {
  GameClientModel& model = LoadModel();
  platform::GameObject* screen = runtime_.Find("Screen");
  platform::GameObject& other = runtime_.CreateGameObject("Other");
  model.AddPlayerListener(nullptr);
  EXPECT_EQ(model.PlayerListenerCount(), 0u);
  model.AddPlayerListener(screen);
  model.AddPlayerListener(&other);
  model.AddPlayerListener(screen);
  EXPECT_EQ(model.PlayerListenerCount(), 3u);
  model.RemovePlayerListener(screen);
  model.RemovePlayerListener(nullptr);
  EXPECT_EQ(model.PlayerListenerCount(), 2u);
  model.RemovePlayerListener(screen);
  model.RemovePlayerListener(screen);  // no entry left: nothing happens
  EXPECT_EQ(model.PlayerListenerCount(), 1u);
}

TEST_F(GameClientModelTest, UpdatePlayerTellsLiveListenersInOrder) {
  GameClientModel& model = LoadModel();
  platform::GameObject& first = runtime_.CreateGameObject("First");
  platform::GameObject& gone = runtime_.CreateGameObject("Gone");
  platform::GameObject& twice = runtime_.CreateGameObject("Twice");
  auto& firstWatcher = first.AddComponent<PlayerWatcher>();
  gone.AddComponent<PlayerWatcher>();
  auto& twiceWatcher = twice.AddComponent<PlayerWatcher>();
  platform::GameObject& deaf = runtime_.CreateGameObject("Deaf");  // no handler: skipped quietly
  // Five entries go in, two of them for the same object. Once the destroyed one is dropped, first,
  // twice, twice and deaf remain, which is the count of 4 checked below.
  for (platform::GameObject* object : {&first, &gone, &twice, &twice, &deaf}) model.AddPlayerListener(object);

  platform::LogCapture log;
  model.UpdatePlayer(nullptr);
  EXPECT_EQ(model.player(), nullptr);
  EXPECT_TRUE(firstWatcher.seen.empty()) << "a null player sends nothing";

  // Destruction takes effect at the end of a frame, so the step is needed before the update;
  // without it the object would still be there to receive the message.
  runtime_.Destroy(gone);
  runtime_.Step(0.016f);
  auto player = MakePlayer("p-1");
  model.UpdatePlayer(player);
  EXPECT_EQ(model.player(), player);
  EXPECT_EQ(model.GetMyPlayerID(), "p-1");
  ASSERT_EQ(firstWatcher.seen.size(), 1u);
  // Listeners get the very object that the model holds, not a copy of it.
  EXPECT_EQ(firstWatcher.seen[0], player);
  EXPECT_EQ(twiceWatcher.seen.size(), 2u) << "added twice, told twice";
  EXPECT_EQ(model.PlayerListenerCount(), 4u) << "the destroyed listener is dropped";
  // The capture covers both updates, so neither the object without a handler nor the destroyed one
  // may cause an error entry.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(GameClientModelTest, ExchangesAreRefreshedOnRealTimeOncePlayerIsThere) {
  GameClientModel& model = LoadModel();
  int requests = 0;
  model.SetCurrencyExchangeRequest([&] { ++requests; });
  // Five seconds of frames, long enough for a request that did not wait for a player to show up.
  for (int i = 0; i < 10; ++i) runtime_.Step(0.5f);
  EXPECT_EQ(requests, 0) << "nothing is asked before the login";

  model.UpdatePlayer(MakePlayer("p-1"));
  // UpdatePlayer does not have to ask by itself; the request is expected by the end of the next
  // frame, and the stamp read below is that frame's unscaled time.
  runtime_.Step(0.5f);
  EXPECT_EQ(requests, 1) << "the first frame with a player asks";
  const double askedAt = model.currencyExchangeLastUpdate();
  EXPECT_EQ(askedAt, runtime_.time().unscaledTime);

  runtime_.SetTimeScale(0.0f);  // a paused game still refreshes: the period is real time
  while (runtime_.time().unscaledTime - askedAt < 59.5) runtime_.Step(0.5f);
  // The loop stops 59.5 seconds after the request, half a second short of the period. The next
  // step reaches 60 and brings the second request.
  EXPECT_EQ(requests, 1) << "no second request while the first may still be answered";
  runtime_.Step(0.5f);
  EXPECT_EQ(requests, 2);

  // A reply stamps the time again: the next request is a whole period after it.
  for (int i = 0; i < 20; ++i) runtime_.Step(0.5f);
  // Arrives 10 seconds after the second request (20 steps of 0.5). If the reply did not stamp the
  // time, the third request would come 50 seconds from here, and the check for 2 requests at 59.5
  // seconds would fail. Even a reply without lists counts as an answer.
  model.UpdateWithResponsePlayerCurrencyExchange(model::ResponsePlayerCurrencyExchanges{});
  const double answeredAt = runtime_.time().unscaledTime;
  while (runtime_.time().unscaledTime - answeredAt < 59.5) runtime_.Step(0.5f);
  EXPECT_EQ(requests, 2);
  runtime_.Step(0.5f);
  EXPECT_EQ(requests, 3);
}

TEST_F(GameClientModelTest, LoginReplyFillsTheModelAndSavesTheVendor) {
  auto store = platform::SqliteKeyValueStore::OpenInMemory();
  // Taken before the store is moved into the device services. Moving the owning pointer leaves the
  // store itself where it is, so the reference stays good for as long as device lives.
  platform::KeyValueStore& keyValues = *store;
  std::string folder = (std::filesystem::temp_directory_path() / "client-model-XXXXXX").string();
  // mkdtemp writes the final name over the XXXXXX in place, so the string must be writable and
  // holds the real path only after this call.
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  auto credentials = platform::FileCredentialStore::Open(std::filesystem::path(folder) / "credentials");
  ASSERT_TRUE(credentials);
  platform::DeviceServices device(std::move(store), std::move(credentials),
                                  std::make_unique<platform::LocalDeviceInfo>("id", "1", "Linux", std::nullopt));
  platform::DeviceServices::SetCurrent(&device);
  GameClientModel& model = LoadModel();
  platform::GameObject& screen = runtime_.CreateGameObject("Watcher");
  auto& watcher = screen.AddComponent<PlayerWatcher>();
  model.AddPlayerListener(&screen);

  model::ResponseLogin reply;
  auto config = std::make_shared<model::GameConfig>();
  // The parts of a login reply travel as compressed JSON texts, not as objects, so each one is
  // packed the same way before it goes into its field.
  reply.responseGameConfigData = model::JsonUtil::CompressJsonAsString(*config);
  reply.responsePlayerData = model::JsonUtil::CompressJsonAsString(*MakePlayer("me", "USERNAME"));
  reply.responseReconnectTableData = model::JsonUtil::CompressJsonAsString(*MakeTable("t-1", {{"me", 0}}));
  reply.responseReconnectMatchData = model::JsonUtil::CompressJsonAsString(*MakeMatch("m-1", {{"me", 0}}));
  ASSERT_TRUE(model.UpdateWithResponseLogin(reply).ok());
  EXPECT_NE(model.gameConfig(), nullptr);
  ASSERT_NE(model.player(), nullptr);
  EXPECT_EQ(model.player()->_id, "me");
  // One message for the whole reply, although it brings four parts.
  ASSERT_EQ(watcher.seen.size(), 1u);
  ASSERT_NE(model.table(), nullptr);
  EXPECT_EQ(model.table()->_id, "t-1");
  ASSERT_NE(model.match(), nullptr);
  EXPECT_EQ(model.match()->_id, "m-1");
  EXPECT_TRUE(model.IsMatchStarted());
  // The platform arrives as "USERNAME" and is stored in lower case, the spelling that the vendor
  // keys are built from.
  EXPECT_EQ(keyValues.GetString("player.login.vendor"), "username");

  // A later login without reconnect data drops the table and match; without a
  // player text the player stays.
  model::ResponseLogin plain;
  plain.responseGameConfigData = reply.responseGameConfigData;
  ASSERT_TRUE(model.UpdateWithResponseLogin(plain).ok());
  EXPECT_EQ(model.table(), nullptr);
  EXPECT_EQ(model.match(), nullptr);
  EXPECT_EQ(model.player()->_id, "me");
  // Still the one message from the first login: a reply without a player text does not tell the
  // listeners again.
  EXPECT_EQ(watcher.seen.size(), 1u);

  // A player without a login platform leaves the saved vendor alone.
  model::ResponseLogin noPlatform;
  noPlatform.responsePlayerData = model::JsonUtil::CompressJsonAsString(*MakePlayer("me"));
  // This reply has no config text either and is still accepted. A part that is absent is no error,
  // unlike a part that is present but cannot be decoded.
  ASSERT_TRUE(model.UpdateWithResponseLogin(noPlatform).ok());
  EXPECT_EQ(keyValues.GetString("player.login.vendor"), "username");

  platform::DeviceServices::SetCurrent(nullptr);
  std::filesystem::remove_all(folder);
}

// Shows that a login reply is applied as a whole or not at all. Each of the 4 parts is spoilt with
// each of 4 texts, 16 replies in all, and after every one the model must hold the same objects as
// before, compared by identity.
TEST_F(GameClientModelTest, ALoginReplyThatDoesNotDecodeChangesNothing) {
  GameClientModel& model = LoadModel();
  auto player = MakePlayer("me");
  model.UpdatePlayer(player);
  auto table = MakeTable("t-1", {{"me", 0}});
  auto match = MakeMatch("m-1", {{"me", 0}});
  model.UpdateLocalAIMatchData(table, match);

  // A valid player with another id. If parts were applied while later ones were still being
  // decoded, this player would replace "me" before the bad table or match was noticed.
  const model::Text good = model::JsonUtil::CompressJsonAsString(*MakePlayer("other", "GUEST"));
  // The first three are quoted like JSON strings and the last is not, so being a well-formed
  // string is not enough for a part to be accepted.
  const model::Text bad[] = {"\"bm90IHpsaWI=\"", "\"%%%\"", "\"\"", "not even a string"};
  for (int part = 0; part < 4; ++part) {
    for (const model::Text& text : bad) {
      model::ResponseLogin reply;
      reply.responsePlayerData = good;
      // The index part selects the field in this order: 0 config, 1 player, 2 table, 3 match. For
      // part 1 the bad text overwrites the good player set above.
      model::Text* fields[] = {&reply.responseGameConfigData, &reply.responsePlayerData,
                               &reply.responseReconnectTableData, &reply.responseReconnectMatchData};
      *fields[part] = text;
      // A new capture for each reply, so the log entry checked below must come from this reply and
      // not from an earlier one.
      platform::LogCapture log;
      platform::Status status = model.UpdateWithResponseLogin(reply);
      EXPECT_EQ(status.name(), GameClientModel::kBadLoginData) << part << " " << *text;
      EXPECT_EQ(model.player(), player);
      EXPECT_EQ(model.table(), table);
      EXPECT_EQ(model.match(), match);
      EXPECT_EQ(model.gameConfig(), nullptr);
      EXPECT_TRUE(log.ContainsSubstring("does not decode"));
    }
  }
}

// What a missing field means depends on the reply. Leaving a table without a match in the reply
// keeps the match held, and a bot match end keeps the table, but a match end that names neither
// leaves the model with neither. A missing player keeps the current one.
TEST_F(GameClientModelTest, TableAndMatchRepliesReplaceWhatTheyCarry) {
  GameClientModel& model = LoadModel();
  auto table = MakeTable("t-1", {{"me", 0}});
  auto match = MakeMatch("m-1", {{"me", 0}});

  model::ResponseJoinTable join;
  join.responsePlayer = MakePlayer("me");
  join.responseTable = table;
  join.responseMatch = match;
  model.UpdateWithResponseJoinTable(join);
  EXPECT_EQ(model.table(), table);
  EXPECT_EQ(model.match(), match);

  model::ResponseLeaveTable leave;
  leave.responseTable = MakeTable("t-2", {});
  model.UpdateWithResponseLeaveTable(leave);
  EXPECT_EQ(model.table(), leave.responseTable);
  EXPECT_EQ(model.match(), match) << "leaving keeps the match";
  EXPECT_EQ(model.player()->_id, "me") << "a reply without a player keeps the player";

  model::ResponseBotMatchEnd botEnd;
  botEnd.responseMatch = MakeMatch("m-2", {});
  model.UpdateWithResponseBotMatchEnd(botEnd);
  EXPECT_EQ(model.match(), botEnd.responseMatch);
  EXPECT_EQ(model.table(), leave.responseTable) << "a match against the engine keeps the table";

  model::ResponseMatchEnd end;
  end.responsePlayer = MakePlayer("me-again");
  model.UpdateWithResponseMatchEnd(end);
  // The reply carried only a player, yet the table from the leave reply and the match from the bot
  // reply are both gone.
  EXPECT_EQ(model.table(), nullptr);
  EXPECT_EQ(model.match(), nullptr);
  EXPECT_EQ(model.player()->_id, "me-again");
}

TEST_F(GameClientModelTest, MatchActionsAdvanceTheMatchHeld) {
  GameClientModel& model = LoadModel();
  platform::LogCapture log;
  auto action = std::make_shared<model::ResponseMatchAction>();
  action->responseActionAction = "MOVE";
  action->responseSequence = 7;
  model.UpdateWithResponseMatchAction(action);  // no match: ignored with a warning
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
  // -1 stands for "no sequence", both without a match and with a match that has seen no action.
  // The ignored action is not kept for later either: the value is still -1 once a match is set
  // below.
  EXPECT_EQ(model.GetCurrentMatchActionSequence(), -1);

  model.UpdatePlayer(MakePlayer("me"));
  model.UpdateLocalAIMatchData(nullptr, MakeMatch("m-1", {{"me", 0}, {"you", 1}}));
  EXPECT_EQ(model.GetCurrentMatchActionSequence(), -1) << "no action yet";
  // Seat 1 belongs to "you" in the match above, so the remaining countdown must land on the
  // opponent's entry, not on mine.
  action->responseActionPlayerSeat = 1;
  action->responsePlayerCountdownRemaining = 4200;
  model.UpdateWithResponseMatchAction(action);
  EXPECT_EQ(model.GetCurrentMatchActionSequence(), 7);
  EXPECT_EQ(model.GetMatchPlayerOpponent()->matchPlayerCountdownRemaining, 4200);
}

TEST_F(GameClientModelTest, SeatsOfMyselfAndTheOpponent) {
  GameClientModel& model = LoadModel();
  EXPECT_EQ(model.GetMyServerSeat(), -1) << "no player";
  model.UpdatePlayer(MakePlayer("me"));
  EXPECT_EQ(model.GetMyServerSeat(), -1) << "no table, no match";

  model.UpdateLocalAIMatchData(MakeTable("t", {{"me", 0}, {"you", 1}}), nullptr);
  // With no match held, the seat comes from the table.
  EXPECT_EQ(model.GetMyServerSeat(), 0);
  EXPECT_EQ(model.GetTablePlayerMyself()->player->_id, "me");
  EXPECT_EQ(model.GetTablePlayerOpponent()->player->_id, "you");

  // The match, when held, decides the seat.
  model.UpdateLocalAIMatchData(MakeTable("t", {{"me", 0}, {"you", 1}}), MakeMatch("m", {{"me", 1}, {"you", 0}}));
  // The table says 0 and the match says 1 for the same player; the result 1 shows which one is
  // asked first.
  EXPECT_EQ(model.GetMyServerSeat(), 1);
  EXPECT_EQ(model.GetMatchPlayerMyself()->matchPlayerID, "me");
  EXPECT_EQ(model.GetMatchPlayerOpponent()->matchPlayerID, "you");

  // Alone at a table: no opponent seat below the number of entries.
  model.UpdateLocalAIMatchData(MakeTable("t", {{"me", 0}}), nullptr);
  EXPECT_NE(model.GetTablePlayerMyself(), nullptr);
  // One entry means that only seat 0 lies below the count, and that seat is mine.
  EXPECT_EQ(model.GetTablePlayerOpponent(), nullptr);

  // Not seated at all.
  model.UpdateLocalAIMatchData(MakeTable("t", {{"a", 0}, {"b", 1}}), MakeMatch("m", {{"a", 0}, {"b", 1}}));
  // Without a seat of my own there is no opponent either. The lookups return null instead of
  // picking one of the two strangers, even though both seats are taken.
  EXPECT_EQ(model.GetMyServerSeat(), -1);
  EXPECT_EQ(model.GetMatchPlayerMyself(), nullptr);
  EXPECT_EQ(model.GetMatchPlayerOpponent(), nullptr);
  EXPECT_EQ(model.GetTablePlayerOpponent(), nullptr);
}

TEST_F(GameClientModelTest, FriendListsSurviveFailedReplies) {
  GameClientModel& model = LoadModel();
  model::ResponseGetFriends friends;
  friends.responseStatus = "SUCCESS";
  friends.responseFriends = std::vector{Other("a"), Other("b")};
  model.UpdateWithResponseGetFriends(friends);
  EXPECT_EQ(Ids(model.cachedFriends()), (std::vector<std::string>{"a", "b"}));

  model::ResponseGetFriends failed;
  // The status decides, not the list: a failed reply has no friends in it, and taking that as an
  // empty list would wipe the cache.
  failed.responseStatus = "ERR_SERVER";
  model.UpdateWithResponseGetFriends(failed);
  EXPECT_EQ(Ids(model.cachedFriends()), (std::vector<std::string>{"a", "b"})) << "a failure keeps the list";

  model::ResponseAddFriend added;
  added.responseStatus = "SUCCESS";
  added.responseFriend = Other("c");
  added.responsePlayer = MakePlayer("me");
  model.UpdateWithResponseAddFriend(added);
  // A new friend goes to the end; the order of the others stays.
  EXPECT_EQ(Ids(model.cachedFriends()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(model.GetMyPlayerID(), "me");

  model::ResponseAddFriend refused;
  refused.responseStatus = "ERR_ALREADY_FRIENDS";
  refused.responseFriend = Other("d");
  refused.responsePlayer = MakePlayer("me-2");
  model.UpdateWithResponseAddFriend(refused);
  EXPECT_EQ(model.cachedFriends().size(), 3u);
  EXPECT_EQ(model.GetMyPlayerID(), "me-2") << "the player is replaced whatever the status";

  model::ResponseGetFriends missing;  // success without a list: no friends
  // No status is set here, and the reply still counts as a success. That is why the missing list
  // empties the cache, while the same missing list under ERR_SERVER left it alone.
  model.UpdateWithResponseGetFriends(missing);
  EXPECT_TRUE(model.cachedFriends().empty());
  model.UpdateWithResponseAddFriend(added);
  EXPECT_EQ(Ids(model.cachedFriends()), (std::vector<std::string>{"c"}));

  model::ResponseGetRecentOpponents opponents;
  opponents.responseOpponents = std::vector{Other("x")};
  model.UpdateWithResponseGetRecentOpponents(opponents);
  model::ResponseGetRecentOpponents opponentsFailed;
  opponentsFailed.responseStatus = "ERR_SERVER";
  model.UpdateWithResponseGetRecentOpponents(opponentsFailed);
  EXPECT_EQ(Ids(model.cachedOpponents()), (std::vector<std::string>{"x"}));
}

TEST_F(GameClientModelTest, ExchangesByCategoryAndPieceSetSpelling) {
  GameClientModel& model = LoadModel();
  // The entries cover the edge cases of filtering and naming: e1 is in two categories, e3 and e4
  // differ only in case, e5 and e6 give no set name, and e7 misses the category by its capitals.
  model::ResponsePlayerCurrencyExchanges reply;
  reply.responsePlayerExchanges = std::vector{
      Exchange("e1", {"piece_skin", "featured"}, {Currency("Persian"), Currency("Extra")}),
      Exchange("e2", {"board_skin"}, {Currency("Forest")}),
      Exchange("e3", {"piece_skin"}, {Currency("Siamese")}),
      Exchange("e4", {"piece_skin"}, {Currency("siamese")}),
      Exchange("e5", {"piece_skin"}, {}),                    // names no set
      Exchange("e6", {"piece_skin"}, {Currency(std::nullopt)}),
      Exchange("e7", {"Piece_Skin"}, {Currency("Sphynx")}),  // categories compare exactly
  };
  reply.responsePlayerExchangesOnCooldown = std::vector{Exchange("c1", {"piece_skin"}, {Currency("Bengal")})};
  model.UpdateWithResponsePlayerCurrencyExchange(reply);

  std::vector<std::string> pieces;
  for (const auto& entry : model.GetPieceExchanges()) pieces.push_back(*entry->exchange->exchangeID);
  EXPECT_EQ(pieces, (std::vector<std::string>{"e1", "e3", "e4", "e5", "e6"}));
  EXPECT_EQ(model.GetBoardExchanges().size(), 1u);
  EXPECT_EQ(model.GetFeaturedExchanges().size(), 1u);
  EXPECT_TRUE(model.GetBundleExchanges().empty());
  EXPECT_EQ(model.playerExchangesOnCooldown().size(), 1u);
  // The obtained currencies of all matching exchanges, flattened in order and not merged. e1 gives
  // two entries, e5 none, e6 an empty one, and both spellings of Siamese stay.
  EXPECT_EQ(model.GetListOfAvailableItems("piece_skin"),
            (std::vector<model::Text>{"Persian", "Extra", "Siamese", "siamese", std::nullopt}));

  // Names are looked up without regard to case and answered in the spelling the server used. An
  // unknown name falls back to "Persian", so a caller cannot tell a fallback from a real match by
  // the result.
  EXPECT_EQ(model.GetChessPieceName("PERSIAN"), "Persian");
  EXPECT_EQ(model.GetChessPieceName("SIAMESE"), "Siamese") << "the first spelling stays";
  EXPECT_EQ(model.GetChessPieceName("Unknown"), "Persian");
  EXPECT_EQ(model.GetChessPieceName("bengal"), "Persian") << "the cooldown list is not read";
  // Only the first currency of an exchange names a set, so "Extra" from e1 is missing here. e3 and
  // e4 fall together under one lower-case key.
  EXPECT_EQ(model.GetClientPieceNames(), (std::vector<std::string>{"persian", "siamese"}));
  EXPECT_EQ(model.GetServerPieceNames(), (std::vector<std::string>{"persian", "siamese"}));

  // Missing lists read as empty; the map keeps what it learnt.
  model.UpdateWithResponsePlayerCurrencyExchange(model::ResponsePlayerCurrencyExchanges{});
  EXPECT_TRUE(model.playerExchanges().empty());
  EXPECT_EQ(model.GetChessPieceName("persian"), "Persian");
}

TEST_F(GameClientModelTest, ObtainedCurrenciesAreHandedOutOnce) {
  GameClientModel& model = LoadModel();
  // Reading before any exchange has happened is allowed and gives an empty list or null.
  EXPECT_TRUE(model.GetLastExchangeObtainedCurrencies().empty());
  EXPECT_EQ(model.GetAndRemoveObtainedCurrency(), nullptr);

  auto reply = std::make_shared<model::ResponseExchangeCurrency>();
  reply->responsePlayer = MakePlayer("me");
  reply->responseObtainedCurrencies = std::vector{Currency("Persian"), Currency("Forest")};
  model.UpdateWithResponseExchangeCurrency(reply);
  EXPECT_EQ(model.lastExchangeCurrency(), reply);
  EXPECT_EQ(model.GetMyPlayerID(), "me");
  EXPECT_EQ(model.GetLastExchangeObtainedCurrencies().size(), 2u);

  EXPECT_EQ(model.GetAndRemoveObtainedCurrency()->currencyTypeDetail, "Persian");
  EXPECT_EQ(model.GetAndRemoveObtainedCurrency()->currencyTypeDetail, "Forest");
  // Handing out the last currency does not yet drop the exchange; the next call, which finds
  // nothing, does. A caller that loops until null therefore leaves the model clean.
  EXPECT_NE(model.lastExchangeCurrency(), nullptr);
  EXPECT_EQ(model.GetAndRemoveObtainedCurrency(), nullptr);
  EXPECT_EQ(model.lastExchangeCurrency(), nullptr) << "the exchange is forgotten";

  model.UpdateWithResponseExchangeCurrency(reply);
  model.ClearLastExchangeObtainedCurrencies();
  EXPECT_EQ(model.lastExchangeCurrency(), nullptr);
}

TEST_F(GameClientModelTest, JoinRequestsAreCachedAndCleared) {
  GameClientModel& model = LoadModel();
  auto join = std::make_shared<model::RequestJoinTable>(model::Lobby::LobbyType::FRIEND, 1, 0);
  auto joinFriend = std::make_shared<model::RequestJoinFriendTable>("t-9", true);
  model.SetCachedRequestJoinTable(join, "friend-1");
  model.SetCachedRequestJoinFriendTable(joinFriend);
  EXPECT_EQ(model.cachedRequestJoinTable(), join);
  EXPECT_EQ(model.cachedInviteFriendID(), "friend-1");
  EXPECT_EQ(model.cachedRequestJoinFriendTable(), joinFriend);

  // A table and a match are set here so that the next call can be seen to clear only the cached
  // requests and the invited friend's id.
  model.UpdateLocalAIMatchData(MakeTable("t", {}), MakeMatch("m", {}));
  model.ClearCachedRequestJoinTable();
  EXPECT_EQ(model.cachedRequestJoinTable(), nullptr);
  EXPECT_EQ(model.cachedRequestJoinFriendTable(), nullptr);
  EXPECT_EQ(model.cachedInviteFriendID(), std::nullopt);
  EXPECT_NE(model.match(), nullptr);

  model.SetCachedRequestJoinTable(join, std::nullopt);
  // The wider of the two clearing calls: it drops the table and the match as well as the cached
  // join request.
  model.ClearCachedMatchData();
  EXPECT_EQ(model.cachedRequestJoinTable(), nullptr);
  EXPECT_EQ(model.table(), nullptr);
  EXPECT_EQ(model.match(), nullptr);
}

TEST_F(GameClientModelTest, LoginKeysNeedDeviceStorage) {
  GameClientModel& model = LoadModel();
  // Cleared explicitly, so the test does not depend on what was current before. Saving then does
  // nothing but log, and the getters answer with empty strings.
  platform::DeviceServices::SetCurrent(nullptr);
  platform::LogCapture log;
  model.SaveLoginData("guest", "id", "token", "login");
  EXPECT_EQ(model.GetUserTokenByVendor("guest", "login"), "");
  EXPECT_EQ(model.GetPrefKeyByVendor("token", "guest", "login"), "");
  EXPECT_TRUE(log.ContainsSubstring("no device storage"));
}

TEST_F(GameClientModelTest, LoginKeysGoToTheDeviceStorage) {
  std::string pattern = (std::filesystem::temp_directory_path() / "client-model-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  std::filesystem::path folder = pattern;
  {
    // The inner block ends before the folder is removed, so the device services and the stores
    // they own are destroyed while their files still exist.
    auto credentials = platform::FileCredentialStore::Open(folder / "credentials");
    ASSERT_TRUE(credentials);
    // Reads the credential store, so it has to run before the store is moved into the device
    // services below.
    auto info = platform::LocalDeviceInfo::Create(*credentials, "1");
    ASSERT_TRUE(info);
    platform::DeviceServices device(platform::SqliteKeyValueStore::OpenInMemory(), std::move(credentials),
                                    std::move(info));
    platform::DeviceServices::SetCurrent(&device);
    GameClientModel& model = LoadModel();

    EXPECT_EQ(model.GetCurrentVendor(), "");
    device.keyValueStore().SetString(GameClientModel::LoginVendorKey, "fb");
    // An empty vendor means the current one: with "fb" saved above, "" resolves to "fb" and the
    // key becomes "player.login.fb.token". The binding key for guest, in contrast, has no vendor
    // part at all.
    EXPECT_EQ(model.GetTokenPrefKeyByVendor("", "login"), "player.login.fb.token");
    EXPECT_EQ(model.GetUserIdPrefKeyByVendor("guest", "binding"), "player.binding.userid");
    model.SaveLoginData("", "10001", "fb-token", "login");
    EXPECT_EQ(model.GetUserIdByVendor("fb", "login"), "10001");
    EXPECT_EQ(model.GetUserTokenByVendor("", "login"), "fb-token");
    // The token lives in the credential store under the same key and must not turn up in the plain
    // key-value store.
    EXPECT_EQ(device.credentialStore().Get("player.login.fb.token"), "fb-token");
    EXPECT_FALSE(device.keyValueStore().HasKey("player.login.fb.token"));
    // Cleared while device still exists; the model outlives this block and would otherwise find a
    // dangling pointer.
    platform::DeviceServices::SetCurrent(nullptr);
  }
  std::filesystem::remove_all(folder);
}

TEST_F(GameClientModelTest, ARewardsThumbnailIsTheGallerysPictureOfItsSetOrBoard) {
  GameClientModel& model = LoadModel();
  auto reward = [](const char* type, const char* detail) {
    model::GameCurrency currency;
    currency.currencyType = type;
    currency.currencyTypeDetail = detail;
    return currency;
  };
  EXPECT_EQ(model.GetRewardThumbnail(reward("PIECE_SKIN", "Siamese")), std::nullopt) << "no gallery yet";
  // The source answers with pairs of name and picture for the kind of list asked for. The type of
  // the reward picks the list, and its detail is matched against the names.
  GameClientModel::SetThumbnailSource([](GameClientModel::ThumbnailList list) {
    if (list == GameClientModel::ThumbnailList::PieceSets) {
      return std::vector<GameClientModel::Thumbnail>{{"Persian", "skin_Persian"}, {"Siamese", "skin_Siamese"}};
    }
    return std::vector<GameClientModel::Thumbnail>{{"Forest", "board_btn_Forest"}, {"Crimson", "board_btn_Crimson"}};
  });
  EXPECT_EQ(model.GetRewardThumbnail(reward("PIECE_SKIN", "SIAMESE")), "skin_Siamese") << "piece sets in any case";
  EXPECT_EQ(model.GetRewardThumbnail(reward("BOARD_SKIN", "Crimson")), "board_btn_Crimson");
  EXPECT_EQ(model.GetRewardThumbnail(reward("BOARD_SKIN", "crimson")), std::nullopt) << "boards as named";
  EXPECT_EQ(model.GetRewardThumbnail(reward("PIECE_SKIN", "Bengal")), std::nullopt);
  // "Siamese" is in the list of piece sets, but a type that is neither a piece nor a board skin
  // gets no picture, whatever its detail says.
  EXPECT_EQ(model.GetRewardThumbnail(reward("COINS", "Siamese")), std::nullopt);
  // The source is set on the class, not on this model, so it would otherwise still answer in later
  // tests of the same process.
  GameClientModel::SetThumbnailSource(nullptr);
}

}  // namespace
}  // namespace net
