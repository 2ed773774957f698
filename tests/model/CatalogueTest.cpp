/*
 * Checks the wire format of the request and reply messages against a hand-written table, then the
 * special cases of single classes. Each table row can make a default message and states its class
 * name and its keys in writing order; one test compares the written JSON with the row, another
 * reads that text back through the base class and expects the same text again. The tests after
 * these build messages through their constructors or decode literal JSON, covering nulls, absent
 * and unknown keys, enumeration names and compressed nested data. The table is the only state the
 * tests share, and it is never changed once built, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
  // Gives a new default-constructed message on each call, so no test sees a message that another
  // one used.
  std::function<std::shared_ptr<Model>()> make;
  std::string fullTypeName;
  // Excludes "_class", which the writing test puts in front itself.
  std::vector<std::string> keys;
  // Selects the base class through which the text is read back: RequestMessage or ResponseMessage.
  bool request;
};

// The shared model classes' package and the game's own.
constexpr std::string_view kCore = "com.orvek.game.model.";
// The package follows the class and not its topic: RequestLogin belongs to the shared package, but
// RequestLoginData, which travels inside it, to the game's own.
constexpr std::string_view kTabby = "com.orvek.tabby.game.model.";

// What every request, and every reply, writes after its own keys.
const std::vector<std::string> kRequestKeys = {"requestID", "requestSchedule", "requestScheduledDelay",
                                               "requestScheduledTime"};
// A reply has both its own id and a requestID, so the key "requestID" comes first among a
// request's common keys but second among a reply's.
const std::vector<std::string> kResponseKeys = {"responseID", "requestID", "responseStatus", "responseServerTime"};
// A login check's keys, and a login's before them: a binding is a login is a check.
const std::vector<std::string> kCheckLoginKeys = {"requestLoginPlatform", "requestLoginUserID",
                                                  "requestLoginAccessToken"};
// Only the fields that a login adds to a check. Rows combine the two lists with Keys, own fields
// first.
const std::vector<std::string> kLoginKeys = {"requestDevicePlatform", "requestDeviceID", "requestInstallerName",
                                             "requestLoginData"};

// Appends the base's keys after the class's own, and calls can be nested for deeper inheritance.
// RequestBindLogin has 3 own keys, then 4 from the login and 3 from the check, which makes 10; Row
// adds the 4 common request keys, so 14 follow "_class".
std::vector<std::string> Keys(std::vector<std::string> own, const std::vector<std::string>& inherited) {
  own.insert(own.end(), inherited.begin(), inherited.end());
  return own;
}

// Builds a table row from a message type. The caller gives only the package, the short name and
// the keys above the common base; whether it is a request is taken from the type itself, which
// picks both the "request." or "response." part of the name and the common keys. RequestLeaveTable
// with its one key thus gets five keys in all.
template <class T>
CatalogueRow Row(std::string_view package, const std::string& className, std::vector<std::string> ownKeys) {
  constexpr bool request = std::is_base_of_v<RequestMessage, T>;
  return {[] { return std::shared_ptr<Model>(std::make_shared<T>()); },
          std::string(package) + (request ? "request." : "response.") + className,
          Keys(std::move(ownKeys), request ? kRequestKeys : kResponseKeys), request};
}

// The expected format, written by hand so that a renamed, moved or dropped field in a class shows
// up as a difference. A new message class is not covered until it gets a row here. Keys must be in
// writing order, but the order of the rows does not matter.
const std::vector<CatalogueRow>& Catalogue() {
  // Built on the first call, when the key lists above, which are initialised at program start, are
  // ready to be copied into the rows.
  static const std::vector<CatalogueRow> rows = {
      Row<RequestServerStatus>(kCore, "RequestServerStatus", {}),
      Row<RequestCheckLogin>(kCore, "RequestCheckLogin", kCheckLoginKeys),
      Row<RequestLogin>(kCore, "RequestLogin", Keys(kLoginKeys, kCheckLoginKeys)),
      Row<RequestBindLogin>(kCore, "RequestBindLogin",
                            Keys({"requestExistingPlatform", "requestExistingUserID", "requestUnbindPreviousPlayer"},
                                 Keys(kLoginKeys, kCheckLoginKeys))),
      Row<RequestSetName>(kTabby, "RequestSetName", {"requestPlayerName"}),
      Row<RequestGetFriends>(kTabby, "RequestGetFriends", {}),
      Row<RequestGetRecentOpponents>(kTabby, "RequestGetRecentOpponents", {}),
      Row<RequestSearchPlayers>(kTabby, "RequestSearchPlayers", {"requestNameSearch"}),
      Row<RequestAddFriend>(kTabby, "RequestAddFriend", {"requestFriendID"}),
      Row<RequestFriendTableInvite>(kTabby, "RequestFriendTableInvite", {"requestTableID", "requestFriendIDs"}),
      Row<RequestJoinTable>(kTabby, "RequestJoinTable", {"requestLobbyType", "requestLobbyNum", "requestColour"}),
      Row<RequestJoinFriendTable>(kTabby, "RequestJoinFriendTable", {"requestTableID", "requestAcceptInvitation"}),
      Row<RequestLeaveTable>(kTabby, "RequestLeaveTable", {"requestTableID"}),
      Row<RequestMatchAction>(kTabby, "RequestMatchAction",
                              {"requestTimeoutAction", "requestMatchID", "requestPromptID", "requestActionAction",
                               "requestMoveIndex", "requestPromotion"}),
      Row<RequestBotMatchEnd>(kTabby, "RequestBotMatchEnd", {"requestMatch", "requestMatchResult"}),
      Row<RequestMatchEndWatchAd>(kTabby, "RequestMatchEndWatchAd", {"requestMatchID"}),
      Row<RequestPlayerGameData>(kTabby, "RequestPlayerGameData", {}),
      Row<RequestPlayerCurrencyExchanges>(kTabby, "RequestPlayerCurrencyExchanges", {}),
      Row<RequestExchangeCurrency>(kTabby, "RequestExchangeCurrency", {"requestExchangeID", "requestIAPReceipt"}),
      Row<RequestClaimNewPlayerReward>(kTabby, "RequestClaimNewPlayerReward", {}),
      Row<ResponseServerStatus>(kCore, "ResponseServerStatus",
                                {"responseServerMaintenance", "responseConfigServerStatus"}),
      Row<ResponseLogin>(kCore, "ResponseLogin",
                         {"responsePlayerID", "responsePlayerData", "responseGameConfigData",
                          "responseReconnectTableData", "responseReconnectMatchData"}),
      Row<ResponseCheckLogin>(kCore, "ResponseCheckLogin", {"responsePlayerData"}),
      Row<ResponseUnauthorized>(kCore, "ResponseUnauthorized", {}),
      Row<ResponseSetName>(kTabby, "ResponseSetName", {"responsePlayer"}),
      Row<ResponseGetFriends>(kTabby, "ResponseGetFriends", {"responseFriends"}),
      Row<ResponseGetRecentOpponents>(kTabby, "ResponseGetRecentOpponents", {"responseOpponents"}),
      Row<ResponseSearchPlayers>(kTabby, "ResponseSearchPlayers", {"responsePlayers"}),
      Row<ResponseAddFriend>(kTabby, "ResponseAddFriend", {"responsePlayer", "responseFriend"}),
      Row<ResponseFriendTableInvite>(
          kTabby, "ResponseFriendTableInvite",
          {"responseSuccessfulInvites", "responseFriend", "responseLobbyID", "responseTableID"}),
      Row<ResponseJoinTable>(kTabby, "ResponseJoinTable", {"responsePlayer", "responseTable", "responseMatch"}),
      Row<ResponseLeaveTable>(kTabby, "ResponseLeaveTable", {"responsePlayer", "responseTable"}),
      Row<ResponseMatchAction>(
          kTabby, "ResponseMatchAction",
          {"matchBoardJson", "responseSequence", "responseTimeoutAction", "responseActionPlayerSeat",
           "responseActionAction", "responseMove", "responsePromotion", "responsePlayerCountdownRemaining",
           "responseMatchBoard", "responseMatchActionPrompt", "responseMatchActionsCount"}),
      Row<ResponseMatchEnd>(
          kTabby, "ResponseMatchEnd",
          {"responseMatchAction", "responsePlayer", "responseTable", "responseMatch", "responseConfigVersion"}),
      Row<ResponseBotMatchEnd>(
          kTabby, "ResponseBotMatchEnd",
          {"responsePlayer", "responseMatch", "responseCurrenciesGained", "responseConfigVersion"}),
      Row<ResponseMatchEndWatchAd>(kTabby, "ResponseMatchEndWatchAd", {"responsePlayer", "responseReward"}),
      Row<ResponsePlayerGameData>(kTabby, "ResponsePlayerGameData",
                                  {"responsePlayer", "responseTable", "responseMatch"}),
      Row<ResponsePlayerCurrencyExchanges>(kTabby, "ResponsePlayerCurrencyExchanges",
                                           {"responsePlayerExchanges", "responsePlayerExchangesOnCooldown"}),
      Row<ResponseExchangeCurrency>(kTabby, "ResponseExchangeCurrency",
                                    {"responsePlayer", "responseObtainedCurrencies"}),
      Row<ResponseClaimNewPlayerReward>(kTabby, "ResponseClaimNewPlayerReward",
                                        {"responsePlayer", "responseClaimedRewards"}),
      Row<RequestGameConfig>(kTabby, "RequestGameConfig", {}),
      Row<ResponseGameConfig>(kTabby, "ResponseGameConfig", {"responseGameConfig"}),
      Row<RequestLeaderboard>(kTabby, "RequestLeaderboard",
                              {"requestLeaderboardType", "requestLeaderboardLength", "requestPlayerScore",
                               "requestPlayerRank", "requestNextRankScore", "requestNearbyLeaderboardLength",
                               "requestFriendsLeaderboard", "requestSeasonAndSubseasons"}),
      Row<ResponseLeaderboard>(kTabby, "ResponseLeaderboard",
                               {"responseLeaderboard", "responseNearbyLeaderboard", "responseLeaderboardPlayer"}),
      Row<RequestClaimMail>(kTabby, "RequestClaimMail", {"requestMailID"}),
      Row<ResponseClaimMail>(kTabby, "ResponseClaimMail", {"responsePlayer", "responseClaimedRewards"}),
      Row<RequestSelectBoardSkin>(kTabby, "RequestSelectBoardSkin", {"requestSkin"}),
      Row<ResponseSelectBoardSkin>(kTabby, "ResponseSelectBoardSkin", {"responsePlayer"}),
      Row<RequestSelectPieceSkin>(kTabby, "RequestSelectPieceSkin", {"requestSkin"}),
      Row<ResponseSelectPieceSkin>(kTabby, "ResponseSelectPieceSkin", {"responsePlayer"}),
      Row<RequestSetFCMToken>(kTabby, "RequestSetFCMToken", {"requestPlayerFCMToken"}),
      Row<ResponseSetFCMToken>(kTabby, "ResponseSetFCMToken", {"responsePlayer"}),
      Row<RequestLoginData>(
          kTabby, "RequestLoginData",
          {"requestPlayerLocalTime", "requestClientVersion", "requestLanguage", "requestEmailAddress"}),
  };
  return rows;
}

// Gives the keys in the order in which the Json object holds them. The order checks depend on a
// Json type that keeps the order of the text; a sorting one would put "requestID" before
// "requestTableID" whatever the message wrote.
std::vector<std::string> KeysOf(const Json& json) {
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  return keys;
}

std::string TextOf(const Model& record) {
  // The overload is chosen by base class only, so the derived fields must be written through the
  // object's dynamic type. That is the way real callers hold a message.
  if (const auto* request = dynamic_cast<const RequestMessage*>(&record)) return JsonUtil::ToJson(*request);
  // The reference cast throws std::bad_cast for a record that is neither request nor reply, so a
  // row of another kind fails here instead of giving an empty text.
  return JsonUtil::ToJson(dynamic_cast<const ResponseMessage&>(record));
}

TEST(Catalogue, EveryMessageWritesItsClassThenItsKeysInOrder) {
  for (const auto& row : Catalogue()) {
    // Adds the class name to any failure inside the loop; without it the output would not tell
    // which row differs.
    SCOPED_TRACE(row.fullTypeName);
    const auto message = row.make();
    EXPECT_EQ(message->TypeName(), row.fullTypeName);
    const Json json = JsonUtil::Parse(TextOf(*message));
    std::vector<std::string> expected{"_class"};
    expected.insert(expected.end(), row.keys.begin(), row.keys.end());
    // Comparing whole vectors catches missing, extra and misplaced keys alike. Since the messages
    // are default-constructed, it also requires unset fields to be written and not left out.
    EXPECT_EQ(KeysOf(json), expected);
    EXPECT_EQ(json["_class"], row.fullTypeName);
  }
}

TEST(Catalogue, EveryClassNameResolvesToItsClass) {
  for (const auto& row : Catalogue()) {
    SCOPED_TRACE(row.fullTypeName);
    // An ASSERT leaves the whole test, so the first unregistered name also stops the check of the
    // rows after it.
    ASSERT_TRUE(TypeRegistry::Instance().Contains(row.fullTypeName));
    const std::string text = TextOf(*row.make());
    // Read through the base type, so only the "_class" value in the text can lead to the right
    // class. A missing or mixed-up registration shows here, not in the writing test.
    std::shared_ptr<Model> read;
    if (row.request) {
      read = JsonUtil::FromJson<RequestMessage>(text);
    } else {
      read = JsonUtil::FromJson<ResponseMessage>(text);
    }
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TypeName(), row.fullTypeName);
    // Comparing texts covers every written field without naming any. For requests it also means
    // that the id in the text replaces the one a new object gets; otherwise the two texts would
    // differ.
    EXPECT_EQ(TextOf(*read), text);
  }
}

TEST(Catalogue, OtherPlayerIsAPlainRecord) {
  const Json json = JsonUtil::Parse(JsonUtil::ToJson(OtherPlayer{}));
  // A plain record writes no "_class" and starts with its "_id". The extra parentheses keep the
  // commas in the braces from being taken as macro arguments.
  EXPECT_EQ(KeysOf(json), (std::vector<std::string>{"_id", "playerName", "playerUpdatedDate", "online"}));
  EXPECT_TRUE(TypeRegistry::Instance().Contains("com.orvek.tabby.game.model.response.OtherPlayer"));

  // The list holds three kinds of entry: a full one with an unknown key, "mood", a null, and one
  // with nothing but an id. None of them may make the whole reply fail.
  const auto friends = JsonUtil::FromJson<ResponseGetFriends>(
      R"({"_class":"com.orvek.tabby.game.model.response.ResponseGetFriends","responseFriends":[)"
      R"({"_id":"p1","playerName":"Mochi","playerUpdatedDate":{"$date":"2024-03-01T10:00:00.000+0000"},)"
      R"("online":true,"mood":"sleepy"},null,{"_id":"p2"}],"responseStatus":"SUCCESS"})");
  ASSERT_NE(friends, nullptr);
  ASSERT_TRUE(friends->responseFriends.has_value());
  // The null entry keeps its place in the list, so code that walks the friends has to expect null
  // pointers.
  ASSERT_EQ(friends->responseFriends->size(), 3u);
  EXPECT_EQ((*friends->responseFriends)[0]->playerName, Text("Mochi"));
  EXPECT_TRUE((*friends->responseFriends)[0]->online);
  EXPECT_TRUE((*friends->responseFriends)[0]->playerUpdatedDate.has_value());
  EXPECT_EQ((*friends->responseFriends)[1], nullptr);
  // An absent flag reads as false, while an absent text stays without a value; only the text can
  // tell "not sent" from a sent value.
  EXPECT_FALSE((*friends->responseFriends)[2]->online);
  EXPECT_FALSE((*friends->responseFriends)[2]->playerName.has_value());
}

TEST(Catalogue, ConstructorsStoreTheirArgumentsInOrder) {
  // Most arguments are strings, so swapping two of them would still compile. Distinct values at
  // each position make such a swap visible.
  const RequestCheckLogin check("GUEST", "user-1", "token-hash");
  EXPECT_EQ(check.requestLoginPlatform, Text("GUEST"));
  EXPECT_EQ(check.requestLoginUserID, Text("user-1"));
  EXPECT_EQ(check.requestLoginAccessToken, Text("token-hash"));
  // The constructor fills in the class name, so a message is ready to be sent without a further
  // call.
  EXPECT_EQ(check._class, Text("com.orvek.game.model.request.RequestCheckLogin"));

  // The arguments run from the base to the derived class: the check's platform, user id and token
  // come first, then the login's device fields. This is the reverse of the writing order, where
  // the derived class's keys lead.
  const RequestLogin login("FB", "fb-7", "fb-token", "Android", "device-9", "Unknown", std::nullopt);
  EXPECT_EQ(login.requestLoginPlatform, Text("FB"));
  EXPECT_EQ(login.requestLoginUserID, Text("fb-7"));
  EXPECT_EQ(login.requestLoginAccessToken, Text("fb-token"));
  EXPECT_EQ(login.requestDevicePlatform, Text("Android"));
  EXPECT_EQ(login.requestDeviceID, Text("device-9"));
  EXPECT_EQ(login.requestInstallerName, Text("Unknown"));
  EXPECT_FALSE(login.requestLoginData.has_value());
  EXPECT_EQ(login._class, Text("com.orvek.game.model.request.RequestLogin"));

  const RequestSetName rename("Whiskers");
  EXPECT_EQ(rename.requestPlayerName, Text("Whiskers"));
  const RequestFriendTableInvite invite("table-3", std::vector<Text>{Text("friend-1")});
  EXPECT_EQ(invite.requestTableID, Text("table-3"));
  // List is an optional vector: the outer braces make the list present, the inner ones fill it. An
  // absent list would not compare equal to an empty one.
  EXPECT_EQ(invite.requestFriendIDs, (List<Text>{{Text("friend-1")}}));
  const RequestJoinFriendTable accept("table-3", true);
  EXPECT_TRUE(accept.requestAcceptInvitation);
  const RequestExchangeCurrency buy("IAP_64_COINS", "receipt");
  EXPECT_EQ(buy.requestExchangeID, Text("IAP_64_COINS"));
  EXPECT_EQ(buy.requestIAPReceipt, Text("receipt"));
  const RequestLoginData data(kZeroDate, "1.2.3", "en", "cat@example.org");
  EXPECT_EQ(data.requestClientVersion, Text("1.2.3"));
  EXPECT_EQ(data.requestLanguage, Text("en"));
  EXPECT_EQ(data.requestEmailAddress, Text("cat@example.org"));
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

TEST(Catalogue, BindLoginCarriesItsLoginDataCompressed) {
  const RequestLoginData data(DateTime{std::chrono::milliseconds(1'709'287'200'000)}, "1.4.0", "en", "");
  // The first three arguments describe the existing account and whether to unbind the previous
  // player; the other seven are those of RequestLogin in the same order. The login data goes in as
  // finished text from ToData, not as an object.
  const RequestBindLogin bind("GUEST", "guest-1", true, "FB", "fb-7", "fb-token", "Android", "device-9", "Unknown",
                              data.ToData());
  EXPECT_EQ(bind.requestExistingPlatform, Text("GUEST"));
  EXPECT_EQ(bind.requestExistingUserID, Text("guest-1"));
  EXPECT_TRUE(bind.requestUnbindPreviousPlayer);
  EXPECT_EQ(bind.requestLoginPlatform, Text("FB"));
  EXPECT_EQ(bind.requestDeviceID, Text("device-9"));
  EXPECT_EQ(bind._class, Text("com.orvek.game.model.request.RequestBindLogin"));
  ASSERT_TRUE(bind.requestLoginData.has_value());
  // ToData gives text that itself begins with a double quote, so the field holds an already quoted
  // string. Removing the quotes on the way would change what FromData is given below.
  EXPECT_EQ(bind.requestLoginData->front(), '"');

  // Through the compressed text of the whole request and back.
  const auto sent = RequestMessage::FromData(bind.ToData());
  // FromData returns the base type. The cast gives null if the text was decoded as another class,
  // which the assertion below turns into a clear failure.
  const auto received = std::dynamic_pointer_cast<RequestBindLogin>(sent);
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->requestID, bind.requestID);
  EXPECT_EQ(received->requestInstallerName, Text("Unknown"));

  // The login data needs a second decoding of its own: unpacking the outer request leaves this
  // field as compressed text.
  const auto inner = std::dynamic_pointer_cast<RequestLoginData>(RequestMessage::FromData(received->requestLoginData));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->requestID, data.requestID);
  // The login data is a request in its own right and so has its own id. Do not expect it to match
  // the id of the binding that carries it.
  EXPECT_NE(inner->requestID, bind.requestID);
  // The time goes through text twice, once in the login data and once in the binding around it,
  // and must come back equal to the millisecond.
  EXPECT_EQ(inner->requestPlayerLocalTime, data.requestPlayerLocalTime);
  EXPECT_EQ(inner->requestClientVersion, Text("1.4.0"));
  EXPECT_EQ(inner->requestEmailAddress, Text(""));
}

TEST(Catalogue, JoinTableWritesTheLobbyKindByName) {
  const RequestJoinTable join(Lobby::LobbyType::BOT, 1, 2);
  const Json json = JsonUtil::Parse(JsonUtil::ToJson(join));
  // The lobby kind is written as its enumerator's name, so renaming an enumerator changes the
  // format while reordering them does not. The lobby number and the colour stay plain numbers.
  EXPECT_EQ(json["requestLobbyType"], "BOT");
  EXPECT_EQ(json["requestLobbyNum"], 1);
  EXPECT_EQ(json["requestColour"], 2);

  // Read as the concrete type this time, in contrast to the table test, which goes through the
  // base class.
  const auto back = JsonUtil::FromJson<RequestJoinTable>(JsonUtil::ToJson(join));
  EXPECT_EQ(back->requestLobbyType, Lobby::LobbyType::BOT);
  // A kind that is no member cannot be read into the plain enumeration field.
  EXPECT_THROW(JsonUtil::FromJson<RequestJoinTable>(R"({"requestLobbyType":"TOURNAMENT"})"), JsonError);
}

TEST(Catalogue, LeaderboardRequestForms) {
  using Type = TabbyLeaderboard::LeaderboardType;
  // The overloads differ in what the third argument means: a bool is the friends flag, a number is
  // the nearby length. Passing 0 or 1 for the flag would therefore not say the same thing as false
  // or true.
  const RequestLeaderboard shortForm(Type::NONE, 10, true);
  EXPECT_EQ(shortForm.requestLeaderboardLength, 10);
  EXPECT_EQ(shortForm.requestNearbyLeaderboardLength, 0);
  EXPECT_TRUE(shortForm.requestFriendsLeaderboard);
  // What the short form does not take stays off: no score, rank or next-rank request, a nearby
  // length of 0 and no season list.
  EXPECT_FALSE(shortForm.requestPlayerScore || shortForm.requestPlayerRank || shortForm.requestNextRankScore);
  EXPECT_FALSE(shortForm.requestSeasonAndSubseasons.has_value());

  const RequestLeaderboard nearby(Type::NONE, 10, 3, false);
  EXPECT_EQ(nearby.requestNearbyLeaderboardLength, 3);
  EXPECT_FALSE(nearby.requestFriendsLeaderboard);

  const RequestLeaderboard seasonal(Type::NONE, 10, 3, false, std::vector<std::int32_t>{4, 2});
  // The season list keeps its order, 4 before 2. The parentheses around the expected value are
  // needed because the macro would otherwise split it at the comma.
  EXPECT_EQ(seasonal.requestSeasonAndSubseasons, (List<std::int32_t>{{4, 2}}));

  // The three flags after the length are score, rank and next-rank score. With true, false, true,
  // swapping the rank flag with either neighbour fails the checks below.
  const RequestLeaderboard full(Type::NONE, 20, true, false, true, 5, true, std::vector<std::int32_t>{1});
  EXPECT_TRUE(full.requestPlayerScore);
  EXPECT_FALSE(full.requestPlayerRank);
  EXPECT_TRUE(full.requestNextRankScore);
  EXPECT_EQ(full.requestNearbyLeaderboardLength, 5);
  // NONE is written out like any other kind; it does not become null or a missing key.
  EXPECT_EQ(JsonUtil::Parse(JsonUtil::ToJson(full))["requestLeaderboardType"], "NONE");
}

TEST(Catalogue, LocalMatchEndHoldsOnlyTheMatch) {
  const auto match = std::make_shared<Match>();
  // This constructor is for a match that ends without a server: it takes the match and leaves the
  // rest unset.
  const ResponseMatchEnd end(match);
  // Compares pointers, so the reply must share the caller's match and not hold a copy.
  EXPECT_EQ(end.responseMatch, match);
  // Unlike the request constructors checked above, this one sets no class name.
  EXPECT_FALSE(end._class.has_value());
  EXPECT_FALSE(end.responseStatus.has_value());
  EXPECT_EQ(end.responseMatchAction, nullptr);
  // A reply without a status counts as a success, so a local match end goes the same way as a
  // successful one from the server.
  EXPECT_TRUE(end.IsResponseSuccess());

  // A match end without its last action is complete.
  const auto read = ResponseMessage::FromData(CodecUtil::CompressAsString(std::string_view(
      R"({"_class":"com.orvek.tabby.game.model.response.ResponseMatchEnd","responseMatch":{"_id":"m1"},)"
      R"("responseConfigVersion":42,"responseStatus":"SUCCESS"})")));
  // The text names its class, so FromData builds a ResponseMatchEnd behind the base pointer and
  // the cast only recovers the type.
  const auto matchEnd = std::dynamic_pointer_cast<ResponseMatchEnd>(read);
  ASSERT_NE(matchEnd, nullptr);
  // An absent object field reads as a null pointer and is no error, so code that handles a match
  // end has to check for the missing action.
  EXPECT_EQ(matchEnd->responseMatchAction, nullptr);
  EXPECT_EQ(matchEnd->responseMatch->_id, Text("m1"));
  EXPECT_EQ(matchEnd->responseConfigVersion, 42);
}

TEST(Catalogue, PlayerExchangesDecodeLeniently) {
  const auto reply = JsonUtil::FromJson<ResponsePlayerCurrencyExchanges>(
      R"({"_class":"com.orvek.tabby.game.model.response.ResponsePlayerCurrencyExchanges",)"
      R"("responsePlayerExchanges":[{"exchange":{"exchangeID":"BOARD_SKIN_FOREST","categories":["board_skin"],)"
      R"("currenciesObtained":[{"currencyType":"BOARD_SKIN","currencyTypeDetail":"Forest"}]},)"
      R"("purchaseRemaining":2,"expiry":{"$date":"2024-03-08T00:00:00.000+0000"},"cooldown":null,"extra":1},)"
      R"(null,{"purchaseRemaining":1,"expiry":"2024-03-08"}],"responsePlayerExchangesOnCooldown":[]})");
  ASSERT_NE(reply, nullptr);
  // Three entries again: a full offer with an unknown key, a null, and one that lacks its
  // exchange. A decoder that skipped the null would shift the indices used below.
  ASSERT_EQ(reply->responsePlayerExchanges->size(), 3u);
  const auto& forest = (*reply->responsePlayerExchanges)[0];
  EXPECT_EQ(forest->purchaseRemaining, 2);
  EXPECT_TRUE(forest->expiry.has_value());
  // The text has an explicit null for the cooldown. It reads like an absent key, as no value.
  EXPECT_FALSE(forest->cooldown.has_value());
  // The skin name comes from the currencyTypeDetail of the obtained BOARD_SKIN entry, not from the
  // exchange id, which spells it in capitals.
  EXPECT_EQ(forest->exchange->GetBoard(), Text("Forest"));
  EXPECT_EQ((*reply->responsePlayerExchanges)[1], nullptr);
  // A bare date string is no date; an offer without its exchange is still read.
  const auto& bare = (*reply->responsePlayerExchanges)[2];
  // An expiry that is not in the "$date" form is dropped without an error, so an offer with no
  // expiry may also be one whose date could not be read.
  EXPECT_FALSE(bare->expiry.has_value());
  EXPECT_EQ(bare->exchange, nullptr);
  // An empty list is present and empty, which differs from a list that was not sent; the arrow
  // here needs the list to be present.
  EXPECT_TRUE(reply->responsePlayerExchangesOnCooldown->empty());
}

TEST(Catalogue, ServerStatusMinimumVersions) {
  // Decoded through the base class, as a reply from the server would be, and then cast to the
  // expected type.
  const auto status = std::dynamic_pointer_cast<ResponseServerStatus>(JsonUtil::FromJson<ResponseMessage>(
      R"({"_class":"com.orvek.game.model.response.ResponseServerStatus","responseServerMaintenance":false,)"
      R"("responseConfigServerStatus":{"_id":"com.orvek.game.model.config.ConfigServerStatus",)"
      R"("configServerTimezoneOffset":8,"configMinClientVersions":{"android":"1.2.0"},)"
      R"("configMaintenanceEndDate":{"$date":"2024-03-01T06:00:00.000+0000"}}})"));
  ASSERT_NE(status, nullptr);
  const auto& config = status->responseConfigServerStatus;
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->configServerTimezoneOffset, 8);
  // The value comes from the version map's "android" entry, the only one in the text. The iOS
  // getter finds no entry of its own and must not fall back to this one.
  EXPECT_EQ(config->configMinClientVersion(), Text("1.2.0"));
  EXPECT_FALSE(config->configMinIOSClientVersion().has_value());
  // A default config, which was given no versions at all, also answers with no value. Callers need
  // only one check for both cases.
  EXPECT_FALSE(ConfigServerStatus().configMinClientVersion().has_value());
  // Nested, the section's id is an ordinary field written in its place, after its own fields.
  const Json json = JsonUtil::Parse(JsonUtil::ToJson(*status));
  // The text read above had "_id" first, yet it is written last: the order comes from the class,
  // not from the input. The two message fields were absent from the input and are written all the
  // same.
  EXPECT_EQ(KeysOf(json["responseConfigServerStatus"]),
            (std::vector<std::string>{"configServerTimezoneOffset", "configMinClientVersions",
                                      "configMaintenanceMessage", "configLocMaintenanceMessage",
                                      "configMaintenanceEndDate", "_id"}));
}

TEST(Catalogue, StatusNamesInTheirOrder) {
  // The table lists the names by position, so the indices below pin where a status stands and not
  // just that it exists.
  const auto& names = EnumTable<TabbyResponseStatus>().Names();
  // The size and the spot checks work together. A name inserted between positions 26 and 47 leaves
  // the earlier checks passing but makes 57 names and moves ERR_INVALID_MOVE to 48.
  ASSERT_EQ(names.size(), 56u);
  EXPECT_EQ(names.front(), "ERR_CANNOT_RENAME");
  EXPECT_EQ(names[10], "ERR_LOBBY_NOT_FOUND");
  EXPECT_EQ(names[26], "ERR_NOT_ENOUGH_COINS");
  EXPECT_EQ(names[47], "ERR_INVALID_MOVE");
  EXPECT_EQ(names.back(), "ERR_IAP_NOT_INITIALIZED");
  // Enumerator to name here and name to enumerator on the next line: the two lookups have to
  // agree, since one is needed for writing and the other for reading.
  EXPECT_EQ(EnumName(TabbyResponseStatus::ERR_NAME_CONTAINS_PROFANITY), "ERR_NAME_CONTAINS_PROFANITY");
  EXPECT_EQ(EnumFromName<TabbyResponseStatus>("ERR_INVALID_PROMOTION"), TabbyResponseStatus::ERR_INVALID_PROMOTION);
  // Fixes the numeric value as well, which would change if a status were added or removed before
  // it.
  EXPECT_EQ(static_cast<int>(TabbyResponseStatus::ERR_INVALID_ACTION), 45);
}

}  // namespace
}  // namespace model
