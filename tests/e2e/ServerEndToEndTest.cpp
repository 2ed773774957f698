// The client's own network controller and client model, headless, against the stand-in
// game server started as a child process on a free loopback port. A second player is
// this test binary once more, running the disabled "Opponent" test as a child process
// with a script of steps in its environment (OpponentProcess).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "FastSocketOptions.h"
#include "NetworkControllerFixture.h"
#include "OpponentProcess.h"
#include "ServerProcess.h"
#include "model/Match.h"
#include "model/MatchPlayer.h"
#include "model/Player.h"
#include "model/config/ConfigLobby.h"
#include "model/config/GameConfig.h"
#include "model/config/Lobby.h"
#include "model/response/ResponseMatchAction.h"
#include "model/request/RequestJoinFriendTable.h"
#include "model/request/RequestJoinTable.h"
#include "match/GameEndScreen.h"
#include "match/MatchComponents.h"
#include "net/GameSocketIOClient.h"
#include "platform/media/MediaComponents.h"
#include "platform/render/Scene3DComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/ChildDict.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/screens/UIScreenManager.h"
#include "platform/core/Log.h"
#include "platform/services/StandInSocialLogin.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using model::Lobby;

// std::string must not be built from a null pointer, so an unset variable becomes "". Callers
// therefore see no difference between unset and empty, and test with empty().
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Both coordinates count from zero, the file in x and the rank in y: x = 4, y = 1 gives "e2".
// EngineMatchWonByBlack does the reverse when it subtracts 'a' and '1'.
std::string SquareName(const model::Piece::PiecePosition& p) {
  return std::string(1, static_cast<char>('a' + p.x)) + std::to_string(p.y + 1);
}

// Records the invitations pushed to this player.
struct InviteHooks : net::testing::RecordingHooks {
  // Has no value until the first invitation arrives, which is what the "accept" step polls for. A
  // later invitation overwrites it.
  model::Text invitedTable;
  void FriendInviteReceived(const model::Ref<model::OtherPlayer>& from, const model::Text& lobbyID,
                            const model::Text& tableID) override {
    RecordingHooks::FriendInviteReceived(from, lobbyID, tableID);
    invitedTable = tableID;
  }
};

class ServerEndToEndTest : public net::testing::ControllerFixture {
 protected:
  // Member initialisers run before this body, so inviteHooks_ already exists although it is
  // declared at the end of the class. Both pointers then share one object: tests read the
  // recordings through hooks_ and the invited table through inviteHooks_.
  ServerEndToEndTest() {
    hooks_ = inviteHooks_;
    // The login is keyed by the device id, so the child process needs one of its own to become a
    // different guest from the parent's.
    if (!Env("E2E_DEVICE").empty()) deviceId_ = Env("E2E_DEVICE");
  }
  void SetUp() override {
    ControllerFixture::SetUp();
    net::NetworkController::SetClock(nullptr);  // the watchdog on the real clock
    // Leaves server_ null in the child, which is how Url() knows to return the address from the
    // environment.
    if (!Env("E2E_URL").empty()) return;        // the opponent uses the parent's server
    // The restart tests build a second ServerProcess on this same folder, which is how players and
    // matches outlive the first process. They pass the old port there instead of 0.
    server_ = std::make_unique<ServerProcess>(folder_ / "server", 0, "--quiet");
    ASSERT_EQ(server_->StartError(), "");
  }
  void TearDown() override {
    // The client side goes down first, while the server is still running. The server process is
    // released after it.
    ControllerFixture::TearDown();
    server_.reset();
  }

  std::string Url() const { return server_ ? server_->Url() : Env("E2E_URL"); }

