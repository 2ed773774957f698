// The match flow in the match scene, driven frame by frame through taps on squares:
// local matches against the engine (the local referee answering through the reply
// queue), the move input's markers, undo and restart, and bad input.
#include <gtest/gtest.h>

#include <algorithm>

#include "MatchFlowFixture.h"
#include "model/MatchPlayer.h"
#include "model/MatchPlayerScore.h"
#include "model/codec/JsonUtil.h"
#include "model/response/ResponseMatchAction.h"
#include "model/Table.h"
#include "model/config/Lobby.h"
#include "model/response/ResponseJoinTable.h"
#include "platform/input/Keyboard.h"
#include "platform/media/AudioSource.h"
#include "platform/media/NullAudioDevice.h"
#include "toolkit/media/AudioSystem.h"
#include "platform/ui/Label.h"
#include "toolkit/widgets/RoundTimer.h"

namespace match::test {
namespace {

using platform::LogLevel;

// Both helpers read live state: one what the match model says of the local player, the other what
// the board shows after the latest tap. They need a started match, because the model's match and
// the marker manager are used without a null check.
class MatchFlowTest : public MatchFlowFixture {
 protected:
  // Looks the player up by ID and not by seat, so the same check serves a test played as white and
  // one played as black. An empty result means either that nobody carries the test's ID or that no
  // result has been written yet.
  model::Text MyResult() const {
    const auto& players = *Match()->matchPlayers;
    for (const auto& [seat, player] : players) {
      if (player->matchPlayerID == kPlayerID) return player->matchPlayerScore->matchPlayerResult;
    }
    return std::nullopt;
  }
  // The list is a snapshot of the current selection. After another tap it has to be fetched again,
  // as it then describes the wrong piece.
  std::vector<PossibleDestination*> Markers() { return PossibleDestinationManager::Instance()->ShownDestinations(); }
};


TEST_F(MatchFlowTest, FoolsMateTappedForBothSidesEndsTheMatchAsALossForWhite) {
  platform::LogCapture log;
  ASSERT_TRUE(StartLocalMatch(1, true));
  EXPECT_EQ(Fen(), kOpening);
  EXPECT_TRUE(chessMatch_->MyPlayerIdentity);
  ASSERT_TRUE(Play("f2", "f3"));
  ASSERT_TRUE(Play("e7", "e5"));
  ASSERT_TRUE(Play("g2", "g4"));
  EXPECT_FALSE(Match()->matchEndDate);
  ASSERT_TRUE(Play("d8", "h4"));
  // The side letter is still b after black's mating move: with the match over no further turn is
  // set up, so the move does not pass to white.
  EXPECT_EQ(Fen(), "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR b KQkq - ");
  EXPECT_TRUE(Match()->matchEndDate);
  EXPECT_EQ(MyResult(), "LOSER");
  EXPECT_EQ(Actions(), 4u);
  // One check per played action. The capture was opened before the match started, so a count of
  // exactly four also shows that setting the match up logs none.
  EXPECT_EQ(CountLines(log, "VERIFY OK"), 4);
  EXPECT_FALSE(log.ContainsSubstring("ERROR IN VERIFY BOARD"));
  EXPECT_EQ(ShownResult(), "Defeat");
}

TEST_F(MatchFlowTest, AgainstScriptedEngineMovesTheBlackPlayerMatesAndWins) {
  platform::LogCapture log;
  // Has to come before the start: the engine is removed while the scene loads, and setting this
  // later would leave the real one in place to answer for white.
  scriptedEngine_ = true;
  ASSERT_TRUE(StartLocalMatch(2));
  EXPECT_FALSE(chessMatch_->MyPlayerIdentity);
  EXPECT_TRUE(Match()->matchActionPrompt->promptPlayerBot);
  // Black may not move while white (the engine) is to move.
  Tap("e7");
  Tap("e5");
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Actions(), 0u);
  // Starts the next move from an empty selection. A tap on a piece that is still selected puts it
  // down again, so a leftover e7 would turn the first tap of the coming move into a deselection.
  MoveInterface::Instance()->SetSelectedPiece(nullptr, true);
  EngineMoves("f2", "f3");
  ASSERT_TRUE(Play("e7", "e5"));
  EngineMoves("g2", "g4");
  ASSERT_TRUE(Play("d8", "h4"));
  EXPECT_EQ(MyResult(), "WINNER");
  EXPECT_EQ(ShownResult(), "Victory");
  // A late answer of the engine finds no turn of its own.
  EngineMoves("e2", "e4");
  EXPECT_TRUE(log.ContainsSubstring("RequestLocalBotMove - not the engine's turn"));
  EXPECT_EQ(Actions(), 4u);
}

TEST_F(MatchFlowTest, AMoveIsHandedOffOncePerTurn) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  Tap("e2");
  EXPECT_EQ(MoveInterface::Instance()->CurrentlySelectedPiece.get(), PieceOn("e2"));
  Tap("e4");
  // The selection is gone with the move; a second move for the same turn is refused.
  EXPECT_EQ(MoveInterface::Instance()->CurrentlySelectedPiece.get(), nullptr);
  EXPECT_TRUE(Markers().empty());
  // Each tap steps a single frame and nothing here waits for the reply, so both taps fall into the
  // turn whose move is already on its way. Waiting for the board to settle first would make it
  // black's turn and test a different refusal.
  Tap("d2");
  Tap("d4");
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Actions(), 1u);
  EXPECT_NE(PieceOn("d2"), nullptr);
  EXPECT_FALSE(chessMatch_->CurrentTurnPlayer);  // black's turn
}

