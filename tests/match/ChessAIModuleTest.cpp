// The engine bridge against the real engine on a small match scene: the depth table,
// the answer mapped to the board's pieces, stale answers dropped, and the scene torn
// down while the engine thinks.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AI.h"
#include "engine/Defs.h"
#include "engine/Magics.h"
#include "engine/Move.h"
#include "engine/Zobrist.h"
#include "match/ChessAIModule.h"
#include "match/MatchFlow.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "tests/match/MatchSceneFixture.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace match {
namespace {

using platform::testing::StepUntil;
using EngineMove = engine::Move;

// Records what the bridge submits.
class RecordingFlow : public MatchFlow {
 public:
  // The scene never passes the recorder to the bridge, so registering here is the only link
  // between them. The destructor unregisters it, which leaves no dangling flow behind for the next
  // test.
  RecordingFlow() { Register(this); }
  ~RecordingFlow() override { Unregister(this); }

  // One call of RequestLocalBotMove. warmedUp is sampled at the moment of the call, because a
  // check made later by the test could not tell whether the move had waited for the warm-up.
  struct Submitted {
    Move move;
    model::Text promotion;
    bool warmedUp = false;
  };
  std::vector<Submitted> submitted;
  // Probe for the bridge's Ready(), filled in by the fixture once the bridge exists.
  std::function<bool()> ready;

  void DisplayNetworkType() override {}
  platform::Routine Response_StartMatch(model::Ref<model::Match>) override { co_return; }
  void InitAIMatch(std::int32_t, std::int32_t) override {}
  void SendConfirmedMoveToServer(std::int32_t, const model::Text&) override {}
  // The probe is tested before it is called because invoking an empty std::function throws. With
  // no probe set, warmedUp is false.
  void RequestLocalBotMove(const Move& move, const model::Text& promotion) override {
    submitted.push_back({move, promotion, ready && ready()});
  }
  bool UndoMove() override { return false; }
  bool RestartMatch() override { return false; }
  void ResignLocalMatch() override {}
};

// The engine's number of a square named like "e4" (a8 = 0, h1 = 63).
int Sq(const char* name) { return (7 - (name[1] - '1')) * 8 + (name[0] - 'a'); }

// Adds a client model, the bridge and a recording flow to the match scene. Initialize is left to
// the tests, so each can change the public settings first and decide whether to wait for the
// warm-up.
class ChessAIModuleTest : public MatchSceneFixture {
 protected:
  ChessAIModuleTest() {
    clientModel_ = &runtime_.CreateGameObject("GameClientModel").AddComponent<net::GameClientModel>();
    module_ = &runtime_.CreateGameObject("ChessAIModule").AddComponent<ChessAIModule>();
    // Fast settings: a short warm-up, and answers as soon as the search is done.
    module_->WarmUpThinkingTime = 0;
    // With the minimum hold on, a finished search would still sit out its thinking time. Tests
    // that need a long-running search switch it back on.
    module_->HoldMinimumThinkTime = false;
    Step();
    NewMatch();
    // The probe reads module_ when a move is submitted, not now, so the bridge must still be alive
    // at any submission.
    flow_.ready = [this] { return module_->Ready(); };
    net::OuterGameOptions::DifficultyLevel = "EASY";
  }
  // Difficulty and search depth are static and outlive the fixture. Without this reset, a test
  // that picked HARD or changed the depth would alter the tests run after it in the same process.
  ~ChessAIModuleTest() override {
    net::OuterGameOptions::DifficultyLevel = "EASY";
    engine::AI::AIDifficulty_SearchDepth = 20;
  }

  // A local match with a bot's prompt, as the referee installs one.
  void NewMatch() {
    // Match, prompt and table are all fresh objects, so an answer computed before this call
    // belongs to a match and a prompt that are no longer current.
    auto match = std::make_shared<model::Match>();
    match->matchActionPrompt = std::make_shared<model::MatchActionPrompt>();
    clientModel_->UpdateLocalAIMatchData(std::make_shared<model::Table>(), match);
  }
  // Swaps only the prompt and keeps the match object, so a staleness check that compared matches
  // alone would miss the change.
  void NewPrompt() { clientModel_->match()->matchActionPrompt = std::make_shared<model::MatchActionPrompt>(); }