  // Hides the fixture's function of the same name to supply a default limit of 15 seconds. The
  // result is false when the limit passes first, so callers wrap it in an assertion where the
  // condition matters.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15000ms) {
    return ControllerFixture::RunUntil(done, limit);
  }

  // Connects, takes the server status and logs in as a guest keyed by the device id.
  net::NetworkController& LogIn() {
    // The flags are set before Start, so they already hold when the server's first message comes
    // in.
    hooks_->mainScreen = true;
    hooks_->loginOnStatus = true;
    auto& controller = Start(net::GameSocketIOClient::Factory(testpeer::FastSocketOptions()), {false, "", Url()});
    // ASSERT_ macros need a function returning void, so this is an EXPECT_ and a failed login
    // still returns to the caller. The opponent's script checks the player again for that reason.
    EXPECT_TRUE(RunUntil([&] { return controller.IsConnectedAndAuthorized() && model().player(); }));
    return controller;
  }

  // This accessor and player() dereference without a check, so they can be used only once LogIn
  // has succeeded. The tests copy the coins they want to compare later and call player() afresh
  // inside their wait conditions.
  net::NetworkController& controller() { return *net::NetworkController::Instance(); }
  const model::Player& player() { return *model().player(); }

  // The headless player applies each reply as it arrives.
  bool Idle() { return true; }
  // The prompt names the seat that has to move, so a prompt for the other seat means the opponent
  // is thinking. When this is true the match and its prompt are both present, which Play relies on
  // when it dereferences them.
  bool MyTurn() {
    const auto& match = model().match();
    return match && !match->matchEndDate && match->matchActionPrompt && Idle() &&
           match->matchActionPrompt->promptPlayerSeat == model().GetMyServerSeat();
  }
  // An ended match stays in the model with its end date set, so the result and the action list can
  // still be read afterwards.
  bool MatchEnded() { return model().match() && model().match()->matchEndDate.has_value() && Idle(); }
  // Counts the moves of both players: after f2f3 and e7e5 it is 2. No match and a match without a
  // list both count as 0.
  std::size_t ActionsPlayed() {
    const auto& match = model().match();
    return match && match->matchActions ? match->matchActions->size() : 0;
  }
  // Returns an empty text while there is no seat or score, so a comparison with "WINNER" or
  // "LOSER" fails in the ordinary way instead of dereferencing null.
  model::Text MyResult() {
    auto me = model().GetMatchPlayerMyself();
    return me && me->matchPlayerScore ? me->matchPlayerScore->matchPlayerResult : model::Text{};
  }

  // Waits for this player's turn and plays a move given as "e2e4" (or "e7e8QUEEN"):
  // the index of that move in the server's prompt goes out in the move request.
  void Play(const std::string& move, std::chrono::milliseconds limit = 20000ms) {
    ASSERT_TRUE(RunUntil([&] { return MyTurn(); }, limit)) << "no turn to play " << move;
    const auto& prompt = model().match()->matchActionPrompt;
    const auto& moves = *prompt->promptAvailableMoves;
    int index = -1;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      // Only the first four characters choose the entry. For "e7e8QUEEN" that is "e7e8", and the
      // rest, "QUEEN", travels as a separate argument of the request.
      if (SquareName(moves[i]->from.value()) + SquareName(moves[i]->to.value()) == move.substr(0, 4)) index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0) << move << " is not in the prompt";
    // Taken before the request goes out. The wait below asks for more than this count, not for
    // exactly one more, because the opponent's reply may already be in the list when it is looked
    // at: from 0, both 1 and 2 will do.
    const std::size_t before = ActionsPlayed();
    controller()._RequestMatchAction(index, move.size() > 4 ? model::Text(move.substr(4)) : model::Text{});
    ASSERT_TRUE(RunUntil([&] { return ActionsPlayed() > before && Idle(); })) << move << " was not answered";
  }

  // A colour of 1 asks for white and 2 for black; the plain "join" step passes 0. It returns once
  // the table is known, which can be well before a match exists, so callers wait for MyTurn() or
  // the match themselves.
  void JoinNormal(std::int32_t colour) {
    controller()._RequestJoinTable(std::make_shared<model::RequestJoinTable>(Lobby::LobbyType::NORMAL, 1, colour));
    ASSERT_TRUE(RunUntil([&] { return model().table() != nullptr; }));
  }

  // The device name serves twice, as the child's login identity and as the name of the file
  // through which it hands back its player id. Two opponents in one test would need different
  // names.
  std::unique_ptr<OpponentProcess> StartOpponent(const std::string& device, const std::string& steps) {
    auto opponent = std::make_unique<OpponentProcess>(Url(), device, steps, folder_ / (device + ".id"));
    EXPECT_TRUE(opponent->Started());
    return opponent;
  }

  // Steps frames here until the opponent has finished; true when it passed.
  bool OpponentPassed(OpponentProcess& opponent, std::chrono::milliseconds limit = 40000ms) {
    // The outcome of the wait is dropped because Passed() gives the verdict. The default of 40
    // seconds is longer than the 30 the child's "result:" step allows itself, so that step can
    // time out and report first.
    RunUntil([&] { return opponent.Finished(); }, limit);
    return opponent.Passed();
  }

  std::shared_ptr<InviteHooks> inviteHooks_ = std::make_shared<InviteHooks>();
  std::unique_ptr<ServerProcess> server_;
};

