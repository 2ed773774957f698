#pragma once
// ChessPiecesDisplayContainer: the store's turning showcase of one piece set in one
// colour. Its first six children are the slots (bishop, rook, knight, queen, king,
// pawn). Dragging the primary pointer turns it; let go, it eases back to rest.
// A newer LoadSet supersedes one still loading: the older one places nothing.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace toolkit {

class ChessPieceSetLoader;

class ChessPiecesDisplayContainer : public platform::Component {
 public:
  platform::Ref<ChessPieceSetLoader> CPSL;
  std::string CurrentSetName;
  bool CurrentColor = true;  // true: white
  platform::Vector3 MousePos;

  void LoadSet(const std::string& setname, bool white);
  void UnloadSet();
  void OnUpdate() override;

 private:
  platform::Routine ShowSet(std::string setname, bool white, std::uint64_t generation);
  ChessPieceSetLoader* Loader();
  std::uint64_t generation_ = 0;
};

}  // namespace toolkit
