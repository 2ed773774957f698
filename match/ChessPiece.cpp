/*
 * Gives a piece its model, moves it across the board and throws it off when captured. SetPosition
 * changes the logical square at once and lets AnimateMove bring the visible piece after it. On a
 * capture the attacker's AnimateMove calls EatenBy on the victim, after which OnUpdate drives
 * AdvanceFlight until the victim destroys itself. The root object carries the position on the
 * ground, while the Model child carries height and facing. animationsHeld_ mirrors this piece's
 * share of the match's animation count, and the two must go up and down together.
 */
#include "match/ChessPiece.h"

#include <cmath>
#include <functional>
#include <string>

#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/Uuid.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/util/Cleanbox.h"

namespace match {
namespace {

using platform::Vector3;

// 180 divided by pi, for turning the radians of atan2 into the degrees the rotation tweens take.
constexpr float kRadToDeg = 57.2957795f;

const char* PieceTypeName(ChessPieceTypes type) {
  switch (type) {
    case ChessPieceTypes::PAWN: return "PAWN";
    case ChessPieceTypes::KNIGHT: return "KNIGHT";
    case ChessPieceTypes::BISHOP: return "BISHOP";
    case ChessPieceTypes::ROOK: return "ROOK";
    case ChessPieceTypes::QUEEN: return "QUEEN";
    case ChessPieceTypes::KING: return "KING";
    default: return "NOPIECETYPE";
  }
}

void PlaySound(const char* sound) {
  if (toolkit::AudioSystem* audio = toolkit::AudioSystem::Instance()) audio->PlayOneShot(sound, "SFX");
}

}  // namespace

// Relies on the template's child order: the first child carries the shadow sprite, the second is
// the legend icon. The shadow's colour is kept because SendFlying fades it and Init puts it back.
void ChessPiece::OnCreate() {
  match_ = ChessMatch::Live();
  if (ChessMatch* match = match_.get()) match->ChessPieceList.push_back(this);
  auto& children = transform().children();
  if (!children.empty()) {
    Shadow = children[0]->gameObject().GetComponent<platform::SpriteRenderer>();
    if (Shadow) ShadowOriginalColor = Shadow->color;
  }
  if (children.size() > 1) {
    LegendIconShadow = children[1]->gameObject();
    LegendIconShadow->SetActive(false);
  }
}

void ChessPiece::OnDestroy() {
  if (ChessMatch* match = match_.get()) {
    // A captured piece was already taken out by ExecuteMove; erasing it again does nothing.
    std::erase(match->ChessPieceList, platform::Ref<ChessPiece>(this));
    // A piece destroyed mid-move ends its animation with it.
    for (; animationsHeld_ > 0; --animationsHeld_) match->AnimationEnded();
  }
}

// Can be called again on a piece in play: the old model is destroyed and replaced. Side, Type and
// GridPosition must be set before the model, position and facing are worked out from them.
void ChessPiece::Init(ChessPieceTypes type, bool color, Square gridPosition) {
  PieceID = static_cast<int>(std::hash<std::string>{}(platform::Uuid::NewV4()));
  GridPosition = gridPosition;
  Side = color;
  Type = type;
  platform::Runtime& rt = runtime();
  if (Model) rt.Destroy(*Model);
  const ChessMatch* match = match_.get();
  const toolkit::ChessPieceSetBundle* set = match != nullptr ? match->ChessPieceSets[color ? 1 : 0].get() : nullptr;
  platform::GameObject* source = set != nullptr ? set->GetPiece(color, static_cast<int>(type)) : nullptr;
  if (source != nullptr) {
    Model = rt.Instantiate(*source, &transform());
  } else {
    platform::Log::Warning(std::string("No piece set model for ") + PieceTypeName(type) + "; the piece shows none");
    // An empty object stands in for the missing model, so the tweens still have something to act
    // on.
    Model = rt.CreateGameObject("Model", &transform());
  }
  if (Shadow) Shadow->color = ShadowOriginalColor;
  if (const ChessBoard* board = ChessBoard::Instance()) transform().SetPosition(board->GridToWorldPosition(GridPosition));
  Model->transform().SetLocalRotation(GetDesiredFacing());
  gameObject().SetName(PieceTypeName(type));
  // The sprites start with PAWN, so the list is one behind the type's value: value 1 takes sprite
  // 0, and value 0 gives -1, which the range check turns away.
  const int index = static_cast<int>(type) - 1;
  if (LegendIconShadow && match != nullptr && index >= 0 && index < static_cast<int>(match->ChessLegendSprites.size()) &&
      LegendIconShadow->transform().childCount() > 0) {
    if (auto* sprite = LegendIconShadow->transform().GetChild(0).gameObject().GetComponent<platform::SpriteRenderer>()) {
      sprite->sprite = match->ChessLegendSprites[static_cast<std::size_t>(index)];
    }
  }
}

// Lookups see the new square immediately, even while the animation runs. Without a board the
// destination is the world origin.
void ChessPiece::SetPosition(Square DesiredGridPosition, MoveType movetype, bool animate, ChessPiece* target,
                             bool jump) {
  const ChessBoard* board = ChessBoard::Instance();
  const Vector3 destination = board != nullptr ? board->GridToWorldPosition(DesiredGridPosition) : Vector3{};
  if (animate) {
    if (ChessMatch* match = match_.get()) {
      // Counted before the routine starts, so HasAnimatingPiece is true from this call on.
      // EndAnimation or OnDestroy gives the count back.
      match->AnimationStarted();
      ++animationsHeld_;
    }
    StartRoutine(AnimateMove(destination, movetype, target, jump));
  } else {
    transform().SetPosition(destination);
  }
  HasMoved = true;
  GridPosition = DesiredGridPosition;
}

void ChessPiece::ShowLegend(bool show) {
  if (LegendIconShadow) LegendIconShadow->SetActive(show);
}

float ChessPiece::GetMeshHeight() const {
  switch (Type) {
    case ChessPieceTypes::PAWN: return 0.4f;
    case ChessPieceTypes::KNIGHT: return 0.7f;
    case ChessPieceTypes::BISHOP: return 0.8f;
    case ChessPieceTypes::ROOK: return 0.55f;
    case ChessPieceTypes::QUEEN: return 0.95f;
    case ChessPieceTypes::KING: return 1.5f;
    default: return 1.0f;
  }
}

platform::Quaternion ChessPiece::GetDesiredFacing() const {
  const ChessMatch* match = match_.get();
  // White is true, so white with white at the bottom, or black with black at the bottom, compares
  // equal and is turned by 180 degrees. The side at the top keeps the identity rotation.
  const bool atBottom = match != nullptr && Side == match->BoardDirection_WhiteAtBottom;
  return atBottom ? platform::Quaternion::Euler(Vector3{0, 180, 0}) : platform::Quaternion::Identity();
}

void ChessPiece::TurnModelTowards(Vector3 worldPoint, float seconds) {
  if (!Model) return;
  const Vector3 from = Model->transform().position();
  const float dx = worldPoint.x - from.x;
  const float dz = worldPoint.z - from.z;
  if (dx == 0.0f && dz == 0.0f) return;
  // The angle is measured from the z axis: dx 1 and dz 0 give 90 degrees. The root's own yaw is
  // subtracted because the tween sets a rotation local to it.
  const float yaw = std::atan2(dx, dz) * kRadToDeg - transform().eulerAngles().y;
  platform::Tweens::LocalRotate(Model->transform(), Vector3{0, yaw, 0}, seconds)->SetEase(platform::Ease::OutCubic);
}

void ChessPiece::Animate_TurnToFace(const ChessPiece& target) {
  TurnModelTowards(target.transform().position(), kTurnSeconds);
}

// Lifts the model by 0.3 in one step and lets it bounce back down to height 0.
void ChessPiece::CallAttention() {
  if (!Model) return;
  platform::Transform& model = Model->transform();
  const Vector3 at = model.localPosition();
  model.SetLocalPosition(Vector3{at.x, at.y + 0.3f, at.z});
  platform::Tweens::LocalMoveY(model, 0.0f, 0.3f)->SetEase(platform::Ease::OutBounce);
}

void ChessPiece::Raise(bool raise) {
  // Asking for the state it already has does not restart the tween. Without a model the flag stays
  // unchanged too.
  if (Raised == raise || !Model) return;
  Raised = raise;
  if (raise) {
    platform::Tweens::LocalMoveY(Model->transform(), 0.3f, 0.2f)->SetEase(platform::Ease::OutBack);
  } else {
    platform::Tweens::LocalMoveY(Model->transform(), 0.0f, 0.3f)->SetEase(platform::Ease::OutBounce);
  }
}

void ChessPiece::EndAnimation() {
  // Stops a piece from handing back more animations than it started, which would eat into another
  // piece's count.
  if (animationsHeld_ == 0) return;
  --animationsHeld_;
  if (ChessMatch* match = match_.get()) match->AnimationEnded();
}

// Turns if needed, strikes the target, travels, then looks around before ending the animation. The
// target is held as a Ref because it may be destroyed while the routine waits.
platform::Routine ChessPiece::AnimateMove(Vector3 destination, MoveType movetype, platform::Ref<ChessPiece> target,
                                          bool jump) {
  if (Model) {
    const Vector3 from = Model->transform().position();
    Vector3 direction{destination.x - from.x, 0, destination.z - from.z};
    const float length = direction.Length();
    if (length > 0.0f) direction = direction * (1.0f / length);
    // Both vectors have unit length, so a dot product under 0.9 means the model faces more than
    // about 26 degrees off its path. Smaller differences skip the turn and its wait.
    if (length > 0.0f && Vector3::Dot(direction, Model->transform().forward()) < 0.9f) {
      TurnModelTowards(destination, kTurnSeconds);
      co_await platform::WaitForSeconds{kTurnSeconds};
    }
  }
  destination.y = 0.0f;
  // The capture starts together with the travel; the victim's own countdown delays the moment it
  // flies off.
  if (target && (movetype == MoveType::Eat || movetype == MoveType::EnPassant)) target->EatenBy(*this);
  float travel = kSlideSeconds;
  if (jump) {
    travel = kJumpSeconds;
    if (Model) {
      platform::Tweens::LocalMoveY(Model->transform(), 1.0f, travel / 2)->SetEase(platform::Ease::OutQuad);
      // The rise takes the first half of the travel time and the delayed fall the second, so the
      // model lands as the root arrives.
      platform::Tweens::LocalMoveY(Model->transform(), 0.0f, travel / 2)->SetDelay(travel / 2).SetEase(platform::Ease::InQuad);
    }
    platform::Tweens::Move(transform(), destination, travel)->SetEase(platform::Ease::Linear);
    PlaySound(kJumpSound);
  } else {
    if (Model) platform::Tweens::LocalMoveY(Model->transform(), 0.0f, travel)->SetEase(platform::Ease::OutCubic);
    platform::Tweens::Move(transform(), destination, travel)->SetEase(platform::Ease::OutCubic);
    PlaySound(kSlideSound);
  }
  co_await platform::WaitForSeconds{travel};

  if (const ChessMatch* match = match_.get()) {
    for (const auto& ref : match->ChessPieceList) {
      ChessPiece* other = ref.get();
      if (other == nullptr || other->Side == Side) continue;
      // Opponents on the eight surrounding squares turn to face the newcomer. A piece just
      // captured is no longer in the list and is passed over.
      if (std::abs(other->GridPosition.x - GridPosition.x) <= 1 && std::abs(other->GridPosition.y - GridPosition.y) <= 1) {
        other->Animate_TurnToFace(*this);
      }
    }
  }
  ChessPiece* nearest = nullptr;
  // Squared distances are compared, so no root is needed: 3 across and 4 up gives 25. The largest
  // on an 8 by 8 board is 98, well under this start value, and on a tie the earlier move stays.
  int best = 100000;
  for (const Move& move : MoveList) {
    ChessPiece* victim = move.Target.get();
    if (victim == nullptr || (move.Type != MoveType::Eat && move.Type != MoveType::Check)) continue;
    const int dx = victim->GridPosition.x - GridPosition.x;
    const int dy = victim->GridPosition.y - GridPosition.y;
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = victim;
    }
  }
  // With a piece to threaten, this one stays turned towards it; otherwise it waits and returns to
  // its usual facing below.
  if (nearest != nullptr) {
    Animate_TurnToFace(*nearest);
    EndAnimation();
    co_return;
  }
  co_await platform::WaitForSeconds{kFacingPause};
  if (Model) {
    platform::Tweens::LocalRotate(Model->transform(), GetDesiredFacing().EulerAngles(), kTurnSeconds)
        ->SetEase(platform::Ease::OutCubic);
  }
  EndAnimation();
}