// The second player's script, E2E_STEPS: "id" writes the player id to E2E_OUT; "join"
// sits at an open table of the NORMAL lobby ("join-black" asks to play black); "accept" takes the next invitation;
// "resign"; "result:NAME" waits for the match end and checks this player's result;
// anything else is a move.
TEST_F(ServerEndToEndTest, DISABLED_Opponent) {
  ASSERT_FALSE(Env("E2E_URL").empty()) << "runs only as the child of another test";
  LogIn();
  ASSERT_TRUE(model().player());
  std::istringstream steps(Env("E2E_STEPS"));
  // Steps are split at white space, so a single step cannot contain a blank.
  for (std::string step; steps >> step;) {
    SCOPED_TRACE(step);
    if (step == "id") {
      // The stream is a temporary, closed at the end of this statement. The id is therefore in the
      // file before the next step starts, while the parent is polling for it.
      std::ofstream(Env("E2E_OUT")) << model().player()->_id.value_or("") << "\n";
    } else if (step == "join") {
      JoinNormal(0);
    } else if (step == "join-black") {
      JoinNormal(2);
    } else if (step == "accept") {
      // The parent has to read the id, add the friend, see it online and open the table before the
      // invitation can come, hence the longer limit.
      ASSERT_TRUE(RunUntil([&] { return inviteHooks_->invitedTable.has_value(); }, 30000ms));
      controller()._RequestJoinFriendTable(std::make_shared<model::RequestJoinFriendTable>(inviteHooks_->invitedTable, true));
      ASSERT_TRUE(RunUntil([&] { return model().match() != nullptr; }));
    } else if (step == "resign") {
      // Resigning does not wait for a turn: the second half of the condition holds as soon as a
      // match is in the model.
      ASSERT_TRUE(RunUntil([&] { return MyTurn() || (model().match() && Idle()); }));
      controller()._RequestMatchActionResign();
    } else if (step.rfind("result:", 0) == 0) {
      ASSERT_TRUE(RunUntil([&] { return MatchEnded(); }, 30000ms));
      EXPECT_EQ(MyResult(), step.substr(7));
    } else {
      // The wait for a turn may span the parent's server restart, so it gets twice the usual 20
      // seconds.
      Play(step, 40000ms);
    }
    // A failed ASSERT_ inside JoinNormal or Play leaves only that helper. Without this check the
    // script would carry on with the next step from a state it does not expect.
    if (HasFatalFailure()) return;
  }
}

// The parent sits down first as white and loses by the shortest mate: f2f3 e7e5 g2g4 d8h4, four
// actions in all. The opponent's script holds the two black moves, so the two processes take turns
// through the server alone.
TEST_F(ServerEndToEndTest, TwoGuestsMeetInTheNormalLobbyAndPlayToMate) {
  LogIn();
  const auto coins = player().playerCoins;
  JoinNormal(1);  // white
  EXPECT_EQ(model().match(), nullptr) << "a seat against nobody waits";
  ASSERT_EQ(model().table()->tablePlayerCount, 1);
  auto opponent = StartOpponent("opponent-mate", "join e7e5 d8h4 result:WINNER");
  ASSERT_TRUE(RunUntil([&] { return MyTurn(); }, 20000ms)) << "the match did not start";
  // White's first turn has 16 pawn moves and 4 knight moves.
  EXPECT_EQ(model().match()->matchActionPrompt->promptAvailableMoves->size(), 20u);
  Play("f2f3");
  Play("g2g4");
  ASSERT_TRUE(RunUntil([&] { return MatchEnded(); }));
  EXPECT_EQ(MyResult(), "LOSER");
  EXPECT_EQ(ActionsPlayed(), 4u);
  // Read without another wait, so the new balance and statistics must have reached the client by
  // the time the match shows as ended.
  EXPECT_EQ(player().playerCoins, coins + 5) << "the NORMAL lobby's coins for the loser";
  EXPECT_EQ(player().playerMatchStats->matchesLost, 1);
  EXPECT_TRUE(OpponentPassed(*opponent));
}