  // Steps frames until the bridge has been handed back a search other than `before`.
  bool WaitForSearchAfter(const std::shared_ptr<engine::AI>& before) {
    // The caller's shared_ptr keeps the earlier search alive, so a new search cannot be allocated
    // at the same address and be mistaken for it. Callers must take `before` ahead of DecideMove.
    return StepUntil(runtime_, [&] { return module_->search != nullptr && module_->search != before; });
  }
  bool WaitForWarmUp() {
    return StepUntil(runtime_, [&] { return module_->Ready(); });
  }
  // Waits for at least `count`, so a surplus submission does not make it time out. A test that
  // cares about the exact number has to check it afterwards.
  bool WaitForSubmission(std::size_t count = 1) {
    return StepUntil(runtime_, [&] { return flow_.submitted.size() >= count; });
  }

  // Derived members are destroyed before the base class, so the flow unregisters while the
  // inherited runtime_ still exists. The two raw pointers below own nothing; the components belong
  // to their game objects.
  RecordingFlow flow_;
  net::GameClientModel* clientModel_ = nullptr;
  ChessAIModule* module_ = nullptr;
};

// --- depth per difficulty

TEST(ChessAIModuleDepth, FollowsTheDifficultyName) {
  // The match is exact and case-sensitive. Anything other than EASY or MEDIUM, including
  // lower-case "easy" and the empty name, gets the full depth of 20.
  const std::pair<const char*, int> cases[] = {{"EASY", 2}, {"MEDIUM", 7}, {"HARD", 20},
                                               {"HUMAN", 20}, {"easy", 20}, {"", 20}};
  for (const auto& [name, depth] : cases) EXPECT_EQ(ChessAIModule::SearchDepthFor(name), depth) << name;
}

// Initialize is called four times with no wait between, so it must also cope with being repeated
// while an earlier warm-up may still be running.
TEST_F(ChessAIModuleTest, InitializeSetsTheDepthAndLogsIt) {
  for (const auto& [name, depth] : {std::pair{"MEDIUM", 7}, std::pair{"HARD", 20}, std::pair{"EASY", 2}}) {
    net::OuterGameOptions::DifficultyLevel = name;
    platform::LogCapture log;
    module_->Initialize();
    EXPECT_TRUE(log.Contains(std::string("Difficulty is ") + name + ": AI Search Depth Set to " + std::to_string(depth)));
    EXPECT_EQ(engine::AI::AIDifficulty_SearchDepth.load(), depth);
    EXPECT_TRUE(module_->AI_Active);
  }
  // The loop ends on EASY, whose depth is 2, so a depth of 3 can only come from the override.
  module_->SearchDepthOverride = 3;
  module_->Initialize();
  EXPECT_EQ(engine::AI::AIDifficulty_SearchDepth.load(), 3);
  ASSERT_TRUE(WaitForWarmUp());
}

TEST_F(ChessAIModuleTest, AnEasyMoveIsSearchedToDepthTwoExactly) {
  module_->Initialize();
  ASSERT_TRUE(WaitForWarmUp());
  PlaceOpening();
  // Kept to prove that DecideMove produced a search of its own. Otherwise the depth read below
  // could be the warm-up's.
  const auto warmUp = module_->search;
  module_->DecideMove();
  ASSERT_TRUE(WaitForSubmission());
  ASSERT_NE(module_->search, warmUp);
  EXPECT_EQ(module_->search->CompletedDepth(), 2);
}

// --- the warm-up

TEST_F(ChessAIModuleTest, TheWarmUpRunsOffTheMainThreadAndTheFirstMoveWaitsForIt) {
  // A warm-up that takes its whole second: the main thread must come back at once.
  module_->WarmUpThinkingTime = 1;
  // At full depth the search does not run out of work early, so the time limit is what ends the
  // warm-up.
  module_->SearchDepthOverride = engine::AI::MaxSearchDepth;
  PlaceOpening();
  // Only the search is timed: the tables are built first.
  engine::Magics::Init();
  engine::Zobrist::Init();
  const auto before = std::chrono::steady_clock::now();
  module_->Initialize();
  // The limit is half the warm-up's second. An Initialize that searched on the calling thread
  // would need at least the whole second and fail.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
  EXPECT_FALSE(module_->Ready());
  // The move itself gets no thinking time, so the wait that follows is essentially the warm-up's.
  // DecideMove is called while Ready() is still false, and the request must be kept, not lost.
  module_->ThinkingTime = 0;
  module_->DecideMove();
  ASSERT_TRUE(WaitForSubmission());
  EXPECT_TRUE(flow_.submitted[0].warmedUp);
}

// The entry line is logged, then exactly one error, and the call ends before a fen is built. The
// missing "testing fen::" line shows where it stopped.
TEST_F(ChessAIModuleTest, DecideMoveBeforeInitializeDoesNothing) {
  PlaceOpening();
  platform::LogCapture log;
  module_->DecideMove();
  EXPECT_TRUE(log.Contains("ChessAIModule - DecideMove"));
  EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{"AI not initialized"});
  EXPECT_FALSE(log.ContainsSubstring("testing fen::"));
  // Answers arrive on later frames, so an empty list means something only after some frames have
  // run.
  StepSeconds(0.2f);
  EXPECT_TRUE(flow_.submitted.empty());
  EXPECT_FALSE(module_->Ready());
}

