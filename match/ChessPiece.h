#pragma once
// ChessPiece: one 3D piece of the match board: its type, colour and square, the
// visible model dressed from the current piece set, and its animations (move,
// capture flight, hop, raise, turning to face another piece).
#include <string>
#include <vector>
#include "match/ChessPieceTypes.h"
#include "match/Move.h"
#include "match/Square.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRenderer.h"

namespace match {

class ChessMatch;

class ChessPiece : public platform::Component {
 public:
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kJumpSeconds = 0.35f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kFacingPause = 0.2f;
  static constexpr const char* kJumpSound = "ChessMove_JumpSlap";
  static constexpr const char* kSlideSound = "ChessMove_SlideWhoosh";
  static constexpr const char* kCaptureSound = "CatFight";

  ChessPieceTypes Type = ChessPieceTypes::NOPIECETYPE;
  bool Side = false;  // true = white
  Square GridPosition;
  int PieceID = 0;
  bool HasMoved = false;
  platform::Ref<platform::GameObject> Model;
  std::vector<Move> MoveList;
  bool Raised = false;
  bool IsFlying = false;
  platform::Vector3 FlyingVector{};  // per 1/30 s
  platform::Vector3 FlyingSpin{};    // degrees per 1/30 s
  float CountdownBeforeFlying = 0.0f;

  void Init(ChessPieceTypes type, bool color, Square gridPosition);
  void SetPosition(Square DesiredGridPosition, MoveType movetype, bool animate, ChessPiece* target, bool jump);
  void ShowLegend(bool show);
  float GetMeshHeight() const;
  void EatenBy(ChessPiece& Attacker);
  platform::Quaternion GetDesiredFacing() const;
  void Animate_TurnToFace(const ChessPiece& target);
  void CallAttention();
  void Raise(bool raise);
  void SendFlying(platform::Vector3 direction, float upforce);

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  platform::Routine AnimateMove(platform::Vector3 destination, MoveType movetype, platform::Ref<ChessPiece> target,
                                bool jump);
  void TurnModelTowards(platform::Vector3 worldPoint, float seconds);
  void EndAnimation();
  void AdvanceFlight(float dt);

  platform::Ref<ChessMatch> match_;
  platform::Ref<platform::SpriteRenderer> Shadow;
  platform::Color ShadowOriginalColor{};
  platform::Ref<platform::GameObject> LegendIconShadow;
  int animationsHeld_ = 0;  // move routines of this piece the match counts as running
};

}  // namespace match
