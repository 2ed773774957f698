/*
 * Runs engine searches off the main thread and turns their answers into moves for the match flow.
 * Initialize must come first: it builds the tables and sets the depth, and DecideMove refuses to
 * run before it. Each request goes to the engine thread with a callback made by HandBack, which
 * posts the result to the main-thread queue. There OnDecision compares the decision's stamp with
 * the present match before it maps and plays the move.
 */
#include "match/ChessAIModule.h"

#include <utility>

#include "engine/Magics.h"
#include "engine/Move.h"
#include "engine/MvvLva.h"
#include "engine/Zobrist.h"
#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/MatchFlow.h"
#include "match/MatchSetup.h"
#include "net/GameClientModel.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace match {
namespace {

// Whether a weak and a shared handle name the same record (both none counts as the same;
// a record gone since does not match its successor).
template <class T>
bool SameRecord(const std::weak_ptr<T>& then, const std::shared_ptr<T>& now) {
  // Compares ownership, not pointers. The weak handle keeps its control block allocated, so a new
  // record cannot pass for the old one, and an expired handle is not mistaken for none, as it
  // would be after lock().
  return !then.owner_before(now) && !now.owner_before(then);
}

}  // namespace

int ChessAIModule::SearchDepthFor(const std::string& difficulty) {
  if (difficulty == "EASY") return 2;
  if (difficulty == "MEDIUM") return 7;
  return 20;
}

// Columns run alike, rows run opposite ways: engine square 52 gives x = 52 % 8 = 4 and y = 7 - 52
// / 8 = 1.
Square ChessAIModule::EngineSquareToGrid(int engineSquare) { return Square{engineSquare % 8, 7 - engineSquare / 8}; }

Move ChessAIModule::MapEngineMove(int engineMove, const ChessMatch& chessMatch) {
  const Square from = EngineSquareToGrid(engine::Move::GetFrom(engineMove));
  const Square to = EngineSquareToGrid(engine::Move::GetTo(engineMove));
  Move move;
  move.OwnerPosition = from;
  move.TargetPosition = to;
  move.Owner = chessMatch.GetPieceByPosition(from);
  ChessPiece* target = chessMatch.GetPieceByPosition(to);
  // Each rule below overrides the ones before it.
  move.Type = MoveType::Normal;
  if (engine::Move::IsCapture(engineMove)) move.Type = MoveType::Eat;
  if (engine::Move::IsCastle(engineMove)) {
    move.Type = MoveType::Castle;
    // The king's destination holds no rook, so the target becomes the one in the corner on that
    // side: a king going from x 4 to 6 takes the rook at x 7, one going to 2 the rook at x 0.
    target = chessMatch.GetPieceByPosition(Square{to.x > from.x ? 7 : 0, from.y});
  }
  if (engine::Move::IsPromotion(engineMove)) move.Type = MoveType::Promotion;
  if (engine::Move::IsEnPassantCapt(engineMove)) move.Type = MoveType::EnPassant;
  if (target != nullptr && target->Type == ChessPieceTypes::KING) move.Type = MoveType::Check;
  move.Target = target;
  return move;
}

void ChessAIModule::Initialize() {
  // Each table guards its own build, so a second match scene reuses them.
  engine::Magics::Init();
  engine::Zobrist::Init();
  engine::MvvLva::Init();

  const std::string difficulty = MatchSetup::Current().difficulty;
  const int depth = SearchDepthOverride > 0 ? SearchDepthOverride : SearchDepthFor(difficulty);
  engine::AI::AIDifficulty_SearchDepth = depth;
  platform::Log::Info("Difficulty is " + difficulty + ": AI Search Depth Set to " + std::to_string(depth));

  // The warm-up runs on the engine's thread while the scene loads; a decision asked for
  // meanwhile queues behind it.
  if (!warmUpStarted_) {
    warmUpStarted_ = true;
    // The ticket is not kept, so DecideMove's cancel can only hit an earlier decision, not the
    // warm-up.
    engine_.Submit({kWarmUpFen, WarmUpThinkingTime, HoldMinimumThinkTime},
                   HandBack([](ChessAIModule& self, EngineThread::Result result) {
                     self.KeepSearch(result);
                     self.warmedUp_ = true;
                   }));
  }
  AI_Active = true;
}