TEST_F(MatchFlowTest, MarkersShowWhereTheSelectedPieceGoesInItsColours) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  ASSERT_TRUE(Play("e2", "e4"));
  ASSERT_TRUE(Play("d7", "d5"));
  // White to move: the pawn's push and capture, blue and red.
  Tap("e4");
  auto markers = Markers();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_TRUE(PieceOn("e4")->Raised);
  for (PossibleDestination* marker : markers) {
    const bool capture = marker->GridPosition == At("d5");
    EXPECT_EQ(marker->sprite()->color, capture ? PossibleDestinationManager::kCapture : PossibleDestinationManager::kMovable);
    EXPECT_EQ(marker->transform().position(), board_->GridToWorldPosition(marker->GridPosition));
    EXPECT_EQ(marker->transform().localScale().x, 1.0f);
  }
  // A black piece while white moves: grey, not raised; a tap on its destination selects.
  Tap("b8");
  EXPECT_FALSE(PieceOn("b8")->Raised);
  EXPECT_FALSE(PieceOn("e4")->Raised);
  // Fetched again because the first list belongs to e4. A knight on b8 has two squares in the
  // opening; the third, d7, is free only because the pawn went to d5.
  markers = Markers();
  ASSERT_EQ(markers.size(), 3u);  // a6, c6, d7
  for (PossibleDestination* marker : markers) EXPECT_EQ(marker->sprite()->color, PossibleDestinationManager::kNotMovable);
  // The knight could reach c6, but it is white's turn, so the tap drops the selection with its
  // markers and moves nothing.
  Tap("c6");
  EXPECT_EQ(MoveInterface::Instance()->CurrentlySelectedPiece.get(), nullptr);
  EXPECT_TRUE(Markers().empty());
  EXPECT_EQ(PieceOn("c6"), nullptr);
  // A tap on the selected piece lowers and deselects it.
  Tap("d1");
  EXPECT_TRUE(PieceOn("d1")->Raised);
  Tap("d1");
  EXPECT_EQ(MoveInterface::Instance()->CurrentlySelectedPiece.get(), nullptr);
  EXPECT_FALSE(PieceOn("d1")->Raised);
}

TEST_F(MatchFlowTest, AQueenInTheOpenGetsTwentySevenMarkersAndHiddenMarkersStillMove) {
  ASSERT_TRUE(StartLocalMatch(1, true));  // no engine turn to race the counts
  ASSERT_TRUE(StartFrom({"Kh1", "Qd4", "ka8"}));
  Tap("d4");
  // The queen on d4 has 14 squares along rank and file and 13 on the diagonals (7 between a1 and
  // h8, 6 between a7 and g1). Neither king stands on one of these lines, so none is cut short.
  EXPECT_EQ(Markers().size(), 27u);  // beyond the 20 made in advance
  Tap("d4");
  EXPECT_TRUE(Markers().empty());
  // Changed between two selections, and effective in the running match. Hidden markers are still
  // put out, only at scale 0, which is why the tap on d7 below finds a destination. The option is
  // static and stays off after this test; the fixture's constructor turns it on again for the next
  // one.
  net::OuterGameOptions::ShowPossibleMoves = false;
  Tap("d4");
  ASSERT_EQ(Markers().size(), 27u);
  for (PossibleDestination* marker : Markers()) EXPECT_EQ(marker->transform().localScale().x, 0.0f);
  Tap("d7");
  ASSERT_TRUE(StepUntilSettled());
  ASSERT_NE(PieceOn("d7"), nullptr);
  EXPECT_EQ(PieceOn("d7")->Type, ChessPieceTypes::QUEEN);
  EXPECT_EQ(Actions(), 1u);
}