// --- the answer on the board

TEST(ChessAIModuleSquares, EngineSquaresAreLogicalSquares) {
  // Engine numbers run from a8 along each rank downwards, while logical squares count file and
  // rank from a1. For e4, Sq gives (7 - 3) * 8 + 4 = 36; back again, 36 % 8 = 4 is the file and 7
  // - 36 / 8 = 3 the rank.
  const std::pair<int, Square> cases[] = {{0, {0, 7}}, {7, {7, 7}}, {56, {0, 0}}, {63, {7, 0}}, {Sq("e4"), {4, 3}},
                                          {Sq("b7"), {1, 6}}};
  for (const auto& [engineSquare, square] : cases) {
    EXPECT_EQ(ChessAIModule::EngineSquareToGrid(engineSquare), square) << engineSquare;
  }
}

// One position serves all the cases, since mapping a move does not play it. White's castling needs
// Ke1 with both rooks, black's needs ke8 with ra8, and the other pieces each stand ready for one
// of the remaining moves.
TEST_F(ChessAIModuleTest, EngineMovesMapToTheBoardsPieces) {
  using D = engine::Defs;
  Place({"Ke1", "Rh1", "Ra1", "Qd1", "Pe5", "Pb7", "Ng1", "ke8", "ra8", "pd5", "pc7", "bc8", "nd3"});
  struct Case {
    const char* what;
    int engineMove;
    MoveType type;
    const char* target;  // the square of the expected target, or none
  };
  // In a castle the target is the rook in its corner, although the king lands elsewhere. In en
  // passant there is no target: the landing square d6 is empty and the pawn taken stands on d5. A
  // capturing promotion stays a Promotion but carries its victim.
  const Case cases[] = {
      {"quiet", EngineMove::CreateMove(Sq("g1"), Sq("f3"), D::WKnight, 0, 0), MoveType::Normal, nullptr},
      {"capture", EngineMove::CreateMove(Sq("d1"), Sq("d5"), D::WQueen, D::BPawn, 0), MoveType::Eat, "d5"},
      {"king side castle", EngineMove::WhiteKingSide, MoveType::Castle, "h1"},
      {"queen side castle", EngineMove::WhiteQueenSide, MoveType::Castle, "a1"},
      {"black queen side castle", EngineMove::BlackQueenSide, MoveType::Castle, "a8"},
      {"promotion", EngineMove::CreateMove(Sq("b7"), Sq("b8"), D::WPawn, 0, D::PromoQueen), MoveType::Promotion, nullptr},
      {"capturing promotion", EngineMove::CreateMove(Sq("b7"), Sq("c8"), D::WPawn, D::BBishop, D::PromoQueen),
       MoveType::Promotion, "c8"},
      {"en passant", EngineMove::CreateMove(Sq("e5"), Sq("d6"), D::WPawn, 0, D::EnPassantFlag), MoveType::EnPassant,
       nullptr},
      {"king taken", EngineMove::CreateMove(Sq("d3"), Sq("e1"), D::BKnight, D::WKing, 0), MoveType::Check, "e1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Move move = ChessAIModule::MapEngineMove(c.engineMove, *match_);
    const Square from = ChessAIModule::EngineSquareToGrid(EngineMove::GetFrom(c.engineMove));
    const Square to = ChessAIModule::EngineSquareToGrid(EngineMove::GetTo(c.engineMove));
    EXPECT_EQ(move.Type, c.type);
    EXPECT_EQ(move.OwnerPosition, from);
    // This is the square the moving piece lands on. For king side castling it is g1, while Target
    // is the rook on h1.
    EXPECT_EQ(move.TargetPosition, to);
    ASSERT_NE(move.Owner.get(), nullptr);
    EXPECT_EQ(move.Owner.get(), match_->GetPieceByPosition(from));
    EXPECT_EQ(move.Target.get(), c.target != nullptr ? match_->GetPieceByPosition(At(c.target)) : nullptr);
    // If the expected square were empty, both sides of the comparison above would be null and
    // agree. This makes sure a named target is really there.
    if (c.target != nullptr) {
      EXPECT_NE(move.Target.get(), nullptr);
    }
  }
  // No move at all names a8 twice; the referee replaces it.
  const Move none = ChessAIModule::MapEngineMove(0, *match_);
  EXPECT_EQ(none.OwnerPosition, At("a8"));
  EXPECT_EQ(none.TargetPosition, At("a8"));
}

// Small positions with one clear answer, through the whole road: fen, search, hand-back.
TEST_F(ChessAIModuleTest, TheEnginesAnswerReachesTheFlow) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> pieces;
    bool whiteToMove;
    const char* from;
    const char* to;
    MoveType type;
    model::Text promotion;
  };
  // d5 is undefended, so the rook wins the queen for nothing. The pawn has a clear a8 to queen on.
  // The black rook mates on e1 because white's own pawns hold g2 and h2 and the rook covers g1; e1
  // is empty, so the type stays Normal.
  const Case cases[] = {
      {"a free queen", {"Ka1", "Rd1", "kh8", "qd5", "ph7", "pg7"}, true, "d1", "d5", MoveType::Eat, std::nullopt},
      {"a pawn to promote", {"Kc3", "Pa7", "kh8", "ph7", "pg7"}, true, "a7", "a8", MoveType::Promotion, "QUEEN"},
      {"black mates", {"Kh1", "Ph2", "Pg2", "ka8", "re8"}, false, "e8", "e1", MoveType::Normal, std::nullopt},
  };
  module_->Initialize();
  ASSERT_TRUE(WaitForWarmUp());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    match_->ResetPieces();
    Place(c.pieces);
    match_->CurrentTurnPlayer = c.whiteToMove;
    // WaitForSubmission counts what is in the list, so the previous case's answer would satisfy it
    // at once.
    flow_.submitted.clear();
    platform::LogCapture log;
    module_->DecideMove();
    EXPECT_TRUE(log.ContainsSubstring(std::string("testing fen::")));
    ASSERT_TRUE(WaitForSubmission());
    const RecordingFlow::Submitted& got = flow_.submitted[0];
    EXPECT_EQ(got.move.OwnerPosition, At(c.from));
    EXPECT_EQ(got.move.TargetPosition, At(c.to));
    EXPECT_EQ(got.move.Owner.get(), match_->GetPieceByPosition(At(c.from)));
    EXPECT_EQ(got.move.Type, c.type);
    EXPECT_EQ(got.promotion, c.promotion);
  }
}