TEST_F(ServerEndToEndTest, MovesOutsideThePromptAndOtherPlayersMatchesAreRefused) {
  LogIn();
  JoinNormal(1);
  auto opponent = StartOpponent("opponent-refusals", "join e7e5 d8h4 result:WINNER");
  ASSERT_TRUE(RunUntil([&] { return MyTurn(); }, 20000ms));
  // Capturing starts before the request is sent, so the logged refusal cannot slip past. The valid
  // indices of the opening prompt are 0 to 19.
  platform::LogCapture log;
  controller()._RequestMatchAction(20, model::Text{});  // one past the 20 opening moves
  ASSERT_TRUE(RunUntil([&] { return log.ContainsSubstring("ERR_INVALID_MOVE"); }));
  // The refusal carries the match as it stands, so the client's copy keeps its prompt.
  ASSERT_TRUE(RunUntil([&] { return MyTurn(); }));
  EXPECT_EQ(model().match()->matchActionPrompt->promptAvailableMoves->size(), 20u);
  Play("f2f3");
  Play("g2g4");
  ASSERT_TRUE(RunUntil([&] { return MatchEnded(); }));
  EXPECT_EQ(ActionsPlayed(), 4u) << "the server's record holds the four moves played, nothing of the refusal";
  EXPECT_TRUE(OpponentPassed(*opponent));
}

TEST_F(ServerEndToEndTest, AFriendIsInvitedToATableAndResigns) {
  LogIn();
  auto friendPlayer = StartOpponent("opponent-friend", "id accept resign result:LOSER");
  // The child writes its id only after logging in, so a non-empty id also means the friend is
  // known to the server and can be added.
  ASSERT_TRUE(RunUntil([&] { return !friendPlayer->PlayerID().empty(); }, 20000ms));
  const std::string friendID = friendPlayer->PlayerID();
  controller()._RequestAddFriend(friendID);
  ASSERT_TRUE(RunUntil([&] { return player().playerFriends && player().playerFriends->size() == 1; }));
  controller()._RequestGetFriends();
  ASSERT_TRUE(RunUntil([&] { return model().cachedFriends().size() == 1 && model().cachedFriends()[0]->online; }))
      << "the friend is listed online";
  model().SetCachedRequestJoinTable(std::make_shared<model::RequestJoinTable>(Lobby::LobbyType::FRIEND, 1, 0), friendID);
  controller()._RequestJoinTable(model().cachedRequestJoinTable());
  ASSERT_TRUE(RunUntil([&] { return model().match() != nullptr; }, 30000ms)) << "the friend did not join";
  EXPECT_EQ(model().match()->matchLobbyType, "FRIEND");
  // This side makes no move. The match ends because the friend's script resigns, which makes this
  // player the winner.
  ASSERT_TRUE(RunUntil([&] { return MatchEnded(); }, 30000ms));
  EXPECT_EQ(MyResult(), "WINNER");
  EXPECT_TRUE(OpponentPassed(*friendPlayer));
}

TEST_F(ServerEndToEndTest, ARestartedServerLetsBothFinishTheMatchWithEveryMove) {
  LogIn();
  JoinNormal(1);
  auto opponent = StartOpponent("opponent-restart", "join e7e5 d8h4 result:WINNER");
  Play("f2f3");
  // Having the turn again means black's e7e5 has arrived, so exactly two actions are on record
  // before the server goes down.
  ASSERT_TRUE(RunUntil([&] { return MyTurn(); }, 20000ms));
  ASSERT_EQ(ActionsPlayed(), 2u);
  // Read while the process object still exists. The new server must listen on the same port,
  // because both clients keep reconnecting to the address they were given at the start.
  const int port = server_->Port();
  const std::string firstSocket = controller().authorizedSocketID();
  server_->Stop(true);  // a crash, in the middle of the match
  // The new object is constructed before the assignment destroys the old one, so the old process
  // must have been stopped beforehand or the port would still be taken.
  server_ = std::make_unique<ServerProcess>(folder_ / "server", port, "--quiet");
  ASSERT_EQ(server_->StartError(), "");
  ASSERT_TRUE(RunUntil([&] {
    // Right after the stop the client may still count itself as connected. A changed socket id
    // proves that this is a new login and not the old connection.
    return controller().IsConnectedAndAuthorized() && controller().authorizedSocketID() != firstSocket;
  }, 30000ms));
  ASSERT_TRUE(RunUntil([&] { return MyTurn(); }, 20000ms));
  EXPECT_EQ(ActionsPlayed(), 2u) << "the running match came back with the login";
  EXPECT_EQ(hooks_->scenes.back(), "InnerGame") << "the login with a running match opens the match scene";
  Play("g2g4");
  ASSERT_TRUE(RunUntil([&] { return MatchEnded(); }));
  EXPECT_EQ(ActionsPlayed(), 4u);
  EXPECT_EQ(MyResult(), "LOSER");
  EXPECT_TRUE(OpponentPassed(*opponent));
}