TEST_F(MatchFlowTest, UndoTakesBackTwoActionsAndRestartGoesBackToTheOpening) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  // Too early: nothing to take back, but the call goes through.
  EXPECT_TRUE(MatchFlow::Current()->UndoMove());
  EXPECT_EQ(Fen(), kOpening);
  // With nothing played a restart reports false, unlike the undo above. Further down, with three
  // actions on record, it reports true.
  EXPECT_FALSE(MatchFlow::Current()->RestartMatch());
  ASSERT_TRUE(Play("e2", "e4"));
  ASSERT_TRUE(Play("e7", "e5"));
  ASSERT_TRUE(Play("g1", "f3"));
  ASSERT_TRUE(Play("b8", "c6"));
  // Four actions less two leaves e4 and e5. Taking back a pair gives the turn to the side that had
  // it before, here white; taking back one would leave black to move.
  EXPECT_TRUE(MatchFlow::Current()->UndoMove());
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Actions(), 2u);
  EXPECT_EQ(Fen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - ");
  EXPECT_TRUE(chessMatch_->CurrentTurnPlayer);
  ASSERT_TRUE(Play("d2", "d4"));
  EXPECT_EQ(Actions(), 3u);
  EXPECT_TRUE(MatchFlow::Current()->RestartMatch());
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Actions(), 0u);
  EXPECT_EQ(Fen(), kOpening);
  ASSERT_TRUE(Play("e2", "e4"));
  EXPECT_EQ(Actions(), 1u);
}

TEST_F(MatchFlowTest, APawnOnTheLastRankWaitsForTheChooserAndBecomesItsPieceAfterTheMove) {
  auto device = std::make_shared<platform::NullAudioDevice>();
  // A failed ASSERT returns from the test body at once. Putting the previous device back in a
  // destructor covers that way out too, so later tests do not play into this test's device.
  struct Restore {
    std::shared_ptr<platform::AudioDevice> previous;
    ~Restore() { platform::AudioDevice::Install(previous); }
  } restore{platform::AudioDevice::Install(device)};
  platform::GameObject& service = runtime_.CreateGameObject("AudioSystem");
  runtime_.CreateGameObject("SFX", &service.transform()).AddComponent<platform::AudioSource>();
  auto& audio = service.AddComponent<toolkit::AudioSystem>();
  audio.EnsureInitialized(toolkit::ComponentEx::kStageCount);
  // Starting the match loads a scene, and the audio objects have to outlive that load. The wait
  // that follows lets the sounds finish loading before a piece can ask for one.
  runtime_.KeepAcrossLoads(service);
  ASSERT_TRUE(platform::testing::StepUntil(runtime_, [&] { return audio.AddressableLoadHandle.isDone(); }));
  // Counts the device's record afresh at each call, so it can be asked both before and after the
  // piece changes.
  auto catReady = [&] {
    return std::count_if(device->played().begin(), device->played().end(),
                         [](const auto& p) { return p.clip == "CatReady"; });
  };
  ASSERT_TRUE(StartLocalMatch(1, true));  // no engine turn to race the counts
  ASSERT_TRUE(StartFrom({"Ke1", "Pa7", "kh8"}));
  EXPECT_FALSE(ScreenShown("PawnPromotion"));
  platform::LogCapture log;
  Tap("a7");
  Tap("a8");
  StepSeconds(0.5f);
  EXPECT_TRUE(ScreenShown("PawnPromotion"));
  EXPECT_EQ(Actions(), 0u) << "nothing is sent before a piece is chosen";
  // The move is handed off: the king cannot move meanwhile.
  Tap("e1");
  // With the black king far away on h8, e2 is a legal square for the king. The count stays at zero
  // because the turn is taken, not because the move is bad.
  Tap("e2");
  EXPECT_EQ(Actions(), 0u);
  EXPECT_NE(PieceOn("e1"), nullptr);
  Click("PawnPromotion", "Btn Knight");
  Step(2);
  // The board's grid already has the pawn on a8 while the move is still being shown. The pointer
  // is kept on purpose: the same piece object changes its type later, and no new piece takes its
  // place.
  ChessPiece* pawn = PieceOn("a8");
  ASSERT_NE(pawn, nullptr);
  EXPECT_EQ(Actions(), 1u);
  // Two frames since the click and 36 more make 38, about 1.27 s, and the piece is still a raised
  // pawn. The nine frames of the next step bring it to about 1.57 s. The change and its sound must
  // fall between the two, so a different length of the move or promotion display breaks these
  // checks.
  StepSeconds(1.2f);
  EXPECT_EQ(pawn->Type, ChessPieceTypes::PAWN);
  EXPECT_TRUE(pawn->Raised);
  EXPECT_EQ(catReady(), 0);
  StepSeconds(0.3f);
  EXPECT_EQ(pawn->Type, ChessPieceTypes::KNIGHT);
  EXPECT_EQ(catReady(), 1);
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_FALSE(pawn->Raised);
  EXPECT_TRUE(log.ContainsSubstring("VERIFY OK"));
  EXPECT_FALSE(log.ContainsSubstring("ERROR IN VERIFY BOARD"));
  // Files and ranks count from 0, so (0, 7) is a8. This asks the match's own board, which has to
  // agree with the piece in the scene.
  EXPECT_EQ(Match()->GetPiece(0, 7)->pieceType, "KNIGHT");
}

