/*
 * Decodes one game configuration from two compressed texts, one made by Node and one by our own
 * codec, and asks the resulting record the questions a caller would ask. The parameterised fixture
 * loads the record anew for each test, so the lookups for lobbies, exchanges, dates, events and
 * seasons are checked against both encoders. The plain tests then cover the written form, section
 * ids, sparse or null documents and values of the wrong type. Times are passed in as fixed dates,
 * so these results don't depend on the clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/codec/CodecUtil.h"
#include "model/codec/JsonUtil.h"
#include "model/config/GameConfig.h"
#include "model/time/DateMath.h"

namespace model {
namespace {

using std::chrono::days;
using std::chrono::hours;

// Gives midnight UTC of the date. The date isn't validated: a day past the month's end rolls over,
// so 30 February 2024 would become 1 March.
DateTime Day(int y, unsigned m, unsigned d) {
  return DateTime{std::chrono::sys_days{std::chrono::year{y} / m / d}.time_since_epoch()};
}

// Without CHESS_SOURCE_DIR the path is relative to the working directory, so the tests must then
// run from the source root. A missing file is a non-fatal failure and gives an empty text, because
// ASSERT macros can't be used in a function that returns a value.
std::string Fixture(const std::string& name) {
  const char* root = std::getenv("CHESS_SOURCE_DIR");
  const std::string path = std::string(root ? root : ".") + "/tests/model/fixtures/" + name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The Node command ends its file with a newline, which is not part of the quoted literal. Only the
// end is trimmed.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// The configuration compressed by an independent encoder, and by ours from the readable file.
// game_config.deflate.txt was made from game_config.json (run in tests/model/fixtures) with
//   node -e 'const fs=require("fs"),z=require("zlib");
//     const t=JSON.stringify(JSON.parse(fs.readFileSync("game_config.json","utf8")));
//     fs.writeFileSync("game_config.deflate.txt",
//       JSON.stringify(z.deflateSync(Buffer.from(t,"utf8"),{level:6}).toString("base64"))+"\n")'
// and must be made again whenever the readable file changes.
Ref<GameConfig> FromNodeText() { return GameConfig::FromData(Trimmed(Fixture("game_config.deflate.txt"))); }
// The file is compressed as it stands, layout and all, whereas the Node text holds minified JSON.
// The two payloads therefore differ in bytes and must agree only once decoded.
Ref<GameConfig> FromReadableJson() {
  return GameConfig::FromData(CodecUtil::CompressAsString(std::string_view(Fixture("game_config.json"))));
}

// The parameter picks the source: true for the Node text, false for our own codec. Each TEST_P
// below runs once with each.
class GameConfigFixture : public ::testing::TestWithParam<bool> {
 protected:
  // A fatal failure here keeps the test body from running, so the bodies may dereference config_
  // without a check.
  void SetUp() override {
    config_ = GetParam() ? FromNodeText() : FromReadableJson();
    ASSERT_NE(config_, nullptr);
  }
  Ref<GameConfig> config_;
};

INSTANTIATE_TEST_SUITE_P(BothEncoders, GameConfigFixture, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NodeText" : "OwnCodec"; });

// SetUp proves only that the record exists. The other fixture tests dereference their sections
// unchecked, so a null section is best diagnosed here.
TEST_P(GameConfigFixture, EverySectionIsThere) {
  ASSERT_NE(config_->configMain, nullptr);
  ASSERT_NE(config_->configLobby, nullptr);
  ASSERT_NE(config_->configCurrency, nullptr);
  ASSERT_NE(config_->configLevel, nullptr);
  ASSERT_NE(config_->configEvent, nullptr);
  ASSERT_NE(config_->configLeaderboard, nullptr);
  ASSERT_NE(config_->seasonCounter, nullptr);
  EXPECT_EQ(config_->configMain->_id, Text("com.orvek.tabby.game.model.config.ConfigMain"));
  EXPECT_EQ(config_->configMain->configVersion, 42);
  EXPECT_EQ(config_->configCurrency->configRenameCoinCost, 4);
  EXPECT_TRUE(config_->configCurrency->configDisplayShop);
  EXPECT_EQ(config_->configLevel->configLevelProperties->at(2)->expToLevel, 250);
  // Rank rewards are found by board name and then by rank; the score rewards below use a score,
  // here 1000, as the inner key.
  const auto& weekly = config_->configLeaderboard->configLeaderboardRankRewards->at("weekly");
  EXPECT_EQ(weekly->at(1)->front()->currencyAmount, 500);
  EXPECT_EQ(config_->configLeaderboard->configLeaderboardScoreRewards->at("weekly")->at(1000)->size(), 1u);
}

TEST_P(GameConfigFixture, Lobbies) {
  const auto& lobbies = *config_->configLobby;
  // A lobby is found by its type and a number within that type. The type may be given as the enum
  // or as its text, as in the TOURNAMENT lookup below.
  const auto normal = lobbies.GetLobby(Lobby::LobbyType::NORMAL, 1);
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->lobbyID, Text("normal-1"));
  EXPECT_EQ(normal->lobbyWinnerCoinGain, 10);
  EXPECT_EQ(lobbies.GetLobby(Lobby::LobbyType::FRIEND, 1)->lobbyPlayerCountdownTime, 600000);
  const auto bot = lobbies.GetLobby(Lobby::LobbyType::BOT, 1);
  ASSERT_NE(bot, nullptr);
  EXPECT_TRUE(bot->lobbyAllowUndo);
  // Keys missing from the JSON read as zero, not as the client's defaults.
  EXPECT_EQ(bot->lobbyExpGain, 0);
  EXPECT_FALSE(bot->lobbyMasked);
  // A known type with an unknown number and an unknown type both give null rather than an
  // exception.
  EXPECT_EQ(lobbies.GetLobby(Lobby::LobbyType::BOT, 2), nullptr);
  EXPECT_EQ(lobbies.GetLobby("TOURNAMENT", 1), nullptr);

  // The second index maps a lobby's id to its type and number, not to the lobby. Here "bot-1"
  // gives ("BOT", 1), and feeding that pair to GetLobby must lead back to the lobby found above,
  // so the two maps have to be kept in step.
  const auto& byID = lobbies.configLobbyByID->at("bot-1");
  EXPECT_EQ(byID->item1, Text("BOT"));
  EXPECT_EQ(byID->item2, 1);
  EXPECT_EQ(lobbies.GetLobby(*byID->item1, byID->item2), bot);
}

TEST_P(GameConfigFixture, Exchanges) {
  const auto& currency = *config_->configCurrency;
  const auto ad = currency.GetExchange("WATCH_AD_FOR_COINS");
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->costType, Text("ADS_WATCHED"));
  EXPECT_EQ(ad->adUnitPriorities->size(), 2u);
  // The display data is JSON carried inside a string. It stays text and is not decoded with the
  // rest.
  EXPECT_EQ(ad->displayJson, Text(R"({"title":"Watch an ad","coins":8})"));
  EXPECT_EQ(ad->triggerCountdown, nullptr);
  // Thirty minutes, in milliseconds: 1,800,000.
  EXPECT_EQ(ad->triggerCooldown->GetDurationMillis(), 30 * 60 * 1000);
  EXPECT_FALSE(ad->GetBoard().has_value());
  EXPECT_FALSE(ad->IsBundle());
  EXPECT_EQ(currency.GetExchange("IAP_64_COINS")->costType, Text("USCENTS"));

  // Skins are looked up by name instead of exchange id, so "Forest" leads to BOARD_SKIN_FOREST.
  const auto forest = currency.GetBoardExchange("Forest");
  ASSERT_NE(forest, nullptr);
  EXPECT_EQ(forest->exchangeID, Text("BOARD_SKIN_FOREST"));
  EXPECT_EQ(forest->GetBoard(), Text("Forest"));
  EXPECT_FALSE(forest->GetSkin().has_value());
  // The lookup accepts "royal", yet GetSkin answers with the stored spelling, "Royal".
  const auto royal = currency.GetPieceExchange("royal");
  ASSERT_NE(royal, nullptr);
  EXPECT_EQ(royal->GetSkin(), Text("Royal"));
  // Forest names a board, and the piece lookup must not find it.
  EXPECT_EQ(currency.GetPieceExchange("Forest"), nullptr);
  EXPECT_EQ(currency.GetExchange("NOTHING"), nullptr);

  const auto bundle = currency.GetExchange("FOREST_ROYAL_BUNDLE");
  EXPECT_TRUE(bundle->IsBundle());  // "skin_bundle" holds it
  EXPECT_EQ(bundle->GetBoard(), Text("Forest"));
  EXPECT_EQ(bundle->GetSkin(), Text("Royal"));
  // The bundle gives no coins, and that reads as no value instead of a zero amount.
  EXPECT_EQ(bundle->GetCurrencyObtainedByType(GameCurrency::CurrencyType::COINS), std::nullopt);
  EXPECT_FALSE(currency.GetExchange("SPRING_PACK")->IsBundle());  // "Bundle": case counts

  // The bundle is on sale one week in two.
  const auto& trigger = *bundle->triggerCountdown;
  // 16 March is 14 days after the 2nd, so it falls in the next open week, while the 10th lies in
  // the closed week between them.
  EXPECT_TRUE(trigger.IsCountdownOngoing(Day(2024, 3, 5)));
  EXPECT_FALSE(trigger.IsCountdownOngoing(Day(2024, 3, 10)));
  EXPECT_TRUE(trigger.IsCountdownOngoing(Day(2024, 3, 16)));
}

TEST_P(GameConfigFixture, DailyWindowAndNewPlayerRewards) {
  const auto& main = *config_->configMain;
  // Ten in the morning, so that the expected bounds show the range snapping to whole days: from
  // midnight on the 3rd to midnight on the 4th, and for yesterday from midnight on the 2nd.
  const DateTime now = Day(2024, 3, 3) + hours(10);
  const auto today = main.GetDailyDateRange(now);
  ASSERT_NE(today, nullptr);
  EXPECT_EQ(today->start, OptDate(Day(2024, 3, 3)));
  EXPECT_EQ(today->end, OptDate(Day(2024, 3, 4)));
  const auto yesterday = main.GetYesterdayDateRange(now);
  ASSERT_NE(yesterday, nullptr);
  EXPECT_EQ(yesterday->start, OptDate(Day(2024, 3, 2)));

  const auto third = main.GetNewPlayerDailyReward(3);
  ASSERT_TRUE(third.has_value());
  // Fatal, because the next line indexes the second reward.
  ASSERT_EQ(third->size(), 2u);
  EXPECT_EQ((*third)[1]->currencyTypeDetail, Text("Royal"));
  // Rewards are set for a limited run of days; a day past it gives an empty optional, not an empty
  // list.
  EXPECT_FALSE(main.GetNewPlayerDailyReward(4).has_value());
  EXPECT_EQ(main.configBindAccountRewards->front()->currencyAmount, 100);
}

// Being open is narrower than being ongoing. Twelve hours in, the event is not open yet; on day 5
// it is; on day 9 it has closed but is still ongoing.
TEST_P(GameConfigFixture, TenDayEvent) {
  const auto& events = *config_->configEvent;
  using Type = Event::EventType;
  const DateTime start = Day(2024, 3, 10);
  EXPECT_FALSE(events.IsEventOpen(Type::TOURNAMENT_B, start + hours(12)));
  EXPECT_TRUE(events.IsEventOpen(Type::TOURNAMENT_B, start + days(5)));
  EXPECT_FALSE(events.IsEventOpen(Type::TOURNAMENT_B, start + days(9)));
  EXPECT_TRUE(events.IsEventOngoing(Type::TOURNAMENT_B, start + days(9)));
  EXPECT_FALSE(events.IsEventOngoing(Type::LEADERBOARD_WEEKLY, start + days(5)));
  // Day 11 is 21 March. The finished run is still returned because it stays visible until day 13,
  // 23 March.
  const auto past = events.GetEvent(Type::TOURNAMENT_B)->GetPastVisibleEventDateRange(start + days(11));
  ASSERT_NE(past, nullptr);
  EXPECT_EQ(past->endVisible, OptDate(start + days(13)));
}

TEST_P(GameConfigFixture, Seasons) {
  const auto& seasons = config_->seasonCounter->seasons;
  ASSERT_NE(seasons, nullptr);
  // The levels run from outermost to innermost, and each path below pairs every level with its
  // number.
  const std::vector<std::string> levels{"tournament", "round"};
  using Path = std::vector<SeasonKey>;
  EXPECT_EQ(seasons->getCurrentSeasonAndSubseasons(levels), (Path{{"tournament", 4}, {"round", 3}}));
  // Going back one step changes only the innermost level: round 3 becomes round 2 while the
  // tournament stays at 4.
  EXPECT_EQ(seasons->getPastSeasonAndSubseasons(levels), (Path{{"tournament", 4}, {"round", 2}}));
  const auto current = seasons->getCurrentSubseasonDetail(levels);
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(current->second->seasonData, Text("r3"));
  // The counter already stands at 2, but season 2 has not started, so the latest season is still
  // 1.
  EXPECT_EQ(seasons->getCurrentSeason("weekly"), 2);
  EXPECT_EQ(seasons->getLatestSeason("weekly"), 1);
  EXPECT_FALSE(seasons->isSeasonStarted("weekly", 2));
}

TEST(GameConfig, BothEncodersGiveTheSameRecord) {
  const auto node = FromNodeText();
  const auto own = FromReadableJson();
  ASSERT_NE(node, nullptr);
  ASSERT_NE(own, nullptr);
  // Comparing the written JSON covers every field that is serialised, nested ones included, and
  // would also show a difference in key order.
  EXPECT_EQ(JsonUtil::ToJson(*node), JsonUtil::ToJson(*own));
  // And it survives our own round trip.
  EXPECT_EQ(JsonUtil::ToJson(*GameConfig::FromData(JsonUtil::CompressJsonAsString(*own))), JsonUtil::ToJson(*own));
}

TEST(GameConfig, SectionsWriteTheirIdLastWhenNested) {
  GameConfig config;
  config.configMain = std::make_shared<ConfigMain>();
  // The check relies on Json keeping keys in the order they were written; a type that sorted them
  // would put configCohort before configVersion.
  const Json json = JsonUtil::Parse(JsonUtil::ToJson(config));
  std::vector<std::string> keys;
  for (const auto& item : json["configMain"].items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"configVersion", "configCohort", "configDailyCountdown",
                                            "configNewPlayerRewards", "configBindAccountRewards", "_id"}));
  EXPECT_EQ(json.begin().key(), "configMain");
  // A section that was never set is written as null instead of being left out.
  EXPECT_TRUE(json["seasonCounter"].is_null());

  // Outermost, a section leads with its id.
  const Json alone = JsonUtil::Parse(JsonUtil::ToJson(ConfigCurrency{}));
  EXPECT_EQ(alone.begin().key(), "_id");
  EXPECT_EQ(alone["_id"], "com.orvek.tabby.game.model.config.ConfigCurrency");
  // A default-constructed section carries its own defaults, here 10 coins, unlike one read from
  // JSON, where missing keys become zero.
  EXPECT_EQ(alone["configStartingCoins"], 10);
}

TEST(GameConfig, OutermostSectionIdsAreConfigurationIds) {
  // An id that names no class: the section is read as the wanted class and keeps its id.
  const auto main = JsonUtil::FromJson<ConfigMain>(R"({"_id":"main-config-7","configVersion":3})");
  ASSERT_NE(main, nullptr);
  // Reading keeps this id, but writing replaces it, as the last check shows, so a section with
  // such an id does not survive a round trip unchanged.
  EXPECT_EQ(main->_id, Text("main-config-7"));
  EXPECT_EQ(main->configVersion, 3);
  // An id naming another section's class is refused.
  EXPECT_THROW(JsonUtil::FromJson<ConfigMain>(R"({"_id":"com.orvek.tabby.game.model.config.ConfigLobby"})"),
               JsonError);
  // Written outermost, the id is the class's full name whatever the field holds.
  EXPECT_EQ(JsonUtil::Parse(JsonUtil::ToJson(*main))["_id"], "com.orvek.tabby.game.model.config.ConfigMain");
}

// Configurations the server should not send: each decodes by the lenient reading rules
// and every lookup answers none.
TEST(GameConfig, BadConfigurationsAnswerNone) {
  const DateTime now = Day(2024, 3, 3);
  // Adjacent literals join, so the array holds four documents: an empty object, null sections,
  // empty sections with an unknown key, and sections whose entries are null or hollow. In the last
  // one the start date is a bare string, not the $date object used in the next test, and no daily
  // range may come of it.
  const char* const documents[] = {
      "{}",
      R"({"configMain":null,"configLobby":null,"configCurrency":null,"configEvent":null,"seasonCounter":null})",
      R"({"configMain":{},"configLobby":{},"configCurrency":{},"configLevel":{},"configEvent":{},)"
      R"("configLeaderboard":{},"seasonCounter":{},"surprise":{"deep":[1,2,3]}})",
      R"({"configMain":{"configDailyCountdown":{"countdownStartDate":"2024-03-01","countdownDurationType":"DAYS",)"
      R"("countdownDuration":1,"countdownRecurType":"DAILY","countdownRecurPeriod":1},"configNewPlayerRewards":{}},)"
      R"("configLobby":{"configLobbyMap":{"BOT":null,"NORMAL":{"1":null}},"configLobbyByID":{}},)"
      R"("configCurrency":{"configCurrencyExchanges":{"BOARD_SKIN_FOREST":{"categories":[],"currenciesObtained":[]},)"
      R"("PIECE_SKIN_ROYAL":null}},)"
      R"("configEvent":{"configEvents":{"TOURNAMENT_B":{"eventDates":{"countdowns":[]}},"TOURNAMENT_C":null}},)"
      R"("seasonCounter":{"seasons":{"tournament":{},"weekly":null}}})",
  };
  const std::vector<std::string> levels{"tournament", "round"};
  for (const char* document : documents) {
    // Names the document in any failure, since the same checks run for all of them.
    SCOPED_TRACE(document);
    const auto config = GameConfig::FromData(CodecUtil::CompressAsString(std::string_view(document)));
    // Even "{}" decodes to a record. Only the sections inside may be null, which is why each block
    // below tests its section first.
    ASSERT_NE(config, nullptr);
    if (const auto& main = config->configMain) {
      EXPECT_EQ(main->GetDailyDateRange(now), nullptr);
      EXPECT_EQ(main->GetYesterdayDateRange(now), nullptr);
      EXPECT_FALSE(main->GetNewPlayerDailyReward(1).has_value());
    }
    if (const auto& lobbies = config->configLobby) {
      // In the last document the three types fail at different depths: NORMAL has a null lobby,
      // FRIEND has no entry and BOT has a null map.
      for (const auto type : {Lobby::LobbyType::NORMAL, Lobby::LobbyType::FRIEND, Lobby::LobbyType::BOT}) {
        EXPECT_EQ(lobbies->GetLobby(type, 1), nullptr);
      }
    }
    if (const auto& currency = config->configCurrency) {
      EXPECT_EQ(currency->GetPieceExchange("Royal"), nullptr);
      EXPECT_EQ(currency->GetExchange("WATCH_AD_FOR_COINS"), nullptr);
      // The lookup may or may not find this entry, whose lists are empty. If it does, the exchange
      // must offer no skin and not count as a bundle.
      if (const auto forest = currency->GetBoardExchange("forest")) {
        EXPECT_FALSE(forest->IsBundle());
        EXPECT_FALSE(forest->GetBoard().has_value());
        EXPECT_FALSE(forest->GetSkin().has_value());
      }
    }
    if (const auto& events = config->configEvent) {
      // The last document gives TOURNAMENT_B an empty countdown list and TOURNAMENT_C a null
      // event, and no document mentions LEADERBOARD_MONTHLY.
      for (const auto type : {Event::EventType::TOURNAMENT_B, Event::EventType::TOURNAMENT_C,
                              Event::EventType::LEADERBOARD_MONTHLY}) {
        EXPECT_FALSE(events->IsEventOngoing(type, now));
        EXPECT_FALSE(events->IsEventOpen(type, now));
      }
    }
    // Both the counter and its seasons can be null. Where seasons exist, a hollow, null or missing
    // entry counts as season 0, while the path lookup gives no value at all.
    if (const auto& counter = config->seasonCounter; counter && counter->seasons) {
      EXPECT_EQ(counter->seasons->getCurrentSeason("tournament"), 0);
      EXPECT_EQ(counter->seasons->getLatestSeasonAndSubseasons(levels), std::nullopt);
      EXPECT_EQ(counter->seasons->getCurrentSeason("weekly"), 0);
    }
  }
  // No text at all gives a null record and does not throw, unlike a text that is present but
  // malformed.
  EXPECT_EQ(GameConfig::FromData(std::nullopt), nullptr);
}

TEST(GameConfig, UnknownKindsAndWrongTypes) {
  // An unknown countdown kind reads as absent: no duration, so the window never ends.
  const auto config = GameConfig::FromData(CodecUtil::CompressAsString(std::string_view(
      R"({"configMain":{"configDailyCountdown":{"countdownStartDate":{"$date":"2024-03-01T00:00:00Z"},)"
      R"("countdownDurationType":"FORTNIGHTS","countdownDuration":1,"countdownRecurType":"YEARLY",)"
      R"("countdownRecurPeriod":1,"countdownRecurCount":0}}})")));
  ASSERT_NE(config, nullptr);
  const auto& countdown = config->configMain->configDailyCountdown;
  // FORTNIGHTS and YEARLY become empty optionals, so a misspelt kind raises no error and shows up
  // only in the dates worked out from it.
  EXPECT_FALSE(countdown->countdownDurationType.has_value());
  EXPECT_FALSE(countdown->countdownRecurType.has_value());
  const auto window = config->configMain->GetDailyDateRange(Day(2024, 3, 3));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->end, OptDate(DateMath::kMaxDate));

  // A value of the wrong type is a decoding error for the caller, not a silent zero.
  EXPECT_THROW(GameConfig::FromData(CodecUtil::CompressAsString(std::string_view(
                   R"({"configMain":{"configVersion":"forty-two"}})"))),
               JsonError);
  // A compressed text without its quotes is not a compressed text.
  const auto quoted = *CodecUtil::CompressAsString(std::string_view("{}"));
  // Taking size - 2 characters from index 1 removes just the two quotes; the Base64 itself is
  // untouched.
  EXPECT_THROW(GameConfig::FromData(quoted.substr(1, quoted.size() - 2)), JsonError);
}

}  // namespace
}  // namespace model