// The push points from the attacker to this piece, with some random spread. The countdown set here
// holds the piece in place until AdvanceFlight has run it down.
void ChessPiece::EatenBy(ChessPiece& Attacker) {
  const Vector3 direction = transform().position() - Attacker.transform().position() +
                            toolkit::Cleanbox::RandomOffset(0.2f, 0.1f);
  SendFlying(direction, 0.25f);
  CountdownBeforeFlying = Attacker.Type == ChessPieceTypes::KNIGHT ? 0.28f : 0.2f;
}

void ChessPiece::SendFlying(Vector3 direction, float upforce) {
  // The first launch counts; a second call would otherwise reset the speed in mid-flight.
  if (IsFlying) return;
  IsFlying = true;
  // Sideways speed grows with the distance from the attacker: a direction of x 2 gives 0.1 per
  // flight step.
  FlyingVector = Vector3{direction.x * 0.05f, upforce, direction.z * 0.05f};
  platform::Random& random = runtime().random();
  Vector3 axis{random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)};
  const float length = axis.Length();
  // A nearly zero axis becomes zero, which means no spin, instead of being divided by a tiny
  // length.
  axis = length < 0.00001f ? Vector3{} : axis * (1.0f / length);
  FlyingSpin = axis * (direction.Length() * 10.0f);
  const Vector3 at = transform().position();
  transform().SetPosition(Vector3{at.x, 0, at.z});
  if (Shadow) platform::Tweens::Fade(*Shadow, 0.0f, 1.0f);
}