TEST_F(MatchFlowTest, AMoveThePromptDoesNotListIsNotSent) {
  platform::LogCapture log;
  ASSERT_TRUE(StartLocalMatch(1, true));
  auto& moves = *Match()->matchActionPrompt->promptAvailableMoves;
  // Takes e2-e4 out of the prompt the match holds, since the list is a reference and not a copy.
  // The board still offers the square as a destination, so the two taps do ask for the move and
  // the refusal comes from the prompt.
  std::erase_if(moves, [](const auto& m) { return m->from->x == 4 && m->from->y == 1 && m->to->y == 3; });
  Tap("e2");
  Tap("e4");
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_TRUE(log.ContainsSubstring("Not in list of moves"));
  EXPECT_EQ(Actions(), 0u);
  // The pawn stays selected after the refusal, which is why a single tap on e3 is enough to
  // complete the next move.
  EXPECT_EQ(MoveInterface::Instance()->CurrentlySelectedPiece.get(), PieceOn("e2"));
  Tap("e3");
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Actions(), 1u);
}

// The prompt decides what is sent: a move it leaves out only shows the calculator's
// trial, a move it lists goes out even where the trial would refuse it.
TEST_F(MatchFlowTest, ThePromptNotTheCalculatorDecidesWhatIsSent) {
  platform::LogCapture log;
  ASSERT_TRUE(StartLocalMatch(1, true));
  ASSERT_TRUE(StartFrom({"Ke1", "rd8", "kh8"}));
  auto& moves = *Match()->matchActionPrompt->promptAvailableMoves;
  auto toD1 = [](const auto& m) { return m->from->x == 4 && m->from->y == 0 && m->to->x == 3 && m->to->y == 0; };
  ASSERT_TRUE(std::none_of(moves.begin(), moves.end(), toD1)) << "Kd1 walks into the rook";
  Tap("e1");
  Tap("d1");
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Actions(), 0u);
  // The line is logged for an unlisted move that the trial finds nothing wrong with, such as e2-e4
  // in the test above. Here the trial sees the king in check on d1 and shows that instead.
  EXPECT_FALSE(log.ContainsSubstring("Not in list of moves")) << "the trial showed why instead";
  EXPECT_EQ(MoveInterface::Instance()->CurrentlySelectedPiece.get(), PieceOn("e1")) << "a refused move keeps the selection";

  // Copies one of the king's listed moves and redirects it to d1, so that its other fields are
  // filled as in a real entry. The rook bars the d-file, but e2, f1 and f2 remain, so the search
  // finds a move to copy.
  auto listed = model::JsonUtil::CloneObject(**std::find_if(moves.begin(), moves.end(), [](const auto& m) {
    return m->from->x == 4 && m->from->y == 0;
  }));
  listed->to->x = 3;
  listed->to->y = 0;
  moves.push_back(listed);
  // Only the destination is tapped, because e1 is still selected. Tapping it again would put the
  // king down.
  Tap("d1");
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Actions(), 1u) << "the listed move went out, whatever the trial says";
  ASSERT_NE(PieceOn("d1"), nullptr);
  EXPECT_EQ(PieceOn("d1")->Type, ChessPieceTypes::KING);
  EXPECT_EQ(MoveInterface::Instance()->CurrentlySelectedPiece.get(), nullptr) << "a move taken ends the selection";
}

TEST_F(MatchFlowTest, ARefusedMoveSetsTheSameTurnUpAgain) {
  platform::LogCapture log;
  ASSERT_TRUE(StartLocalMatch(1, true));
  // Handed straight to the flow, past the taps and the selection, so that the refusal comes from
  // the referee and returns through the reply queue.
  MatchFlow::Current()->SendConfirmedMoveToServer(InnerGame_Network::kNoMove, std::nullopt);
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_TRUE(log.ContainsSubstring("ERR_INVALID_MOVE"));
  EXPECT_EQ(Actions(), 0u);
  EXPECT_EQ(Fen(), kOpening);
  ASSERT_TRUE(Play("e2", "e4"));
  EXPECT_EQ(Actions(), 1u);
}