// A finished match against the engine, as the client's local referee records it: the
// engine (white, seated as "BOT") walks into the quickest mate.
model::Ref<model::Match> EngineMatchWonByBlack(const std::string& ownID) {
  auto match = std::make_shared<model::Match>();
  match->matchLobbyType = "BOT";
  match->matchLobbyID = "BOT_1";
  match->matchCreatedDate = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  match->matchWhiteSeat = 1;
  auto seat = [&](std::int32_t n, const std::string& id, const std::string& name, bool white) {
    auto mp = std::make_shared<model::MatchPlayer>();
    mp->matchPlayerID = id;
    mp->matchPlayerSeat = n;
    mp->matchPlayerBot = id == "BOT";
    mp->matchPlayerWhite = white;
    mp->matchPlayerName = name;
    mp->matchPlayerScore = std::make_shared<model::MatchPlayerScore>();
    return mp;
  };
  // The optional has to hold a container before the seats can be assigned through it; the same
  // goes for matchActions below.
  match->matchPlayers.emplace();
  (*match->matchPlayers)[0] = seat(0, ownID, "me", false);
  (*match->matchPlayers)[1] = seat(1, "BOT", "BOT", true);
  match->matchActions.emplace();
  std::int32_t sequence = 0;
  for (const auto* uci : {"f2f3", "e7e5", "g2g4", "d8h4"}) {
    auto action = std::make_shared<model::ResponseMatchAction>();
    action->responseSequence = ++sequence;
    action->responseActionAction = "MOVE";
    // The sequence starts at 1, so odd numbers fall to seat 1, the white engine, and even ones to
    // seat 0. The mating move d8h4 is number 4 and thus the player's.
    action->responseActionPlayerSeat = sequence % 2;
    auto move = std::make_shared<model::MatchMove>();
    move->moveType = "NORMAL";
    // Characters become zero-based coordinates: "f2f3" gives from (5, 1) and to (5, 2).
    move->from = model::Piece::PiecePosition(uci[0] - 'a', uci[1] - '1');
    move->to = model::Piece::PiecePosition(uci[2] - 'a', uci[3] - '1');
    move->threateningPositions.emplace();
    action->responseMove = move;
    match->matchActions->push_back(action);
  }
  return match;
}

// The coins the server's configuration pays for any won engine match (its engine lobby's).
std::int64_t EngineWinCoins(const net::GameClientModel& model) {
  const auto& config = model.gameConfig();
  if (!config || !config->configLobby || !config->configLobby->configLobbyMap) return -1;
  const auto& lobbies = *config->configLobby->configLobbyMap;
  const auto kind = lobbies.find("BOT");
  if (kind == lobbies.end() || !kind->second) return -1;
  const auto one = kind->second->find(1);
  return one != kind->second->end() && one->second ? one->second->lobbyWinnerCoinGain : -1;
}

TEST_F(ServerEndToEndTest, AWonEngineMatchGrantsTheConfiguredCoinsOnce) {
  LogIn();
  const auto coins = player().playerCoins;
  const auto win = EngineWinCoins(model());
  ASSERT_GT(win, 0) << "the configuration names the coins of a won engine match";
  auto match = EngineMatchWonByBlack(player()._id.value());
  model().UpdateLocalAIMatchData(nullptr, match);
  controller()._RequestBotMatchEnd(match, "WINNER");
  ASSERT_TRUE(RunUntil([&] { return player().playerCoins == coins + win && Idle(); })) << "the configured coins";
  EXPECT_EQ(player().playerMatchStats->matchesWon, 1);

  platform::LogCapture log;
  // A second record with a fresh creation time but the same player and moves; the server is
  // expected to refuse it all the same.
  auto again = EngineMatchWonByBlack(player()._id.value());
  model().UpdateLocalAIMatchData(nullptr, again);
  controller()._RequestBotMatchEnd(again, "WINNER");
  // The balance is compared only after the refusal has been logged. Compared earlier, an unchanged
  // balance would prove nothing, since the reply could still be on its way.
  ASSERT_TRUE(RunUntil([&] { return log.ContainsSubstring("ERR_MATCH_ALREADY_EXISTS"); }));
  RunUntil([&] { return Idle(); });
  EXPECT_EQ(player().playerCoins, coins + win) << "the same match reported twice pays once";
}