// --- stale answers

TEST_F(ChessAIModuleTest, AnAnswerForAnEarlierPositionIsDropped) {
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
  };
  const Case cases[] = {
      {"a new prompt (undo, restart)", [this] { NewPrompt(); }},
      {"another match", [this] { NewMatch(); }},
      {"no match any more", [this] { clientModel_->UpdateLocalAIMatchData(nullptr, nullptr); }},
  };
  module_->Initialize();
  ASSERT_TRUE(WaitForWarmUp());
  PlaceOpening();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round needs a current match and prompt of its own, and the last case leaves none at
    // all.
    NewMatch();
    flow_.submitted.clear();
    const auto before = module_->search;
    platform::LogCapture log;
    module_->DecideMove();
    // Nothing is handed back before the next frame, so the change comes first.
    c.meanwhile();
    // Seeing the search handed back proves the engine has finished. Without it, an empty list
    // could merely mean that it was still thinking.
    ASSERT_TRUE(WaitForSearchAfter(before));
    StepSeconds(0.1f);
    EXPECT_TRUE(flow_.submitted.empty());
    EXPECT_TRUE(log.Contains("ChessAIModule - the engine's move for an earlier position is dropped"));
  }
  // The bridge still answers the next decision.
  NewMatch();
  module_->DecideMove();
  ASSERT_TRUE(WaitForSubmission());
}