TEST_F(MatchFlowTest, AFailedQueuedReplyChangesNothingAndPromptsAgain) {
  platform::LogCapture log;
  ASSERT_TRUE(StartLocalMatch(1, true));
  const auto prompt = Match()->matchActionPrompt;
  auto refusal = std::make_shared<model::ResponseMatchAction>();
  refusal->responseStatus = "ERR_INVALID_ACTION";
  refusal->responseActionPlayerSeat = 0;
  // Goes in through the queue, so the pump itself has to deal with the failure. Running the
  // failure routine directly would leave that path out.
  flow_->session().Receive(refusal);
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_TRUE(log.ContainsSubstring("a match reply failed: ERR_INVALID_ACTION"));
  EXPECT_EQ(Match()->matchActionPrompt, prompt);
  EXPECT_EQ(Fen(), kOpening);
  // Once for the first turn and once after the refusal. The prompt object is the same both times:
  // the turn is set up again, not replaced.
  EXPECT_EQ(CountLines(log, "InnerGame_Network - PromptMove - clientRelativeSeat: 0"), 2);
  ASSERT_TRUE(Play("e2", "e4"));
  EXPECT_EQ(Actions(), 1u);
}

TEST_F(MatchFlowTest, APromptWithoutMovesIsLoggedAndLeavesTheMatchPlayable) {
  platform::LogCapture log;
  ASSERT_TRUE(StartLocalMatch(1, true));
  auto prompt = Match()->matchActionPrompt;
  // A copy taken before the loop changes the prompt, so that the real list can be put back at the
  // end.
  const auto moves = prompt->promptAvailableMoves;
  for (const bool missing : {true, false}) {
    if (missing) {
      prompt->promptAvailableMoves.reset();
    } else {
      prompt->promptAvailableMoves.emplace();
    }
    // Prompting again makes the flow look at the changed prompt. The first pass has no list at
    // all, the second an empty one, and each has its own error line; the capture spans both
    // passes.
    flow_->StartRoutine(flow_->PromptMove(prompt));
    ASSERT_TRUE(StepUntilSettled());
    Tap("e2");
    Tap("e4");
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(Actions(), 0u);
  }
  EXPECT_TRUE(HasLine(log, "promptAvailableMoves NULL", LogLevel::Error));
  EXPECT_TRUE(HasLine(log, "the prompt lists no moves", LogLevel::Error));
  prompt->promptAvailableMoves = moves;
  flow_->StartRoutine(flow_->PromptMove(prompt));
  ASSERT_TRUE(Play("e2", "e4"));
  EXPECT_EQ(Actions(), 1u);
}

TEST_F(MatchFlowTest, TheBoardCheckNamesTheFirstDifference) {
  ASSERT_TRUE(StartLocalMatch(1));
  struct Case {
    std::function<void(model::Board&)> change;
    std::string line;
  };
  // Cells are [file][rank] from 0. In the opening [4][3] is the empty e4, [3][0] the white queen
  // on d1 and [0][6] a black pawn on a7, so each changed case differs from the shown board in
  // exactly one cell and one respect.
  const std::vector<Case> cases = {
      {[](model::Board&) {}, "VERIFY OK"},
      {[](model::Board& b) { b[4][3] = std::make_shared<model::Piece>(true, model::Piece::PieceType::PAWN, 4, 3); },
       "ERROR IN VERIFY BOARD: Piece not present (4, 3)"},
      {[](model::Board& b) { b[3][0]->pieceType = "KING"; }, "ERROR IN VERIFY BOARD: TypeMismatch (3, 0)"},
      {[](model::Board& b) { b[0][6]->pieceWhite = true; }, "ERROR IN VERIFY BOARD: ColorMismatch (0, 6)"},
  };
  for (const Case& c : cases) {
    // The board holds its pieces by shared pointer. Going through JSON makes new ones; a plain
    // copy would let a case change the pieces of the running match and spoil the cases after it.
    model::Board board = *model::JsonUtil::FromJson<model::Board>(model::JsonUtil::ToJson(Match()->matchBoard));
    c.change(board);
    platform::LogCapture log;
    flow_->VerifyBoard(board);
    EXPECT_TRUE(log.ContainsSubstring(c.line)) << c.line;
    EXPECT_EQ(CountLines(log, "ERROR IN VERIFY BOARD"), c.line == "VERIFY OK" ? 0 : 1);
    // The printout: rank 0 first, files from h to a, each cell followed by a tab.
    ASSERT_FALSE(log.Lines().empty());
    if (c.line == "VERIFY OK") {
      // A cell is two letters and a tab, so a rank takes 24 characters and its line break makes
      // 25. The third rank printed therefore starts at character 50, and in the opening it is
      // empty.
      EXPECT_EQ(log.Lines().front().text.substr(0, 25), "RO\tKN\tBI\tKI\tQU\tBI\tKN\tRO\t\n");
      EXPECT_EQ(log.Lines().front().text.substr(50, 24), "  \t  \t  \t  \t  \t  \t  \t  \t");
    }
  }
}

