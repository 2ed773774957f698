/*
 * Checks the message classes against a hand-written table and then against small JSON samples. Row
 * describes one class, Catalogue keeps the rows in one shared list, and the first two tests loop
 * over it: they make a default message, write it with TextOf, and either compare its name and key
 * order or read the text back through the base class. The later tests leave the table alone and
 * cover constructor arguments, compressed round trips, enumeration names, and how missing, null or
 * odd fields are read. A message class takes part in the first two tests only once it has a row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/codec/JsonUtil.h"
#include "model/codec/TypeRegistry.h"
#include "model/config/ConfigServerStatus.h"
#include "model/request/RequestAddFriend.h"
#include "model/request/RequestBindLogin.h"
#include "model/request/RequestBotMatchEnd.h"
#include "model/request/RequestCheckLogin.h"
#include "model/request/RequestClaimMail.h"
#include "model/request/RequestClaimNewPlayerReward.h"
#include "model/request/RequestExchangeCurrency.h"
#include "model/request/RequestFriendTableInvite.h"
#include "model/request/RequestGameConfig.h"
#include "model/request/RequestGetFriends.h"
#include "model/request/RequestGetRecentOpponents.h"
#include "model/request/RequestJoinFriendTable.h"
#include "model/request/RequestJoinTable.h"
#include "model/request/RequestLeaderboard.h"
#include "model/request/RequestLeaveTable.h"
#include "model/request/RequestLogin.h"
#include "model/request/RequestLoginData.h"
#include "model/request/RequestMatchAction.h"
#include "model/request/RequestMatchEndWatchAd.h"
#include "model/request/RequestPlayerCurrencyExchanges.h"
#include "model/request/RequestPlayerGameData.h"
#include "model/request/RequestSearchPlayers.h"
#include "model/request/RequestSelectBoardSkin.h"
#include "model/request/RequestSelectPieceSkin.h"
#include "model/request/RequestServerStatus.h"
#include "model/request/RequestSetFCMToken.h"
#include "model/request/RequestSetName.h"
#include "model/response/OtherPlayer.h"
#include "model/response/ResponseAddFriend.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseCheckLogin.h"
#include "model/response/ResponseClaimMail.h"
#include "model/response/ResponseClaimNewPlayerReward.h"
#include "model/response/ResponseExchangeCurrency.h"
#include "model/response/ResponseFriendTableInvite.h"
#include "model/response/ResponseGameConfig.h"
#include "model/response/ResponseGetFriends.h"
#include "model/response/ResponseGetRecentOpponents.h"
#include "model/response/ResponseJoinTable.h"
#include "model/response/ResponseLeaderboard.h"
#include "model/response/ResponseLeaveTable.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "model/response/ResponseMatchEndWatchAd.h"
#include "model/response/ResponsePlayerCurrencyExchanges.h"
#include "model/response/ResponsePlayerGameData.h"
#include "model/response/ResponseSearchPlayers.h"
#include "model/response/ResponseSelectBoardSkin.h"
#include "model/response/ResponseSelectPieceSkin.h"
#include "model/response/ResponseServerStatus.h"
#include "model/response/ResponseSetFCMToken.h"
#include "model/response/ResponseSetName.h"
#include "model/response/ResponseUnauthorized.h"
#include "model/response/TabbyResponseStatus.h"

namespace model {
namespace {

// One message class: how to make one, its "_class", and its keys after "_class" in
// writing order (own fields, then each base's).
struct CatalogueRow {
  // Makes a new object on each call and returns it through the common base, so rows for unrelated
  // classes fit in one vector.
  std::function<std::shared_ptr<Model>()> make;
  // Written out whole because the package part differs between rows: some begin with
  // com.orvek.game, others with com.orvek.tabby.game.
  std::string fullTypeName;
  // RequestBindLogin shows the layering: three keys of its own, then four for the device and login
  // data, then three for the login, then the four common request keys, 14 in all.
  std::vector<std::string> keys;
  // Selects the base type through which the resolving test reads the text back; false means a
  // response.
  bool request;
};

// T has to be named at the call, since no parameter mentions it, and it must be
// default-constructible and derive from Model. Whether the row is a request is worked out from T's
// base classes, so nobody has to keep a hand-set flag in step with the class.
template <class T>
CatalogueRow Row(std::string fullTypeName, std::vector<std::string> keys) {
  // The lambda captures nothing and knows T only through the template argument. The name and the
  // keys arrive by value and are moved into the row, which then owns them.
  return {[] { return std::shared_ptr<Model>(std::make_shared<T>()); }, std::move(fullTypeName), std::move(keys),
          std::is_base_of_v<RequestMessage, T>};
}

// Builds the table on the first call and hands out the same one afterwards, so the returned
// reference stays usable for the whole test run. Rows hold the way to make a message rather than a
// message, so tests can't disturb each other through shared objects.
const std::vector<CatalogueRow>& Catalogue() {
  // Request rows end with requestID, requestSchedule, requestScheduledDelay and
  // requestScheduledTime; response rows end with responseID, requestID, responseStatus and
  // responseServerTime. A field added to or moved within either common base therefore has to be
  // changed in all rows of that kind.
  static const std::vector<CatalogueRow> rows = {
    Row<RequestServerStatus>("com.orvek.game.model.request.RequestServerStatus",
             {"requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestCheckLogin>("com.orvek.game.model.request.RequestCheckLogin",
             {"requestLoginPlatform", "requestLoginUserID", "requestLoginAccessToken", "requestID", "requestSchedule",
              "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestLogin>("com.orvek.game.model.request.RequestLogin",
             {"requestDevicePlatform", "requestDeviceID", "requestInstallerName", "requestLoginData",
              "requestLoginPlatform", "requestLoginUserID", "requestLoginAccessToken", "requestID", "requestSchedule",
              "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestBindLogin>("com.orvek.game.model.request.RequestBindLogin",
             {"requestExistingPlatform", "requestExistingUserID", "requestUnbindPreviousPlayer",
              "requestDevicePlatform", "requestDeviceID", "requestInstallerName", "requestLoginData",
              "requestLoginPlatform", "requestLoginUserID", "requestLoginAccessToken", "requestID", "requestSchedule",
              "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestSetName>("com.orvek.tabby.game.model.request.RequestSetName",
             {"requestPlayerName", "requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestGetFriends>("com.orvek.tabby.game.model.request.RequestGetFriends",
             {"requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestGetRecentOpponents>("com.orvek.tabby.game.model.request.RequestGetRecentOpponents",
             {"requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestSearchPlayers>("com.orvek.tabby.game.model.request.RequestSearchPlayers",
             {"requestNameSearch", "requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestAddFriend>("com.orvek.tabby.game.model.request.RequestAddFriend",
             {"requestFriendID", "requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestFriendTableInvite>("com.orvek.tabby.game.model.request.RequestFriendTableInvite",
             {"requestTableID", "requestFriendIDs", "requestID", "requestSchedule", "requestScheduledDelay",
              "requestScheduledTime"}),
    Row<RequestJoinTable>("com.orvek.tabby.game.model.request.RequestJoinTable",
             {"requestLobbyType", "requestLobbyNum", "requestColour", "requestID", "requestSchedule",
              "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestJoinFriendTable>("com.orvek.tabby.game.model.request.RequestJoinFriendTable",
             {"requestTableID", "requestAcceptInvitation", "requestID", "requestSchedule", "requestScheduledDelay",
              "requestScheduledTime"}),
    Row<RequestLeaveTable>("com.orvek.tabby.game.model.request.RequestLeaveTable",
             {"requestTableID", "requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestMatchAction>("com.orvek.tabby.game.model.request.RequestMatchAction",
             {"requestTimeoutAction", "requestMatchID", "requestPromptID", "requestActionAction", "requestMoveIndex",
              "requestPromotion", "requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestBotMatchEnd>("com.orvek.tabby.game.model.request.RequestBotMatchEnd",
             {"requestMatch", "requestMatchResult", "requestID", "requestSchedule", "requestScheduledDelay",
              "requestScheduledTime"}),
    Row<RequestMatchEndWatchAd>("com.orvek.tabby.game.model.request.RequestMatchEndWatchAd",
             {"requestMatchID", "requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestPlayerGameData>("com.orvek.tabby.game.model.request.RequestPlayerGameData",
             {"requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestPlayerCurrencyExchanges>("com.orvek.tabby.game.model.request.RequestPlayerCurrencyExchanges",
             {"requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<RequestExchangeCurrency>("com.orvek.tabby.game.model.request.RequestExchangeCurrency",
             {"requestExchangeID", "requestIAPReceipt", "requestID", "requestSchedule", "requestScheduledDelay",
              "requestScheduledTime"}),
    Row<RequestClaimNewPlayerReward>("com.orvek.tabby.game.model.request.RequestClaimNewPlayerReward",
             {"requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<ResponseServerStatus>("com.orvek.game.model.response.ResponseServerStatus",
             {"responseServerMaintenance", "responseConfigServerStatus", "responseID", "requestID", "responseStatus",
              "responseServerTime"}),
    Row<ResponseLogin>("com.orvek.game.model.response.ResponseLogin",
             {"responsePlayerID", "responsePlayerData", "responseGameConfigData", "responseReconnectTableData",
              "responseReconnectMatchData", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseCheckLogin>("com.orvek.game.model.response.ResponseCheckLogin",
             {"responsePlayerData", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseUnauthorized>("com.orvek.game.model.response.ResponseUnauthorized",
             {"responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseSetName>("com.orvek.tabby.game.model.response.ResponseSetName",
             {"responsePlayer", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseGetFriends>("com.orvek.tabby.game.model.response.ResponseGetFriends",
             {"responseFriends", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseGetRecentOpponents>("com.orvek.tabby.game.model.response.ResponseGetRecentOpponents",
             {"responseOpponents", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseSearchPlayers>("com.orvek.tabby.game.model.response.ResponseSearchPlayers",
             {"responsePlayers", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseAddFriend>("com.orvek.tabby.game.model.response.ResponseAddFriend",
             {"responsePlayer", "responseFriend", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseFriendTableInvite>("com.orvek.tabby.game.model.response.ResponseFriendTableInvite",
             {"responseSuccessfulInvites", "responseFriend", "responseLobbyID", "responseTableID", "responseID",
              "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseJoinTable>("com.orvek.tabby.game.model.response.ResponseJoinTable",
             {"responsePlayer", "responseTable", "responseMatch", "responseID", "requestID", "responseStatus",
              "responseServerTime"}),
    Row<ResponseLeaveTable>("com.orvek.tabby.game.model.response.ResponseLeaveTable",
             {"responsePlayer", "responseTable", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseMatchAction>("com.orvek.tabby.game.model.response.ResponseMatchAction",
             {"matchBoardJson", "responseSequence", "responseTimeoutAction", "responseActionPlayerSeat",
              "responseActionAction", "responseMove", "responsePromotion", "responsePlayerCountdownRemaining",
              "responseMatchBoard", "responseMatchActionPrompt", "responseMatchActionsCount", "responseID",
              "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseMatchEnd>("com.orvek.tabby.game.model.response.ResponseMatchEnd",
             {"responseMatchAction", "responsePlayer", "responseTable", "responseMatch", "responseConfigVersion",
              "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseBotMatchEnd>("com.orvek.tabby.game.model.response.ResponseBotMatchEnd",
             {"responsePlayer", "responseMatch", "responseCurrenciesGained", "responseConfigVersion", "responseID",
              "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponseMatchEndWatchAd>("com.orvek.tabby.game.model.response.ResponseMatchEndWatchAd",
             {"responsePlayer", "responseReward", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<ResponsePlayerGameData>("com.orvek.tabby.game.model.response.ResponsePlayerGameData",
             {"responsePlayer", "responseTable", "responseMatch", "responseID", "requestID", "responseStatus",
              "responseServerTime"}),
    Row<ResponsePlayerCurrencyExchanges>("com.orvek.tabby.game.model.response.ResponsePlayerCurrencyExchanges",
             {"responsePlayerExchanges", "responsePlayerExchangesOnCooldown", "responseID", "requestID",
              "responseStatus", "responseServerTime"}),
    Row<ResponseExchangeCurrency>("com.orvek.tabby.game.model.response.ResponseExchangeCurrency",
             {"responsePlayer", "responseObtainedCurrencies", "responseID", "requestID", "responseStatus",
              "responseServerTime"}),
    Row<ResponseClaimNewPlayerReward>("com.orvek.tabby.game.model.response.ResponseClaimNewPlayerReward",
             {"responsePlayer", "responseClaimedRewards", "responseID", "requestID", "responseStatus",
              "responseServerTime"}),
    Row<RequestGameConfig>("com.orvek.tabby.game.model.request.RequestGameConfig",
             {"requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<ResponseGameConfig>("com.orvek.tabby.game.model.response.ResponseGameConfig",
             {"responseGameConfig", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<RequestLeaderboard>("com.orvek.tabby.game.model.request.RequestLeaderboard",
             {"requestLeaderboardType", "requestLeaderboardLength", "requestPlayerScore", "requestPlayerRank",
              "requestNextRankScore", "requestNearbyLeaderboardLength", "requestFriendsLeaderboard",
              "requestSeasonAndSubseasons", "requestID", "requestSchedule", "requestScheduledDelay",
              "requestScheduledTime"}),
    Row<ResponseLeaderboard>("com.orvek.tabby.game.model.response.ResponseLeaderboard",
             {"responseLeaderboard", "responseNearbyLeaderboard", "responseLeaderboardPlayer", "responseID",
              "requestID", "responseStatus", "responseServerTime"}),
    Row<RequestClaimMail>("com.orvek.tabby.game.model.request.RequestClaimMail",
             {"requestMailID", "requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<ResponseClaimMail>("com.orvek.tabby.game.model.response.ResponseClaimMail",
             {"responsePlayer", "responseClaimedRewards", "responseID", "requestID", "responseStatus",
              "responseServerTime"}),
    Row<RequestSelectBoardSkin>("com.orvek.tabby.game.model.request.RequestSelectBoardSkin",
             {"requestSkin", "requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<ResponseSelectBoardSkin>("com.orvek.tabby.game.model.response.ResponseSelectBoardSkin",
             {"responsePlayer", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<RequestSelectPieceSkin>("com.orvek.tabby.game.model.request.RequestSelectPieceSkin",
             {"requestSkin", "requestID", "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
    Row<ResponseSelectPieceSkin>("com.orvek.tabby.game.model.response.ResponseSelectPieceSkin",
             {"responsePlayer", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<RequestSetFCMToken>("com.orvek.tabby.game.model.request.RequestSetFCMToken",
             {"requestPlayerFCMToken", "requestID", "requestSchedule", "requestScheduledDelay",
              "requestScheduledTime"}),
    Row<ResponseSetFCMToken>("com.orvek.tabby.game.model.response.ResponseSetFCMToken",
             {"responsePlayer", "responseID", "requestID", "responseStatus", "responseServerTime"}),
    Row<RequestLoginData>("com.orvek.tabby.game.model.request.RequestLoginData",
             {"requestPlayerLocalTime", "requestClientVersion", "requestLanguage", "requestEmailAddress", "requestID",
              "requestSchedule", "requestScheduledDelay", "requestScheduledTime"}),
  };
  return rows;
}

// Lists only the top-level keys, in the order items() yields them. The order checks rely on Json
// keeping the order of the text: if it sorted its keys, "online" would come before "playerName"
// and the OtherPlayer check would fail.
std::vector<std::string> KeysOf(const Json& json) {
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  return keys;
}

// Sorts out whether the record is a request or a response before writing it, because the table
// hands out plain Model pointers while the writer is called with one of the two message bases.
std::string TextOf(const Model& record) {
  // The pointer form of the cast gives null for a response, which then falls through to the next
  // line.
  if (const auto* request = dynamic_cast<const RequestMessage*>(&record)) return JsonUtil::ToJson(*request);
  // The reference form throws std::bad_cast for a record that is neither kind, so such a record
  // fails the test instead of yielding some text.
  return JsonUtil::ToJson(dynamic_cast<const ResponseMessage&>(record));
}

// The class name has to agree in two places, TypeName() and the value of "_class" in the text, and
// "_class" has to be the first key written.
TEST(Catalogue, EveryMessageWritesItsClassThenItsKeysInOrder) {
  for (const auto& row : Catalogue()) {
    // Adds the class name to any failure inside this pass of the loop; a mismatch in the keys
    // alone would not say which row it came from.
    SCOPED_TRACE(row.fullTypeName);
    const auto message = row.make();
    EXPECT_EQ(message->TypeName(), row.fullTypeName);
    // Works on the written text rather than on the object's fields. The messages are default-made,
    // so this also requires unset fields to be written: RequestSetName must show requestPlayerName
    // although no name was given.
    const Json json = JsonUtil::Parse(TextOf(*message));
    // The rows leave "_class" out, so it is put in front here. ResponseUnauthorized, with four
    // keys in its row, is thus expected to write five.
    std::vector<std::string> expected{"_class"};
    expected.insert(expected.end(), row.keys.begin(), row.keys.end());
    // Comparing whole vectors catches a missing key, an extra key and a swapped pair alike.
    EXPECT_EQ(KeysOf(json), expected);
    EXPECT_EQ(json["_class"], row.fullTypeName);
  }
}

// The reader is asked only for the request or response base, so the concrete class has to be found
// from "_class" in the text. Each message is written, read and written again.
TEST(Catalogue, EveryClassNameResolvesToItsClass) {
  for (const auto& row : Catalogue()) {
    SCOPED_TRACE(row.fullTypeName);
    // ASSERT leaves the whole test and not just this pass, so the first unregistered class stops
    // the loop; a failed EXPECT below lets the remaining rows run.
    ASSERT_TRUE(TypeRegistry::Instance().Contains(row.fullTypeName));
    // The text is kept for the last comparison, because a second make() would give a request with
    // a different requestID.
    const std::string text = TextOf(*row.make());
    // Declared with the common base since the two branches yield pointers to different message
    // bases.
    std::shared_ptr<Model> read;
    if (row.request) {
      read = JsonUtil::FromJson<RequestMessage>(text);
    } else {
      read = JsonUtil::FromJson<ResponseMessage>(text);
    }
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TypeName(), row.fullTypeName);
    // An exact match requires the requestID to come from the text: a reader that kept the id given
    // to the new object at construction would fail here for requests.
    EXPECT_EQ(TextOf(*read), text);
  }
}

// OtherPlayer writes no "_class", so it can't have a row in the table, whose order test expects
// that key first. Its class name must be registered all the same.
TEST(Catalogue, OtherPlayerIsAPlainRecord) {
  const Json json = JsonUtil::Parse(JsonUtil::ToJson(OtherPlayer{}));
  // The parentheses around the vector are needed because the preprocessor splits macro arguments
  // at commas inside braces.
  EXPECT_EQ(KeysOf(json), (std::vector<std::string>{"_id", "playerName", "playerUpdatedDate", "online"}));
  EXPECT_TRUE(TypeRegistry::Instance().Contains("com.orvek.tabby.game.model.response.OtherPlayer"));

  // The three entries differ on purpose in shape: one is full and has a "mood" key the class
  // doesn't write, one is null, and one has only an id. None of them may make the list as a whole
  // unreadable.
  const auto friends = JsonUtil::FromJson<ResponseGetFriends>(
      R"({"_class":"com.orvek.tabby.game.model.response.ResponseGetFriends","responseFriends":[)"
      R"({"_id":"p1","playerName":"Mochi","playerUpdatedDate":{"$date":"2024-03-01T10:00:00.000+0000"},)"
      R"("online":true,"mood":"sleepy"},null,{"_id":"p2"}],"responseStatus":"SUCCESS"})");
  // The pointer, the presence of the list and its length are asserted in this order because each
  // later line dereferences what the earlier one has confirmed.
  ASSERT_NE(friends, nullptr);
  ASSERT_TRUE(friends->responseFriends.has_value());
  // The null entry counts. If it were dropped, "p2" would move from index 2 to index 1.
  ASSERT_EQ(friends->responseFriends->size(), 3u);
  // Text can be absent, so comparing with a Text value gives a plain failure for a missing name
  // where a dereference would not be valid.
  EXPECT_EQ((*friends->responseFriends)[0]->playerName, Text("Mochi"));
  EXPECT_TRUE((*friends->responseFriends)[0]->online);
  // The date is read from its object form, with the time under "$date".
  EXPECT_TRUE((*friends->responseFriends)[0]->playerUpdatedDate.has_value());
  // A null entry stays in the list as a null pointer, so code that walks such a list has to test
  // each element before using it.
  EXPECT_EQ((*friends->responseFriends)[1], nullptr);
  // A flag missing from the text reads as false, while a missing name stays absent and can be told
  // apart from a given one.
  EXPECT_FALSE((*friends->responseFriends)[2]->online);
  EXPECT_FALSE((*friends->responseFriends)[2]->playerName.has_value());
}

// Most parameters here are strings, so two swapped ones would still compile. Each call therefore
// uses values that differ from one another, and each check names the field the value must land in.
TEST(Catalogue, ConstructorsStoreTheirArgumentsInOrder) {
  const RequestCheckLogin check("GUEST", "user-1", "token-hash");
  EXPECT_EQ(check.requestLoginPlatform, Text("GUEST"));
  EXPECT_EQ(check.requestLoginUserID, Text("user-1"));
  EXPECT_EQ(check.requestLoginAccessToken, Text("token-hash"));
  // A constructed message already carries its class name, before anything is written.
  EXPECT_EQ(check._class, Text("com.orvek.game.model.request.RequestCheckLogin"));

  // The constructor takes the three login values first and the device values after them, the
  // reverse of the JSON, where RequestLogin's own device keys come before the login keys of its
  // base.
  const RequestLogin login("FB", "fb-7", "fb-token", "Android", "device-9", "Unknown", std::nullopt);
  EXPECT_EQ(login.requestLoginPlatform, Text("FB"));
  EXPECT_EQ(login.requestLoginUserID, Text("fb-7"));
  EXPECT_EQ(login.requestLoginAccessToken, Text("fb-token"));
  EXPECT_EQ(login.requestDevicePlatform, Text("Android"));
  EXPECT_EQ(login.requestDeviceID, Text("device-9"));
  EXPECT_EQ(login.requestInstallerName, Text("Unknown"));
  // Passing std::nullopt leaves the login data absent.
  EXPECT_FALSE(login.requestLoginData.has_value());
  EXPECT_EQ(login._class, Text("com.orvek.game.model.request.RequestLogin"));

  const RequestSetName rename("Whiskers");
  EXPECT_EQ(rename.requestPlayerName, Text("Whiskers"));
  const RequestFriendTableInvite invite("table-3", std::vector<Text>{Text("friend-1")});
  EXPECT_EQ(invite.requestTableID, Text("table-3"));
  EXPECT_EQ(invite.requestFriendIDs, (List<Text>{{Text("friend-1")}}));
  const RequestJoinFriendTable accept("table-3", true);
  EXPECT_TRUE(accept.requestAcceptInvitation);
  const RequestExchangeCurrency buy("IAP_64_COINS", "receipt");
  EXPECT_EQ(buy.requestExchangeID, Text("IAP_64_COINS"));
  EXPECT_EQ(buy.requestIAPReceipt, Text("receipt"));
  // The date is only passed through here; the BindLogin test compares one after a round trip.
  const RequestLoginData data(kZeroDate, "1.2.3", "en", "cat@example.org");
  EXPECT_EQ(data.requestClientVersion, Text("1.2.3"));
  EXPECT_EQ(data.requestLanguage, Text("en"));
  EXPECT_EQ(data.requestEmailAddress, Text("cat@example.org"));
  // From here on each class takes a single argument, so only the target field could be wrong, and
  // a temporary that lives until the end of its statement is enough.
  EXPECT_EQ(RequestSelectBoardSkin("Forest").requestSkin, Text("Forest"));
  EXPECT_EQ(RequestSelectPieceSkin("Royal").requestSkin, Text("Royal"));
  EXPECT_EQ(RequestSetFCMToken("fcm").requestPlayerFCMToken, Text("fcm"));
  EXPECT_EQ(RequestClaimMail("mail-1").requestMailID, Text("mail-1"));
  EXPECT_EQ(RequestMatchEndWatchAd("match-1").requestMatchID, Text("match-1"));
  EXPECT_EQ(RequestLeaveTable("table-1").requestTableID, Text("table-1"));
  EXPECT_EQ(RequestAddFriend("friend-2").requestFriendID, Text("friend-2"));
  EXPECT_EQ(RequestSearchPlayers("mo").requestNameSearch, Text("mo"));

  // Every request gets its own id and no schedule.
  EXPECT_NE(RequestGetFriends().requestID, RequestGetFriends().requestID);
  EXPECT_FALSE(RequestGetFriends().requestSchedule);
}

// The login data is wrapped twice: its own ToData result becomes a field of the bind request, and
// the bind request then goes through ToData as well. The test unwraps them in the opposite order,
// the outer request first.
TEST(Catalogue, BindLoginCarriesItsLoginDataCompressed) {
  // 1'709'287'200'000 milliseconds since the epoch is 2024-03-01 10:00:00 UTC.
  const RequestLoginData data(DateTime{std::chrono::milliseconds(1'709'287'200'000)}, "1.4.0", "en", "");
  // The first three arguments describe the existing login and whether to unbind; the other seven
  // follow the order of RequestLogin's constructor.
  const RequestBindLogin bind("GUEST", "guest-1", true, "FB", "fb-7", "fb-token", "Android", "device-9", "Unknown",
                              data.ToData());
  EXPECT_EQ(bind.requestExistingPlatform, Text("GUEST"));
  EXPECT_EQ(bind.requestExistingUserID, Text("guest-1"));
  EXPECT_TRUE(bind.requestUnbindPreviousPlayer);
  EXPECT_EQ(bind.requestLoginPlatform, Text("FB"));
  EXPECT_EQ(bind.requestDeviceID, Text("device-9"));
  EXPECT_EQ(bind._class, Text("com.orvek.game.model.request.RequestBindLogin"));
  // Must hold before the next line dereferences the field.
  ASSERT_TRUE(bind.requestLoginData.has_value());
  // The field holds the data with its opening quotation mark still in place, and
  // RequestMessage::FromData accepts it in that form further down.
  EXPECT_EQ(bind.requestLoginData->front(), '"');

  // Through the compressed text of the whole request and back.
  const auto sent = RequestMessage::FromData(bind.ToData());
  // FromData yields the request base, and the cast gives null if "_class" led to some other class.
  const auto received = std::dynamic_pointer_cast<RequestBindLogin>(sent);
  ASSERT_NE(received, nullptr);
  // Reading must restore the id that was sent and not keep a newly made one, or a reply could not
  // be matched to its request.
  EXPECT_EQ(received->requestID, bind.requestID);
  EXPECT_EQ(received->requestInstallerName, Text("Unknown"));

  // Taken from the received copy rather than from bind, so this also shows that the outer round
  // trip left the nested data readable.
  const auto inner = std::dynamic_pointer_cast<RequestLoginData>(RequestMessage::FromData(received->requestLoginData));
  ASSERT_NE(inner, nullptr);
  // Both messages are requests with an id each. The nested one must keep its own through both
  // layers and must not take on the id of the request that carries it.
  EXPECT_EQ(inner->requestID, data.requestID);
  EXPECT_NE(inner->requestID, bind.requestID);
  EXPECT_EQ(inner->requestPlayerLocalTime, data.requestPlayerLocalTime);
  EXPECT_EQ(inner->requestClientVersion, Text("1.4.0"));
  EXPECT_EQ(inner->requestEmailAddress, Text(""));
}

// The lobby kind travels as its enumerator's name, so the text does not depend on the enumerators'
// numeric values, while the lobby number and the colour travel as plain numbers.
TEST(Catalogue, JoinTableWritesTheLobbyKindByName) {
  // The number and the colour are given different values, 1 and 2, so that an exchange of the two
  // would show.
  const RequestJoinTable join(Lobby::LobbyType::BOT, 1, 2);
  const Json json = JsonUtil::Parse(JsonUtil::ToJson(join));
  EXPECT_EQ(json["requestLobbyType"], "BOT");
  EXPECT_EQ(json["requestLobbyNum"], 1);
  EXPECT_EQ(json["requestColour"], 2);

  // Here the concrete class is asked for directly, unlike in the table test, which reads through
  // the base.
  const auto back = JsonUtil::FromJson<RequestJoinTable>(JsonUtil::ToJson(join));
  EXPECT_EQ(back->requestLobbyType, Lobby::LobbyType::BOT);
  // A kind that is no member cannot be read into the plain enumeration field.
  EXPECT_THROW(JsonUtil::FromJson<RequestJoinTable>(R"({"requestLobbyType":"TOURNAMENT"})"), JsonError);
}

// RequestLeaderboard can be made from several argument lists, told apart by number and type. Each
// block checks that the given values reach the right fields and, for the shortest form, that the
// fields not given stay zero, false or absent.
TEST(Catalogue, LeaderboardRequestForms) {
  using Type = TabbyLeaderboard::LeaderboardType;
  // The third argument is a bool and means the friends flag. Taken as a number it would become a
  // nearby length of 1, which the check for 0 below would catch.
  const RequestLeaderboard shortForm(Type::NONE, 10, true);
  EXPECT_EQ(shortForm.requestLeaderboardLength, 10);
  EXPECT_EQ(shortForm.requestNearbyLeaderboardLength, 0);
  EXPECT_TRUE(shortForm.requestFriendsLeaderboard);
  // One check for three flags: it fails if any of them is set, without saying which.
  EXPECT_FALSE(shortForm.requestPlayerScore || shortForm.requestPlayerRank || shortForm.requestNextRankScore);
  EXPECT_FALSE(shortForm.requestSeasonAndSubseasons.has_value());

  // With an int in third place the value is the nearby length, and the friends flag moves to
  // fourth.
  const RequestLeaderboard nearby(Type::NONE, 10, 3, false);
  EXPECT_EQ(nearby.requestNearbyLeaderboardLength, 3);
  EXPECT_FALSE(nearby.requestFriendsLeaderboard);

  // The list must keep the order given, 4 before 2; it is neither sorted nor checked against the
  // other arguments here.
  const RequestLeaderboard seasonal(Type::NONE, 10, 3, false, std::vector<std::int32_t>{4, 2});
  EXPECT_EQ(seasonal.requestSeasonAndSubseasons, (List<std::int32_t>{{4, 2}}));

  // Score, rank and next-rank score are passed as true, false, true, in the order of their JSON
  // keys. Neighbours differ, so a shift by one position would show.
  const RequestLeaderboard full(Type::NONE, 20, true, false, true, 5, true, std::vector<std::int32_t>{1});
  EXPECT_TRUE(full.requestPlayerScore);
  EXPECT_FALSE(full.requestPlayerRank);
  EXPECT_TRUE(full.requestNextRankScore);
  EXPECT_EQ(full.requestNearbyLeaderboardLength, 5);
  EXPECT_EQ(JsonUtil::Parse(JsonUtil::ToJson(full))["requestLeaderboardType"], "NONE");
}

// Built from a match alone, the message has neither class name nor status, whereas a default-made
// ResponseMatchEnd does have its class name, as its row in the table requires.
TEST(Catalogue, LocalMatchEndHoldsOnlyTheMatch) {
  const auto match = std::make_shared<Match>();
  const ResponseMatchEnd end(match);
  // Compares pointers: the message refers to the very Match that was passed in, so a later change
  // to that object is visible through both.
  EXPECT_EQ(end.responseMatch, match);
  EXPECT_FALSE(end._class.has_value());
  EXPECT_FALSE(end.responseStatus.has_value());
  EXPECT_EQ(end.responseMatchAction, nullptr);
  // No status was set, so IsResponseSuccess has to count an absent status as success. Code that
  // tests for success can thus handle a local match end.
  EXPECT_TRUE(end.IsResponseSuccess());

  // A match end without its last action is complete.
  const auto read = ResponseMessage::FromData(CodecUtil::CompressAsString(std::string_view(
      R"({"_class":"com.orvek.tabby.game.model.response.ResponseMatchEnd","responseMatch":{"_id":"m1"},)"
      R"("responseConfigVersion":42,"responseStatus":"SUCCESS"})")));
  // Reading went through the response base, so "_class" has to lead to ResponseMatchEnd for this
  // cast to give a pointer.
  const auto matchEnd = std::dynamic_pointer_cast<ResponseMatchEnd>(read);
  ASSERT_NE(matchEnd, nullptr);
  EXPECT_EQ(matchEnd->responseMatchAction, nullptr);
  // The nested match needs no more than its id in the text to be read.
  EXPECT_EQ(matchEnd->responseMatch->_id, Text("m1"));
  EXPECT_EQ(matchEnd->responseConfigVersion, 42);
}

// The reply mixes a full offer that also has an "extra" key, a null entry, and an offer lacking
// its exchange and holding its expiry in another form. What can't be read is left unset, and the
// rest of the reply still arrives.
TEST(Catalogue, PlayerExchangesDecodeLeniently) {
  const auto reply = JsonUtil::FromJson<ResponsePlayerCurrencyExchanges>(
      R"({"_class":"com.orvek.tabby.game.model.response.ResponsePlayerCurrencyExchanges",)"
      R"("responsePlayerExchanges":[{"exchange":{"exchangeID":"BOARD_SKIN_FOREST","categories":["board_skin"],)"
      R"("currenciesObtained":[{"currencyType":"BOARD_SKIN","currencyTypeDetail":"Forest"}]},)"
      R"("purchaseRemaining":2,"expiry":{"$date":"2024-03-08T00:00:00.000+0000"},"cooldown":null,"extra":1},)"
      R"(null,{"purchaseRemaining":1,"expiry":"2024-03-08"}],"responsePlayerExchangesOnCooldown":[]})");
  ASSERT_NE(reply, nullptr);
  // Null keeps its place in the list, so the incomplete offer is found at index 2.
  ASSERT_EQ(reply->responsePlayerExchanges->size(), 3u);
  const auto& forest = (*reply->responsePlayerExchanges)[0];
  EXPECT_EQ(forest->purchaseRemaining, 2);
  EXPECT_TRUE(forest->expiry.has_value());
  // An explicit null for an optional date reads as absent and does not raise an error.
  EXPECT_FALSE(forest->cooldown.has_value());
  // "Forest" in this spelling occurs only as the currencyTypeDetail of the BOARD_SKIN entry; the
  // exchangeID has it in capitals. GetBoard therefore has to look into the obtained currencies and
  // can't take the name from the id.
  EXPECT_EQ(forest->exchange->GetBoard(), Text("Forest"));
  EXPECT_EQ((*reply->responsePlayerExchanges)[1], nullptr);
  // A bare date string is no date; an offer without its exchange is still read.
  const auto& bare = (*reply->responsePlayerExchanges)[2];
  EXPECT_FALSE(bare->expiry.has_value());
  EXPECT_EQ(bare->exchange, nullptr);
  // An empty array arrives as a list that is present and has no elements.
  EXPECT_TRUE(reply->responsePlayerExchangesOnCooldown->empty());
}

// Covers the nested configuration section: how the minimum versions are looked up by platform,
// what comes back when there is none, and which keys the section writes inside a response.
TEST(Catalogue, ServerStatusMinimumVersions) {
  const auto status = std::dynamic_pointer_cast<ResponseServerStatus>(JsonUtil::FromJson<ResponseMessage>(
      R"({"_class":"com.orvek.game.model.response.ResponseServerStatus","responseServerMaintenance":false,)"
      R"("responseConfigServerStatus":{"_id":"com.orvek.game.model.config.ConfigServerStatus",)"
      R"("configServerTimezoneOffset":8,"configMinClientVersions":{"android":"1.2.0"},)"
      R"("configMaintenanceEndDate":{"$date":"2024-03-01T06:00:00.000+0000"}}})"));
  // Null if the text could not be read or led to another class, and the section is reached through
  // this pointer.
  ASSERT_NE(status, nullptr);
  // A reference into status, valid only as long as status is alive.
  const auto& config = status->responseConfigServerStatus;
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->configServerTimezoneOffset, 8);
  // The versions are held as a map from platform name to version, and this accessor must pick the
  // "android" entry.
  EXPECT_EQ(config->configMinClientVersion(), Text("1.2.0"));
  // The map is present but has no entry for iOS, so the answer is absent rather than an error or
  // the Android version.
  EXPECT_FALSE(config->configMinIOSClientVersion().has_value());
  // The same holds for a section into which no versions have been read.
  EXPECT_FALSE(ConfigServerStatus().configMinClientVersion().has_value());
  // Nested, the section's id is an ordinary field written in its place, after its own fields.
  const Json json = JsonUtil::Parse(JsonUtil::ToJson(*status));
  // Keys that the text above lacked, such as configMaintenanceMessage, are written too, and the
  // nested section gets no "_class" of its own.
  EXPECT_EQ(KeysOf(json["responseConfigServerStatus"]),
            (std::vector<std::string>{"configServerTimezoneOffset", "configMinClientVersions",
                                      "configMaintenanceMessage", "configLocMaintenanceMessage",
                                      "configMaintenanceEndDate", "_id"}));
}

// Pins positions as well as spellings. The samples are spread over the table, so a name inserted
// or removed in the middle shifts at least the later ones and fails the test.
TEST(Catalogue, StatusNamesInTheirOrder) {
  const auto& names = EnumTable<TabbyResponseStatus>().Names();
  // Asserted before the fixed indexes below are used. With 56 names the last index is 55.
  ASSERT_EQ(names.size(), 56u);
  EXPECT_EQ(names.front(), "ERR_CANNOT_RENAME");
  EXPECT_EQ(names[10], "ERR_LOBBY_NOT_FOUND");
  EXPECT_EQ(names[26], "ERR_NOT_ENOUGH_COINS");
  EXPECT_EQ(names[47], "ERR_INVALID_MOVE");
  EXPECT_EQ(names.back(), "ERR_IAP_NOT_INITIALIZED");
  // This line goes from value to name and the next from name to value, each with a different
  // status.
  EXPECT_EQ(EnumName(TabbyResponseStatus::ERR_NAME_CONTAINS_PROFANITY), "ERR_NAME_CONTAINS_PROFANITY");
  EXPECT_EQ(EnumFromName<TabbyResponseStatus>("ERR_INVALID_PROMOTION"), TabbyResponseStatus::ERR_INVALID_PROMOTION);
  // Checks the enumerator's number itself and not the name table; one more unnumbered enumerator
  // ahead of it would make it 46.
  EXPECT_EQ(static_cast<int>(TabbyResponseStatus::ERR_INVALID_ACTION), 45);
}

}  // namespace
}  // namespace model