TEST_F(ServerEndToEndTest, PurchasesWithCoinsReceiptsAndAdsPersistAcrossARestart) {
  LogIn();
  const auto coins = player().playerCoins;
  controller()._RequestExchangeCurrency("PIECE_SKIN_SIAMESE", model::Text{});
  ASSERT_TRUE(RunUntil([&] { return player().PlayerHasPieceSkin("Siamese"); }));
  EXPECT_EQ(player().playerCoins, coins - 80);

  controller()._RequestExchangeCurrency("BOARD_SKIN_CRIMSON", model::Text{});
  // Failures pile up in this list over the whole test, so the later waits look for sizes 2 and 3
  // and then read the newest entry.
  ASSERT_TRUE(RunUntil([&] { return !hooks_->purchaseFailures.empty(); }));
  EXPECT_EQ(hooks_->purchaseFailures.back(), "ERR_NOT_ENOUGH_COINS");

  const std::string receipt = R"({"store":"Sandbox","transactionID":"e2e-1","productID":"iap_wk_320_coins"})";
  controller()._RequestExchangeCurrency("iap_wk_320_coins", receipt);
  ASSERT_TRUE(RunUntil([&] { return player().playerCoins == coins - 80 + 320; }));
  // The identical receipt, with the same transaction id, is sent again. The 320 coins must be
  // granted once, and the final balance below confirms it.
  controller()._RequestExchangeCurrency("iap_wk_320_coins", receipt);
  ASSERT_TRUE(RunUntil([&] { return hooks_->purchaseFailures.size() == 2; }));
  EXPECT_EQ(hooks_->purchaseFailures.back(), "ERR_EXCHANGE_DUPLICATE_IAP_RECEIPT");

  controller()._RequestExchangeCurrency("WATCH_AD_FOR_COINS", model::Text{});
  ASSERT_TRUE(RunUntil([&] { return player().playerCoins == coins - 80 + 320 + 20; }));
  controller()._RequestExchangeCurrency("WATCH_AD_FOR_COINS", model::Text{});
  ASSERT_TRUE(RunUntil([&] { return hooks_->purchaseFailures.size() == 3; }));
  EXPECT_EQ(hooks_->purchaseFailures.back(), "ERR_EXCHANGE_NOT_QUALIFIED") << "the ad offer cools down";

  const int port = server_->Port();
  const std::string firstSocket = controller().authorizedSocketID();
  server_->Stop();
  server_ = std::make_unique<ServerProcess>(folder_ / "server", port, "--quiet");
  ASSERT_EQ(server_->StartError(), "");
  ASSERT_TRUE(RunUntil([&] {
    return controller().IsConnectedAndAuthorized() && controller().authorizedSocketID() != firstSocket;
  }, 30000ms));
  // After the new login these values come from the restarted process, which had to read them from
  // the server folder. The sum is the starting balance plus 260.
  EXPECT_EQ(player().playerCoins, coins - 80 + 320 + 20);
  EXPECT_TRUE(player().PlayerHasPieceSkin("Siamese"));
}

TEST_F(ServerEndToEndTest, RenamingIsFreeOnceThenCostsCoinsAndBadNamesAreRefused) {
  LogIn();
  const auto coins = player().playerCoins;
  controller()._RequestSetName("Whiskers");
  ASSERT_TRUE(RunUntil([&] { return player().playerName == "Whiskers"; }));
  EXPECT_EQ(player().playerCoins, coins);
  controller()._RequestSetName("Mittens");
  ASSERT_TRUE(RunUntil([&] { return player().playerName == "Mittens"; }));
  EXPECT_EQ(player().playerCoins, coins - 4) << "the configuration's rename price";
  controller()._RequestSetName("no spaces!");
  // A refused name reaches the player as a message, so the test waits for that and then checks
  // that the earlier name is still in place.
  ASSERT_TRUE(RunUntil([&] { return !hooks_->messages.empty(); }));
  EXPECT_EQ(hooks_->messages.back(), "Name can only contain alphanumeric characters.");
  EXPECT_EQ(player().playerName, "Mittens");
}