TEST_F(MatchFlowTest, AnUndoActionAndAMessageWithoutAMoveMoveNothing) {
  ASSERT_TRUE(StartLocalMatch(1));
  auto undo = std::make_shared<model::ResponseMatchAction>();
  undo->responseActionAction = "UNDO";
  // A real move is attached, so the unchanged board at the end shows that the action's name keeps
  // it from being played.
  undo->responseMove = Match()->matchActionPrompt->promptAvailableMoves->front();
  undo->responseMatchBoard = Match()->matchBoard;
  auto empty = std::make_shared<model::ResponseMatchAction>();
  empty->responseActionAction = "MOVE";
  empty->responseMatchBoard = Match()->matchBoard;
  {
    platform::LogCapture log;
    ASSERT_TRUE(RunOnFlow(flow_->Response_SelfMove(undo)));
    EXPECT_TRUE(log.ContainsSubstring("TODO - Response_SelfMove - UNDO"));
    EXPECT_TRUE(log.ContainsSubstring("VERIFY OK"));
  }
  {
    platform::LogCapture log;
    ASSERT_TRUE(RunOnFlow(flow_->Response_OpponentMove(empty)));
    // A reply without a move is dropped before the board check, although it carries a board to
    // compare with.
    EXPECT_FALSE(log.ContainsSubstring("VERIFY"));
  }
  EXPECT_EQ(Fen(), kOpening);
}

TEST_F(MatchFlowTest, APromotionNameOutsideTheFourLeavesAPawn) {
  ASSERT_TRUE(StartLocalMatch(1));
  auto action = std::make_shared<model::ResponseMatchAction>();
  action->responseActionAction = "MOVE";
  // Relies on a2-a3 being the first move listed in the opening, as the check on a3 shows. A
  // different order of generation would need another square there.
  action->responseMove = Match()->matchActionPrompt->promptAvailableMoves->front();
  action->responsePromotion = "DRAGON";
  platform::LogCapture log;
  ASSERT_TRUE(RunOnFlow(flow_->Response_OpponentMove(action)));
  EXPECT_TRUE(HasLine(log, "No valid promotion for pawn", LogLevel::Error));
  EXPECT_EQ(PieceOn("a3")->Type, ChessPieceTypes::PAWN);
}

TEST_F(MatchFlowTest, WithoutAMatchFlowATapOnADestinationIsNotProcessed) {
  ASSERT_TRUE(StartLocalMatch(1));
  // From here on the fixture's pointer to the flow is stale. The settling and routine helpers read
  // it, so the rest of this test uses only taps and single frames.
  runtime_.Destroy(flow_->gameObject());
  Step();
  platform::LogCapture log;
  Tap("e2");
  Tap("e4");
  EXPECT_TRUE(HasLine(log, "Move request NOT processed!!!", LogLevel::Error));
  EXPECT_EQ(Actions(), 0u);
}

TEST_F(MatchFlowTest, TheDeveloperKeyShowsAVictory) {
  ASSERT_TRUE(StartLocalMatch(1));
  platform::LogCapture log;
  platform::Keyboard::Of(runtime_).Press("A");
  Step();
  platform::Keyboard::Of(runtime_).Release("A");
  EXPECT_EQ(ShownResult(), "Victory");
}

TEST_F(MatchFlowTest, ResigningALocalMatchEndsItAsALoss) {
  ASSERT_TRUE(StartLocalMatch(1));
  ASSERT_TRUE(Play("e2", "e4"));
  // No frame is stepped before the checks: the end date, the result and the cleared prompt have to
  // be in place when the call returns.
  MatchFlow::Current()->ResignLocalMatch();
  EXPECT_TRUE(Match()->matchEndDate);
  EXPECT_EQ(MyResult(), "LOSER");
  EXPECT_FALSE(Match()->matchActionPrompt);
}

}  // namespace
}  // namespace match::test

