/*
 * Checks the plain records of the game: pieces and moves, prompts, players and their skins,
 * tables, rewards and currency. The tests build a record in memory, call its small queries and
 * compare results or exact JSON text. Missing fields and null entries get as much attention as
 * filled ones, because records decoded from JSON can arrive without them. Several tests also fix
 * the difference between a record made by a constructor and one decoded from JSON.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "model/GameCurrency.h"
#include "model/MatchActionPrompt.h"
#include "model/MatchMove.h"
#include "model/MatchPlayer.h"
#include "model/NumberRange.h"
#include "model/Pair.h"
#include "model/Piece.h"
#include "model/Player.h"
#include "model/Table.h"
#include "model/Triple.h"
#include "model/codec/JsonUtil.h"
#include "model/codec/LogView.h"
#include "model/config/GameConfig.h"

namespace model {
namespace {

using Pos = Piece::PiecePosition;

TEST(Records, PositionsAndPieces) {
  EXPECT_EQ(Pos(3, 5), Pos(3, 5));
  EXPECT_NE(Pos(3, 5), Pos(5, 3));
  // 6 is 3 XOR 5. Under that formula (5, 3) gets the same hash, so the set below needs equality to
  // keep the two squares apart.
  EXPECT_EQ(std::hash<Pos>{}(Pos(3, 5)), 6u);
  EXPECT_EQ(Pos(1, 1).offset(2, -1), Pos(3, 0));
  // The third argument multiplies the step: 1 + 1 * 3 = 4 on both axes.
  EXPECT_EQ(Pos(1, 1).offset(1, 1, 3), Pos(4, 4));
  // Coordinates run from 0 to 7 on the board, so 8 and -1 are both outside.
  EXPECT_TRUE(Pos(7, 0).isWithinBounds());
  EXPECT_FALSE(Pos(8, 0).isWithinBounds());
  EXPECT_FALSE(Pos(0, -1).isWithinBounds());
  std::unordered_set<Pos> squares{{3, 5}, {3, 5}, {5, 3}};
  EXPECT_EQ(squares.size(), 2u);

  Piece rook(false, Piece::PieceType::ROOK, 0, 7);
  EXPECT_EQ(rook.pieceType, "ROOK");
  EXPECT_TRUE(rook.IsSlider());
  EXPECT_FALSE(Piece(true, Piece::PieceType::KNIGHT, 1, 0).IsSlider());
  EXPECT_TRUE(rook.IsColour(false));
  Piece copy = rook;
  EXPECT_EQ(copy, rook);
  // The number of moves made is part of equality. A piece that moved differs from its twin on the
  // same square until the move is undone.
  copy.PieceMoved();
  EXPECT_NE(copy, rook);
  copy.PieceUndoMove();
  EXPECT_EQ(copy, rook);
  EXPECT_EQ(rook.GetPiecePosition(), Pos(0, 7));
  // The whole text is compared, so the order of the fields is fixed along with their values.
  EXPECT_EQ(JsonUtil::ToJson(rook), R"({"pieceWhite":false,"pieceType":"ROOK","pieceMovesMade":0,"pieceX":0,"pieceY":7})");
}

TEST(Records, MovesAndPrompts) {
  // The missing last argument leaves captured null in the JSON, while threateningPositions becomes
  // an empty list and is written as [], not null.
  const MatchMove plain(MatchMove::MoveType::NORMAL, Pos{1, 1}, Pos{1, 2}, std::nullopt);
  ASSERT_TRUE(plain.threateningPositions);
  EXPECT_TRUE(plain.threateningPositions->empty());
  EXPECT_EQ(JsonUtil::ToJson(plain),
            R"({"moveType":"NORMAL","from":{"x":1,"y":1},"to":{"x":1,"y":2},"captured":null,)"
            R"("castleFrom":null,"castleTo":null,"threateningPositions":[]})");
  // A bot castling carries its type but no from or castleFrom, so code that reads such a move must
  // not count on them.
  const auto castling = MatchMove::GetBotCastling({6, 0});
  EXPECT_EQ(castling->moveType, "CASTLING");
  EXPECT_FALSE(castling->from);
  EXPECT_FALSE(castling->castleFrom);
  EXPECT_EQ(MatchMove::GetBotEnpassant({4, 4}, {3, 5})->moveType, "ENPASSANT");
  // The bot's en passant does not fill captured, although the type implies a capture.
  EXPECT_FALSE(MatchMove::GetBotEnpassant({4, 4}, {3, 5})->captured);

  MatchPlayer player;
  player.matchPlayerID = "p1";
  player.matchPlayerSeat = 1;
  player.matchPlayerBot = true;
  std::vector<Ref<MatchMove>> moves{std::make_shared<MatchMove>(plain), MatchMove::GetBotMove({0, 1}, {0, 2})};
  // The prompt takes ID, seat and bot flag from the player. The move list mixes a full move and a
  // bot move, to be looked up by index.
  const MatchActionPrompt prompt(player, moves, std::nullopt, 1);
  EXPECT_EQ(prompt.promptPlayerID, "p1");
  EXPECT_EQ(prompt.promptPlayerSeat, 1);
  EXPECT_TRUE(prompt.promptPlayerBot);
  EXPECT_FALSE(prompt.promptID);
  EXPECT_FALSE(prompt.promptTimeoutDate);
  // Pointers are compared: the prompt hands out the shared move, not a copy. An index past the end
  // or below zero gives null, and so does a prompt without moves.
  EXPECT_EQ(prompt.GetMove(1), moves[1]);
  EXPECT_FALSE(prompt.GetMove(2));
  EXPECT_FALSE(prompt.GetMove(-1));
  EXPECT_FALSE(MatchActionPrompt().GetMove(0));
  // The default is -1 because 0 is a real seat.
  EXPECT_EQ(MatchActionPrompt().promptPlayerSeat, -1);
}

TEST(Records, ScoreNames) {
  MatchPlayerScore score;
  EXPECT_FALSE(score.IsWinner() || score.IsLoser() || score.IsDraw());
  // Result names are matched with exact case, unlike the skin names in SkinOwnership.
  score.matchPlayerResult = "winner";
  EXPECT_FALSE(score.IsWinner());
  score.matchPlayerResult = "DRAW";
  EXPECT_TRUE(score.IsDraw());
}

TEST(Records, SkinOwnership) {
  Player player;
  // The list holds a missing entry, which the search has to pass over. "forest" must still match
  // "Forest", since case is ignored.
  player.playerUnlockedBoardSkins = std::vector<Text>{"Forest", std::nullopt};
  player.playerUnlockedPieceSkins = std::vector<Text>{"Neko"};
  EXPECT_TRUE(player.PlayerHasBoardSkin("forest"));
  EXPECT_FALSE(player.PlayerHasBoardSkin("desert"));
  EXPECT_TRUE(player.PlayerHasPieceSkin("NEKO"));
  struct Case {
    Text board;
    Text piece;
    bool owned;
  };
  // An empty or missing name asks for nothing. At least one skin must be named, and those named
  // must be owned: "" with "neko" is true, two blanks are false, and "Desert" with no piece is
  // false.
  const Case cases[] = {
      {"", "", false},          {std::nullopt, std::nullopt, false}, {"FOREST", "", true},
      {"", "neko", true},       {"forest", "neko", true},           {"forest", "Tabby", false},
      {"Desert", "neko", false}, {"Desert", std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(player.IsPlayerOwnItems(c.board, c.piece), c.owned)
        << c.board.value_or("null") << "/" << c.piece.value_or("null");
  }
  EXPECT_FALSE(Player().PlayerHasBoardSkin("forest"));
}

TEST(Records, OwnershipOfAnOffer) {
  Player player;
  player.playerUnlockedBoardSkins = std::vector<Text>{"Forest"};
  player.playerUnlockedPieceSkins = std::vector<Text>{"Neko"};
  auto gives = [](std::vector<std::pair<const char*, const char*>> items) {
    ConfigCurrency::Exchange exchange;
    // The list is optional and has to be created before anything is pushed into it.
    exchange.currenciesObtained.emplace();
    for (const auto& [type, detail] : items) {
      auto currency = std::make_shared<GameCurrency>();
      currency->currencyType = type;
      currency->currencyTypeDetail = detail;
      exchange.currenciesObtained->push_back(currency);
    }
    return exchange;
  };
  // No offer at all counts as owned, so a caller must not read true as proof of a skin.
  EXPECT_TRUE(player.IsPlayerOwnItems(nullptr));
  const auto board = gives({{"BOARD_SKIN", "forest"}});
  EXPECT_TRUE(player.IsPlayerOwnItems(&board));
  // A bundle is owned only as a whole: the board is there but the Tabby piece is not.
  const auto bundle = gives({{"BOARD_SKIN", "Forest"}, {"PIECE_SKIN", "Tabby"}});
  EXPECT_FALSE(player.IsPlayerOwnItems(&bundle));
  // Coins are not something a player can own in this sense, so an offer of coins alone stays
  // available.
  const auto coins = gives({{"COINS", ""}});
  EXPECT_FALSE(player.IsPlayerOwnItems(&coins));
}

TEST(Records, NewPlayerRewardCheck) {
  const DateTime start = DateText::Parse("2024-01-01T00:00:00Z").value();
  const DateTime now = DateText::Parse("2024-01-10T12:00:00Z").value();
  GameConfig config;
  config.configMain = std::make_shared<ConfigMain>();
  // Windows are one day long from midnight UTC, so the one around now runs from January 10 to
  // January 11, 00:00.
  config.configMain->configDailyCountdown = std::make_shared<Countdown>(
      start, Countdown::DurationType::DAYS, 1, Countdown::RecurType::DAILY, 1, 0);
  // Rewards are keyed by day number, starting at 1. Day 1 has a reward, day 2 has a null list and
  // day 3 is absent.
  config.configMain->configNewPlayerRewards = std::map<std::int32_t, List<Ref<GameCurrency>>>{
      {1, std::vector<Ref<GameCurrency>>{std::make_shared<GameCurrency>()}}, {2, std::nullopt}};
  struct Case {
    const char* name;
    bool canClaim;
    std::int32_t claimed;
    OptDate claimDate;
    bool expected;
  };
  // The day looked up is the claimed count plus one: 0 leads to day 1, 1 to the null list and 2 to
  // the absent day. A claim at 01:00 today falls inside the current window and blocks, while 23:00
  // yesterday lies before it. The flag wins over both the count and the date.
  const Case cases[] = {
      {"flag set", true, 5, now, true},
      {"never claimed", false, 0, std::nullopt, true},
      {"claimed yesterday", false, 0, DateText::Parse("2024-01-09T23:00:00Z"), true},
      {"claimed today", false, 0, DateText::Parse("2024-01-10T01:00:00Z"), false},
      {"next day has null rewards", false, 1, std::nullopt, false},
      {"no rewards for the day", false, 2, std::nullopt, false},
  };
  for (const auto& c : cases) {
    Player player;
    player.playerCanClaimNewPlayerReward = c.canClaim;
    player.playerNewPlayerRewardsClaimed = c.claimed;
    player.playerNewPlayerRewardClaimDate = c.claimDate;
    EXPECT_EQ(player.CheckCanClaimNewPlayerReward(config, now), c.expected) << c.name;
  }
  Player claimed;
  claimed.playerNewPlayerRewardClaimDate = now;
  // This changes the config shared by the cases above, so it must stay after them. With a claim
  // date but no countdown, a new day cannot be told and the answer is false.
  config.configMain->configDailyCountdown = nullptr;
  EXPECT_FALSE(claimed.CheckCanClaimNewPlayerReward(config, now));
  EXPECT_FALSE(Player().CheckCanClaimNewPlayerReward(GameConfig(), now));
}

TEST(Records, EnginePlayerDefaults) {
  // The constructor with a name makes an engine player: its ID is BOT, and its mails and
  // statistics exist from the start. There is no login record, so lastLoginPlatform() answers
  // empty and does not fail.
  const Player bot(Text("Whiskers"));
  EXPECT_EQ(bot._id, "BOT");
  EXPECT_EQ(bot.playerName, "Whiskers");
  EXPECT_EQ(bot.playerLevel, 1);
  EXPECT_TRUE(bot.playerCanRename && bot.playerFreeRename && bot.playerDefaultName);
  EXPECT_EQ(bot.playerCreatedDate, kZeroDate);
  EXPECT_TRUE(bot.playerMails && bot.playerMails->empty());
  ASSERT_TRUE(bot.playerMatchStats);
  EXPECT_EQ(bot.playerMatchStats->matchesPlayed, 0);
  EXPECT_FALSE(bot.loginPlayer);
  EXPECT_FALSE(bot.lastLoginPlatform());
}

TEST(Records, PlayerTravelsAndLogsWithoutSecrets) {
  Player player;
  player._id = "p-1";
  player.playerSecret = "hunter2";
  player.playerEmailAddress = "cat@example.org";
  player.playerFCMToken = "token-xyz";
  // More than a signed 32-bit number can hold, which is 2147483647.
  player.playerCoins = 4000000000LL;
  player.loginPlayer = std::make_shared<Player::LoginPlayer>();
  player.loginPlayer->lastLoginPlatform = "GUEST";
  auto mail = std::make_shared<Mail>();
  // The key b stands before a, so the comparison after the round trip also shows that free-form
  // values keep their order.
  mail->mailVariables = std::map<std::string, JsonValue>{{"n", JsonValue::parse(R"({"b":1,"a":[2]})")}};
  player.playerMails = std::map<std::string, Ref<Mail>>{{"m1", mail}};
  const auto back = Player::FromData(JsonUtil::CompressJsonAsString(player));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->playerSecret, "hunter2");
  EXPECT_EQ(back->playerCoins, 4000000000LL);
  EXPECT_EQ(back->lastLoginPlatform(), "GUEST");
  EXPECT_EQ(JsonUtil::Dump(back->playerMails->at("m1")->mailVariables->at("n")), R"({"b":1,"a":[2]})");
  EXPECT_FALSE(Player::FromData(std::nullopt));

  Table table;
  // The table holds the decoded player, nested two levels down, so the log view has to hide fields
  // at depth and not just on the outer record.
  table.tablePlayers = std::map<std::int32_t, Ref<TablePlayer>>{{0, std::make_shared<TablePlayer>(table, back, 0)}};
  const std::string logged = LogView::Of(table);
  for (const char* secret : {"hunter2", "cat@example.org", "token-xyz"}) {
    EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
  }
  // The ID must remain, otherwise an empty log text would pass the loop above.
  EXPECT_NE(logged.find("\"p-1\""), std::string::npos);
}

TEST(Records, TableSeating) {
  auto lobby = std::make_shared<Lobby>();
  lobby->lobbyType = "FRIEND";
  Table table(lobby);
  EXPECT_TRUE(table.IsFriendLobby());
  EXPECT_FALSE(table.IsBotLobby());
  EXPECT_FALSE(Table().IsBotLobby());
  auto me = std::make_shared<Player>();
  me->_id = "me";
  // This constructor sets the ID to BOT, the key under which the seat is found below.
  auto bot = std::make_shared<Player>(Text("Bot"));
  // Seats are handed out in order of joining, so the player gets 0 and the bot 1.
  table.addPlayer(me);
  table.addPlayer(bot);
  EXPECT_EQ(table.tablePlayerCount, 2);
  EXPECT_EQ(*table.tablePlayerIDs, (std::vector<Text>{"me", "BOT"}));
  EXPECT_EQ(table.tablePlayerSeats->at("BOT"), 1);
  ASSERT_TRUE(table.GetTablePlayer("me"));
  EXPECT_EQ(table.GetTablePlayer("me")->player, me);
  EXPECT_TRUE(table.GetTablePlayer("me")->playerReady);
  EXPECT_FALSE(table.GetTablePlayer("stranger"));
  // A seat freed in the middle is taken first.
  table.tablePlayers->erase(0);
  // Seat 0 is freed by hand in both maps, since seats are kept by number and by player ID; the two
  // must agree.
  table.tablePlayerSeats->erase("me");
  auto third = std::make_shared<Player>();
  third->_id = "third";
  table.addPlayer(third);
  EXPECT_EQ(table.tablePlayerSeats->at("third"), 0);
  // The count was still 2 after the manual removal. Plain counting up would give 3, so it has to
  // be derived from the seats taken.
  EXPECT_EQ(table.tablePlayerCount, 2);
  EXPECT_EQ(table.tablePreviousMatchWinnerSeat, -1);
  EXPECT_TRUE(table.tableOpen);
  // A decoded table does not get the constructor's defaults: absent fields read as 0 and false,
  // while a constructed table has -1 and true.
  const auto decoded = JsonUtil::FromJson<Table>("{}");
  EXPECT_EQ(decoded->tablePreviousMatchWinnerSeat, 0);
  EXPECT_FALSE(decoded->tableOpen);
  EXPECT_FALSE(decoded->GetTablePlayer("me"));
}

TEST(Records, GenericRecords) {
  const Triple<Text, std::int32_t, bool> triple(Text("BOT"), 1, true);
  // item3 is written first. The order is part of the expected text and must not be tidied up.
  EXPECT_EQ(JsonUtil::ToJson(triple), R"({"item3":true,"item1":"BOT","item2":1})");
  const auto pair = JsonUtil::FromJson<Pair<Text, std::int32_t>>(R"({"item1":"NORMAL","item2":2})");
  EXPECT_EQ(pair->item1, "NORMAL");
  EXPECT_EQ(pair->item2, 2);
  EXPECT_EQ(JsonUtil::ToJson(NumberRange<std::int64_t>(-1, 5)), R"({"min":-1,"max":5})");
}

TEST(Records, Currency) {
  const GameCurrency coins(GameCurrency::CurrencyType::COINS, GameCurrency::CurrencySource::WATCH_AD, Text("ad"), 50);
  EXPECT_EQ(coins.currencyType, "COINS");
  EXPECT_EQ(coins.currencySource, "WATCH_AD");
  // The constructor without a source leaves it missing instead of choosing a default.
  const GameCurrency skin(GameCurrency::CurrencyType::PIECE_SKIN, Text("gift"), 1);
  EXPECT_FALSE(skin.currencySource);
  EXPECT_EQ(EnumName(GameCurrency::CurrencySource::GM_CONSOLE), "GM_CONSOLE");
}

}  // namespace
}  // namespace model