TEST_F(ServerEndToEndTest, ASocialLoginOfTheStandInProviderIsBoundToTheGuest) {
  LogIn();
  const auto coins = player().playerCoins;
  platform::StandInSocialLogin provider;
  provider.Init(nullptr);
  provider.SetSandboxAccount(platform::SocialLoginResult{true, "sandbox-user", "sandbox-token", ""});
  platform::SocialLoginResult account;
  provider.LogInWithReadPermissions({"public_profile"}, [&](const platform::SocialLoginResult& r) { account = r; });
  // Checked with no frame in between, so the provider must call back before
  // LogInWithReadPermissions returns.
  ASSERT_TRUE(account.loggedIn);
  // The platform goes out as "fb" but is listed on the player as "FB", which is the spelling the
  // checks below look for.
  controller()._RequestBindLogin(deviceId_, "guest", false, "fb", account.userId, account.accessToken, "");
  ASSERT_TRUE(RunUntil([&] {
    const auto& platforms = player().playerLoginPlatforms;
    return platforms && std::find(platforms->begin(), platforms->end(), "FB") != platforms->end();
  }));
  EXPECT_EQ(player().playerCoins, coins + 50) << "the configuration's reward for binding";
  EXPECT_EQ(player().loginPlayer->lastLoginPlatform, "FB");
}

