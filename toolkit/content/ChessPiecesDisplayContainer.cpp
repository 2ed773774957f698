/*
 * Gives each request to show a set a number and runs it as a routine: it clears the pieces on
 * show, has the loader fetch the bundle, waits, then copies the templates of one colour under the
 * slots. After the wait the routine goes on only if its number is still the latest. Apart from
 * loading, every update turns this object with the pointer or eases it back toward the identity
 * rotation.
 */
#include "toolkit/content/ChessPiecesDisplayContainer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/content/ChessPieceSetBundle.h"
#include "toolkit/content/ChessPieceSetLoader.h"
#include "toolkit/util/PointerInput.h"

namespace toolkit {

namespace {

// Piece type numbers (PAWN 1 ... KING 6) of the six slots, in slot order.
constexpr std::array<int, 6> kSlotTypes = {/*bishop*/ 3, /*rook*/ 4, /*knight*/ 2, /*queen*/ 5, /*king*/ 6, /*pawn*/ 1};
// A quarter degree a pixel: a drag across the showcase turns the set most of the way
// round (at 0.005 a drag over the whole screen turned it by five degrees, unseen).
constexpr float kDragDegreesPerPixel = 0.25f;
// Share of the remaining angle closed by each update without a drag: after 100 updates about 37%
// of it is left.
constexpr float kReturnFactor = 0.01f;

platform::Quaternion Slerp(platform::Quaternion a, platform::Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0.0f) {  // the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1.0f - t, wb = t;
  // Nearly equal rotations keep the plain linear weights, since s would be close to zero and
  // rounding could push dot above 1, outside the range of acos. The division by length below makes
  // up for the blend coming out slightly short.
  if (dot < 0.9995f) {
    const float angle = std::acos(dot);
    const float s = std::sin(angle);
    wa = std::sin((1.0f - t) * angle) / s;
    wb = std::sin(t * angle) / s;
  }
  platform::Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace

ChessPieceSetLoader* ChessPiecesDisplayContainer::Loader() {
  if (CPSL.get() == nullptr) {
    if (platform::GameObject* holder = runtime().Find("CurrentChessPieceSet")) {
      CPSL = holder->GetComponent<ChessPieceSetLoader>();
    }
  }
  return CPSL.get();
}

void ChessPiecesDisplayContainer::LoadSet(const std::string& setname, bool white) {
  StartRoutine(ShowSet(setname, white, ++generation_));
}

// The name comes by value so that the routine's frame owns a copy that outlives the caller's
// string across the wait.
platform::Routine ChessPiecesDisplayContainer::ShowSet(std::string setname, bool white, std::uint64_t generation) {
  if (setname.empty()) {
    platform::Log::Warning("ChessPiecsDisplayContainer: Requested to load set name null");
    co_return;
  }
  if (setname == CurrentSetName && white == CurrentColor) {
    platform::Log::Info("Already loaded chess set, ignoring new load request");
    co_return;
  }
  if (!CurrentSetName.empty()) UnloadSet();
  ChessPieceSetLoader* loader = Loader();
  transform().SetLocalRotation(platform::Quaternion::Identity());
  if (loader == nullptr) {
    platform::Log::Error("ChessPiecesDisplayContainer: no ChessPieceSetLoader on \"CurrentChessPieceSet\"");
    co_return;
  }
  platform::ContentHandle load = loader->LoadSet(setname);
  co_await load;
  if (generation != generation_) co_return;  // a newer request took over
  auto bundle = load.Result<ChessPieceSetBundle>();
  if (bundle == nullptr) {
    platform::Log::Error("ChessPiecesDisplayContainer: set " + setname + " did not load: " + load.status().message());
    co_return;
  }
  // Recorded only once the bundle is there, so a failed load leaves the name empty and the same
  // set can be asked for again.
  CurrentSetName = setname;
  CurrentColor = white;
  const std::size_t slots = std::min(transform().childCount(), kSlotTypes.size());
  for (std::size_t slot = 0; slot < slots; ++slot) {
    // A type without a template leaves its slot empty. Slot 1, for example, asks for type 4, the
    // rook.
    if (platform::GameObject* piece = bundle->GetPiece(white, kSlotTypes[slot])) {
      runtime().Instantiate(*piece, &transform().GetChild(slot));
    }
  }
}

void ChessPiecesDisplayContainer::UnloadSet() {
  platform::Log::Info("Unload start");
  const std::size_t slots = std::min(transform().childCount(), kSlotTypes.size());
  for (std::size_t slot = 0; slot < slots; ++slot) {
    for (platform::Transform* child : transform().GetChild(slot).children()) runtime().Destroy(child->gameObject());
  }
  if (ChessPieceSetLoader* loader = Loader()) loader->UnloadSet();
  CurrentSetName = "";
  platform::Log::Info("Unload end");
}

void ChessPiecesDisplayContainer::OnUpdate() {
  const PointerInput::State pointer = PointerInput::Read();
  const platform::Vector3 position{pointer.position.x, pointer.position.y, 0.0f};
  // Starting from the press point makes the first delta zero; otherwise the set would jump by the
  // distance from where the last drag ended. Moving 40 pixels to the right after that gives -10
  // degrees about y.
  if (pointer.pressedThisFrame) MousePos = position;
  if (pointer.held) {
    const platform::Vector3 delta = position - MousePos;
    const platform::Quaternion turn =
        platform::Quaternion::Euler({delta.y * kDragDegreesPerPixel, -delta.x * kDragDegreesPerPixel, 0.0f});
    transform().SetLocalRotation(transform().localRotation() * turn);
    MousePos = position;
  } else {
    transform().SetLocalRotation(Slerp(transform().localRotation(), platform::Quaternion::Identity(), kReturnFactor));
  }
}

}  // namespace toolkit