// Both decisions fall in the same frame and share one prompt, so the prompt cannot tell them
// apart. The bridge itself has to discard the older request.
TEST_F(ChessAIModuleTest, ANewerDecisionReplacesTheOlderOne) {
  module_->Initialize();
  ASSERT_TRUE(WaitForWarmUp());
  PlaceOpening();
  module_->DecideMove();
  module_->DecideMove();
  ASSERT_TRUE(WaitForSubmission());
  // The wait above ends at the first submission; these extra frames give a second one the chance
  // to appear.
  StepSeconds(0.3f);
  EXPECT_EQ(flow_.submitted.size(), 1u);
}

// --- the scene going away mid-search

TEST_F(ChessAIModuleTest, DestroyingTheBridgeMidSearchStopsTheSearch) {
  module_->Initialize();
  ASSERT_TRUE(WaitForWarmUp());
  PlaceOpening();
  // A long search with the engine's own pause: it would take ten seconds.
  engine::AI::AIDifficulty_SearchDepth = engine::AI::MaxSearchDepth;
  // Set after the warm-up, so the long limits apply only to the move. The depth goes straight into
  // the engine's static because Initialize has already run and stored the EASY depth.
  module_->ThinkingTime = 10;
  module_->HoldMinimumThinkTime = true;
  module_->DecideMove();
  // Lets the search get under way, so the destruction really interrupts it.
  Step(3);
  const auto before = std::chrono::steady_clock::now();
  // module_ dangles once the object is gone, so nothing below may use it. The frames that follow
  // let the destruction take effect.
  runtime_.Destroy(module_->gameObject());
  Step(2);
  // The thread is joined when the component goes: the search was cut short, not waited out.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  StepSeconds(0.3f);
  EXPECT_TRUE(flow_.submitted.empty());
}

// Unlike the test above, the warm-up itself is interrupted, and by a scene change instead of a
// direct Destroy. Ten seconds at full depth with the hold on keep it running when the scene goes.
TEST_F(ChessAIModuleTest, UnloadingTheSceneMidWarmUpIsSafe) {
  module_->WarmUpThinkingTime = 10;
  module_->HoldMinimumThinkTime = true;
  module_->SearchDepthOverride = engine::AI::MaxSearchDepth;
  module_->Initialize();
  Step(2);
  runtime_.AddSceneSource("Empty", R"({"objects": []})");
  ASSERT_TRUE(runtime_.LoadScene("Empty").ok());
  Step(3);
  // Confirms that the old match scene is really gone; if it had survived, the empty list below
  // would prove little.
  EXPECT_EQ(ChessMatch::Live(), nullptr);
  EXPECT_TRUE(flow_.submitted.empty());
}

}  // namespace
}  // namespace match