void ChessPiece::OnUpdate() {
  if (IsFlying) AdvanceFlight(runtime().time().deltaTime);
}

void ChessPiece::AdvanceFlight(float dt) {
  if (CountdownBeforeFlying > 0.0f) {
    CountdownBeforeFlying -= dt;
    // Crossing zero happens once, so the sound and the particle effect are played once. Movement
    // starts on the next update.
    if (CountdownBeforeFlying <= 0.0f) {
      PlaySound(kCaptureSound);
      const ChessMatch* match = match_.get();
      if (match != nullptr && match->ParticleEffect_EatPiece) {
        platform::Runtime& rt = runtime();
        platform::GameObject& effect = rt.Instantiate(*match->ParticleEffect_EatPiece);
        effect.transform().SetPosition(transform().position() + Vector3{0, 0.5f, 0});
        rt.Delay(1.0f, [ref = platform::Ref<platform::GameObject>(effect), &rt] {
          // The effect may have gone by itself within the second, hence the test on the Ref.
          if (ref) rt.Destroy(*ref);
        });
      }
    }
    return;
  }
  // Speeds are per thirtieth of a second: at 60 updates a second t is 0.5.
  const float t = dt * 30.0f;
  // The speed before gravity is used for this step's height. Starting at 0.25 and losing 0.025 per
  // step, the piece climbs for 10 steps, about a third of a second, before it falls.
  const float vy = FlyingVector.y;
  FlyingVector.y -= 0.025f * t;
  const float modelHeight = Model ? Model->transform().localPosition().y : 0.0f;
  // Once the model would sink 5 units below the board the piece is destroyed, which ends the
  // flight.
  if (modelHeight + t * vy <= -5.0f) {
    runtime().Destroy(gameObject());
    return;
  }
  const Vector3 at = transform().position();
  // The root stays on the ground plane and only slides; the height goes to the model below.
  transform().SetPosition(Vector3{at.x + t * FlyingVector.x, 0, at.z + t * FlyingVector.z});
  if (Model) {
    Model->transform().SetLocalPosition(Vector3{0, modelHeight + t * vy, 0});
    Model->transform().Rotate(FlyingSpin * t, platform::Space::Self);
  }
}

}  // namespace match