TEST_F(ServerEndToEndTest, ANewPlayerClaimsOneDailyRewardPerDay) {
  LogIn();
  ASSERT_TRUE(player().playerCanClaimNewPlayerReward);
  const auto coins = player().playerCoins;
  controller()._RequestClaimNewPlayerRewards();
  ASSERT_TRUE(RunUntil([&] { return player().playerCoins == coins + 10; })) << "day 1 gives 10 coins";
  EXPECT_FALSE(player().playerCanClaimNewPlayerReward);
  EXPECT_EQ(player().playerNewPlayerRewardsClaimed, 1);
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The match scene's result screen reached by the coin doubling's reply, as the match
// layer's hooks route it.
struct ResultScreenHooks : InviteHooks {
  void GameEndWatchAdReward(const model::ResponseMatchEndWatchAd& reply) override {
    InviteHooks::GameEndWatchAdReward(reply);
    // TryFind gives null while no such screen is loaded. The reply is then just recorded by the
    // base hooks.
    if (auto* screen = toolkit::UIScreenManager::TryFind<match::GameEndScreen>()) screen->MatchEndWatchAdReward(reply);
  }
};

class ResultScreenEndToEndTest : public ServerEndToEndTest {
 protected:
  // Replaces the object that the base constructor stored in hooks_, before LogIn starts the
  // controller. inviteHooks_ still points to the earlier object, so recordings in these tests are
  // found through hooks_.
  ResultScreenEndToEndTest() { hooks_ = std::make_shared<ResultScreenHooks>(); }
  // The screen stack is static and would carry over into the next test. This body runs before the
  // base fixture's members, including runtime_, are destroyed.
  ~ResultScreenEndToEndTest() override { toolkit::UIScreenManager::ResetScreenStack(); }

  // The match scene as the game ships it, beside the controller's scene, without its
  // match flow: these tests hand the result screen their matches themselves, and the
  // flow's entry would join a table.
  match::GameEndScreen& LoadMatchScene() {
    // The component types have to be registered before LoadScene, which creates the components
    // named in the scene file.
    platform::UiComponents::Register(runtime_.registry());
    platform::Scene3DComponents::Register(runtime_.registry());
    platform::MediaComponents::Register(runtime_.registry());
    toolkit::ToolkitComponents::Register(runtime_.registry());
    match::MatchComponents::Register(runtime_.registry());
    std::ifstream file(std::filesystem::path(CHESS_SOURCE_CONTENT_DIR) / "scenes" / "InnerGame.json");
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(file);
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end();) {
      // Erasing shifts the later elements, so the loop continues from the iterator that erase
      // returns and reads end() afresh on every pass.
      it = (*it)["name"] == "InnerGame_Network" ? objects.erase(it) : it + 1;
    }
    runtime_.AddSceneSource("InnerGame", scene.dump());
    // Additive loading keeps the controller's scene in place; the frames that follow let the new
    // objects start up before the screen is looked up.
    EXPECT_TRUE(runtime_.LoadScene("InnerGame", platform::LoadSceneMode::Additive).ok());
    for (int i = 0; i < 3; ++i) Frame();
    auto* screen = toolkit::UIScreenManager::Get<match::GameEndScreen>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  platform::GameObject* Child(const std::string& path) {
    platform::GameObject* canvas = runtime_.Find("ScreensCanvas");
    return canvas != nullptr ? toolkit::ChildDict::FindChild(*canvas, path) : nullptr;
  }
  // A button that cannot be found counts as not clickable, so only a true result shows that it is
  // there.
  bool AdButtonClickable() {
    platform::GameObject* button = Child("GameEndScreen/WatchAdsButton");
    return button != nullptr && button->GetComponent<platform::Button>()->interactable;
  }
  std::string BoxText() {
    platform::GameObject* text = Child("GenericPopupScreen/Panel/Generic Text");
    return text != nullptr ? text->GetComponent<platform::Label>()->text() : "<no message box>";
  }
};

TEST_F(ResultScreenEndToEndTest, TheResultScreenDoublesTheCoinsOfAWonEngineMatchOnce) {
  LogIn();
  match::GameEndScreen& screen = LoadMatchScene();
  const auto coins = player().playerCoins;
  const auto win = EngineWinCoins(model());
  ASSERT_EQ(win, 20) << "the message below names the configured coins";
  auto match = EngineMatchWonByBlack(player()._id.value());
  model().UpdateLocalAIMatchData(nullptr, match);
  controller()._RequestBotMatchEnd(match, "WINNER");
  ASSERT_TRUE(RunUntil([&] { return player().playerCoins == coins + win && Idle(); })) << "the configured coins";
  ASSERT_TRUE(model().match() && model().match()->_id) << "the server's record of the match";
  screen.ShowGameEnd(1, {});

  // The ad watched to its reward: the doubling goes out and the button waits for it.
  screen.WatchAdCallback();
  // No frame runs between the callback and this check, so the server's reply cannot have arrived
  // and the button shows its waiting state.
  EXPECT_FALSE(AdButtonClickable());
  ASSERT_TRUE(RunUntil([&] { return BoxText() == "Obtained 20 RaravUrozs!"; })) << BoxText();
  // The win was paid once for the match and once more for the doubling: 20 + 20 = 40 above the
  // starting balance.
  EXPECT_EQ(player().playerCoins, coins + 2 * win);
  EXPECT_FALSE(AdButtonClickable()) << "the coins are doubled once";
  toolkit::UIScreenManager::PopScreen();

  // Asked again, the server refuses and the button comes back.
  screen.WatchAdCallback();
  // The button was last seen disabled, so its return signals that the refusal has been handled and
  // the message can be read.
  ASSERT_TRUE(RunUntil([&] { return AdButtonClickable(); }));
  EXPECT_EQ(BoxText(), "Failed to double coins due to error: ERR_NO_REWARDS");
  EXPECT_EQ(player().playerCoins, coins + 2 * win);
}

// Resigning through the resign prompt in an online match: the defeat shows at once
// and the server ends the match for both.
TEST_F(ResultScreenEndToEndTest, ResigningOnlineShowsTheDefeatAtOnceAndTheServerEndsTheMatch) {
  LogIn();
  LoadMatchScene();
  JoinNormal(1);
  auto opponent = StartOpponent("opponent-resigned-to", "join result:WINNER");
  ASSERT_TRUE(RunUntil([&] { return MyTurn(); }, 20000ms)) << "the match did not start";
  ASSERT_FALSE(model().match()->isLocalMatch);
  platform::GameObject* yes = Child("GameTextPrompt/Panel/YesButton");
  ASSERT_NE(yes, nullptr);
  yes->GetComponent<platform::Button>()->onClick.Invoke();
  // Checked straight after the click with no frame in between, so the defeat is shown by the
  // client itself and not by the server's reply. The server's own verdict is awaited below.
  EXPECT_TRUE(Child("GameEndScreen/Defeat Screen Container")->activeInHierarchy()) << "the defeat shows at once";
  ASSERT_TRUE(RunUntil([&] { return MatchEnded(); }));
  EXPECT_EQ(MyResult(), "LOSER");
  EXPECT_TRUE(OpponentPassed(*opponent));
}

}  // namespace
}  // namespace e2e