namespace match::test {
namespace {

class MatchFlowScreensTest : public MatchFlowTest {
 protected:
  platform::GameObject* Overlay(const std::string& path) {
    platform::GameObject* canvas = runtime_.Find("ScreensCanvas");
    return canvas != nullptr ? toolkit::ChildDict::FindChild(*canvas, "PlayerVersusOverlayScreen/" + path) : nullptr;
  }
  // False stands for a hidden object and for a path that does not exist. A check for false says
  // more where the same path is also seen to be active, as with the undo button.
  bool OverlayActive(const std::string& path) {
    platform::GameObject* object = Overlay(path);
    return object != nullptr && object->activeInHierarchy();
  }
  toolkit::RoundTimer* Timer(const std::string& panel) {
    platform::GameObject* object = Overlay(panel + "/Timer Container/Timer");
    return object != nullptr ? object->GetComponent<toolkit::RoundTimer>() : nullptr;
  }
};

TEST_F(MatchFlowScreensTest, AgainstTheEngineNoCountdownShowsAndUndoOnlyAfterTwoActions) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  EXPECT_TRUE(ScreenShown("PlayerVersusOverlayScreen"));
  EXPECT_FALSE(OverlayActive("Btn UndoMove")) << "nothing to take back at the first turn";
  ASSERT_TRUE(Play("e2", "e4"));
  EXPECT_FALSE(OverlayActive("Btn UndoMove"));
  ASSERT_TRUE(Play("e7", "e5"));
  EXPECT_TRUE(OverlayActive("Btn UndoMove"));
  for (const char* panel : {"Player Bottom", "Player Top"}) EXPECT_FALSE(OverlayActive(std::string(panel) + "/Timer Container"));
  // Takes both actions back, which brings the count under two and hides the button again.
  Click("PlayerVersusOverlayScreen", "Btn UndoMove");
  ASSERT_TRUE(StepUntilSettled());
  EXPECT_EQ(Actions(), 0u);
  EXPECT_EQ(Fen(), kOpening);
  EXPECT_FALSE(OverlayActive("Btn UndoMove"));
}

// The lobby's choices are copied when the match scene loads; changed later, they
// change nothing of the match being played.
TEST_F(MatchFlowScreensTest, TheLobbysChoicesChangedDuringAMatchChangeNothingOfIt) {
  net::OuterGameOptions::DifficultyLevel = "MEDIUM";
  ASSERT_TRUE(StartLocalMatch(1, true));
  net::OuterGameOptions::VersusAI = false;
  net::OuterGameOptions::DifficultyLevel = "HARD";
  net::OuterGameOptions::SelectedBoardName = "Sky";
  ASSERT_TRUE(Play("e2", "e4"));
  for (const char* panel : {"Player Bottom", "Player Top"}) {
    EXPECT_FALSE(OverlayActive(std::string(panel) + "/Timer Container")) << "still no countdown against the engine";
  }
  const MatchSetup setup = MatchSetup::Current();
  EXPECT_TRUE(setup.versusAI);
  EXPECT_EQ(setup.difficulty, "MEDIUM");
  EXPECT_EQ(setup.boardName, "Forest");
  EXPECT_EQ(setup.colour, 1) << "the colour of the join request the lobby left";
  // The fixture's constructor sets the opponent and board choices for each test but not the
  // difficulty, so this one is put back by hand.
  net::OuterGameOptions::DifficultyLevel = "EASY";
}

TEST_F(MatchFlowScreensTest, AMoveHidesTheUndoButtonAndTheEnginesTurnKeepsItHidden) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  ASSERT_TRUE(Play("e2", "e4"));
  ASSERT_TRUE(Play("e7", "e5"));
  ASSERT_TRUE(OverlayActive("Btn UndoMove"));
  // The first two moves were tapped for both sides to reach two actions without waiting for the
  // engine. From here black belongs to the real engine.
  chessMatch_->ControlBothSides = false;
  Tap("g1");
  Tap("f3");
  EXPECT_FALSE(OverlayActive("Btn UndoMove")) << "hidden as soon as the move is asked for";
  // Stops at the first frame of the engine's turn. Waiting for the board to settle could run on
  // past its answer and miss the moment in which the button must be hidden.
  ASSERT_TRUE(StepUntil([&] { return !chessMatch_->CurrentTurnPlayer; })) << "the engine's turn came";
  EXPECT_FALSE(OverlayActive("Btn UndoMove")) << "the engine's turn";
  ASSERT_TRUE(StepUntil([&] { return chessMatch_->CurrentTurnPlayer; })) << "the engine answered";
  EXPECT_TRUE(OverlayActive("Btn UndoMove")) << "the player's turn again, after four actions";
}