void ChessAIModule::DecideMove() {
  platform::Log::Info("ChessAIModule - DecideMove");
  if (!AI_Active) {
    platform::Log::Error("AI not initialized");
    return;
  }
  ChessBoard* chessBoard = ChessBoard::Instance();
  if (chessBoard == nullptr) return;
  const std::string fen = chessBoard->GetBoardFen();
  platform::Log::Info("testing fen::" + fen);

  // Only the newest decision can still be wanted.
  if (decisionTicket_ != 0) engine_.Cancel(decisionTicket_);
  const Decision decision = CurrentDecision();
  decisionTicket_ = engine_.Submit({fen, ThinkingTime, HoldMinimumThinkTime},
                                   HandBack([decision](ChessAIModule& self, EngineThread::Result result) {
                                     self.OnDecision(decision, std::move(result));
                                   }));
}

void ChessAIModule::OnDestroy() {
  // A decision already posted to the queue carries a lower number and fails StillCurrent.
  ++generation_;
  engine_.CancelAll();
}

EngineThread::Done ChessAIModule::HandBack(std::function<void(ChessAIModule&, EngineThread::Result)> continuation) {
  // Made on the main thread; the engine thread only posts, and touches no scene object.
  return [queue = runtime().secondaryQueueShared(), self = platform::Ref<ChessAIModule>(this),
          continuation = std::move(continuation)](EngineThread::Result result) {
    queue->Post([self, continuation, result = std::move(result)]() mutable {
      // Resolved only when the queue runs this, since the component may have been destroyed after
      // the post; the result is then dropped.
      if (ChessAIModule* module = self.get()) continuation(*module, std::move(result));
    });
  };
}

// Empties the two handles but leaves result.move readable.
void ChessAIModule::KeepSearch(EngineThread::Result& result) {
  search = std::move(result.search);
  board = std::move(result.board);
}

ChessAIModule::Decision ChessAIModule::CurrentDecision() {
  Decision decision;
  // Taking a new number outdates every earlier decision, even one asked for under the same match
  // and prompt.
  decision.generation = ++generation_;
  if (const net::GameClientModel* model = net::GameClientModel::Instance()) {
    decision.match = model->match();
    if (model->match()) decision.prompt = model->match()->matchActionPrompt;
  }
  return decision;
}

bool ChessAIModule::StillCurrent(const Decision& decision) const {
  if (decision.generation != generation_) return false;
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Ref<model::Match> match = model != nullptr ? model->match() : nullptr;
  if (!SameRecord(decision.match, match)) return false;
  return SameRecord(decision.prompt, match ? match->matchActionPrompt : nullptr);
}

void ChessAIModule::OnDecision(const Decision& decision, EngineThread::Result result) {
  const int engineMove = result.move;
  // Kept before the check, so board and search also reflect an answer that is dropped.
  KeepSearch(result);
  const ChessMatch* chessMatch = ChessMatch::Live();
  MatchFlow* flow = MatchFlow::Current();
  if (!StillCurrent(decision) || chessMatch == nullptr || flow == nullptr) {
    platform::Log::Info("ChessAIModule - the engine's move for an earlier position is dropped");
    return;
  }
  // Cleared only for a current answer: when an outdated one arrives, the ticket may already belong
  // to a newer decision, which must stay cancellable.
  decisionTicket_ = 0;
  const Move move = MapEngineMove(engineMove, *chessMatch);
  // The engine always promotes to a queen.
  const model::Text promotion = move.Type == MoveType::Promotion ? model::Text{kEnginePromotion} : std::nullopt;
  flow->RequestLocalBotMove(move, promotion);
}

}  // namespace match