TEST_F(MatchFlowScreensTest, APromptWithoutATimeOutDateCountsDownFifteenMinutesForTheMover) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  MatchSetup online = flow_->session().setup();
  online.versusAI = false;  // a turn as the server sets it up
  flow_->session().SetSetup(online);
  auto prompt = Match()->matchActionPrompt;
  prompt->promptTimeoutDate.reset();
  ASSERT_TRUE(RunOnFlow(flow_->PromptMove(prompt)));
  EXPECT_TRUE(OverlayActive("Player Bottom/Timer Container"));
  EXPECT_FALSE(OverlayActive("Player Top/Timer Container"));
  ASSERT_NE(Timer("Player Bottom"), nullptr);
  // Fifteen minutes are 900 s. The lower bound leaves room for the time that passes while the
  // routine runs and the frames settle, at least twelve frames or 0.4 s.
  EXPECT_GE(Timer("Player Bottom")->GetRemainingSeconds(), 898);
  EXPECT_LE(Timer("Player Bottom")->GetRemainingSeconds(), 900);
  // The opponent's turn, ending in 42 s by the server's clock.
  prompt->promptPlayerSeat = 1;
  // The extra 0.9 s keeps the count from dropping at once: after 0.4 s of settling 42.5 s are
  // left, still 42 in whole seconds. Seat 1 is the opponent, so the countdown has to move to the
  // top panel.
  prompt->promptTimeoutDate = net::NetworkController::Instance()->GetServerTime() + std::chrono::milliseconds(42900);
  ASSERT_TRUE(RunOnFlow(flow_->PromptMove(prompt)));
  EXPECT_FALSE(OverlayActive("Player Bottom/Timer Container"));
  EXPECT_TRUE(OverlayActive("Player Top/Timer Container"));
  EXPECT_GE(Timer("Player Top")->GetRemainingSeconds(), 40);
  EXPECT_LE(Timer("Player Top")->GetRemainingSeconds(), 42);
}

TEST_F(MatchFlowScreensTest, AnEndMessageShowsTheResultOfItsMatch) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  struct Case {
    const char* mine;    // seat 0, the local player
    const char* theirs;  // seat 1
    const char* shown;
  };
  // The case without results comes first because nothing in the loop closes the result screen.
  // Later on, the screen of the case before could still be up.
  static constexpr Case kCases[] = {{nullptr, nullptr, ""},
                                    {"WINNER", "LOSER", "Victory"},
                                    {"LOSER", "WINNER", "Defeat"},
                                    {"TIMEOUTWINNER", "TIMEOUTLOSER", "Victory"},
                                    {"STALEMATE", "STALEMATE", "Draw"},
                                    {"DRAW", "DRAW", "Draw"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mine ? c.mine : "no result");
    // The results are written into a copy, so the running match keeps its own players and scores
    // from one case to the next.
    auto ended = model::JsonUtil::CloneObject(*Match());
    (*ended->matchPlayers)[0]->matchPlayerScore->matchPlayerResult = c.mine ? model::Text(c.mine) : std::nullopt;
    (*ended->matchPlayers)[1]->matchPlayerScore->matchPlayerResult = c.theirs ? model::Text(c.theirs) : std::nullopt;
    ASSERT_TRUE(RunOnFlow(flow_->Response_EndMatch(std::make_shared<model::ResponseMatchEnd>(ended), {})));
    EXPECT_EQ(ShownResult(), c.shown);
  }
}

TEST_F(MatchFlowScreensTest, AFriendTableWhoseInvitationIsGoneSaysTheFriendDeclined) {
  ASSERT_TRUE(StartLocalMatch(1, true));
  auto lobby = std::make_shared<model::Lobby>();
  lobby->lobbyType = "FRIEND";
  auto table = std::make_shared<model::Table>(lobby);
  table->_id = "table-1";
  // Makes the list present but empty, which is what reads as a declined invitation.
  table->tableFriendInvites.emplace();
  model::ResponseJoinTable reply;
  reply.responseStatus = "SUCCESS";
  reply.responseTable = table;
  reply.responseMatch = Match();
  // The model has to hold the reply before the routine runs, since the routine takes no argument
  // to carry it.
  model_->UpdateWithResponseJoinTable(reply);
  ASSERT_TRUE(RunOnFlow(flow_->Response_JoinTable()));
  EXPECT_TRUE(ScreenShown("GenericPopupScreen"));
  platform::GameObject* canvas = runtime_.Find("ScreensCanvas");
  auto* text = toolkit::ChildDict::FindChild<platform::Label>(*canvas, "GenericPopupScreen/Panel/Generic Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Your friend has declined the invitation!");
  // With the invitation still out, a later table reply says nothing.
  Click("GenericPopupScreen", "OkButton");
  Step(20);
  // No new reply is handed over: the test changes the table through its own pointer and relies on
  // the model holding that same object.
  table->tableFriendInvites->push_back("friend-1");
  ASSERT_TRUE(RunOnFlow(flow_->Response_JoinTable()));
  EXPECT_FALSE(ScreenShown("GenericPopupScreen"));
}

}  // namespace
}  // namespace match::test
