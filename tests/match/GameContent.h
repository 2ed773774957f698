#pragma once
// What the match tests read of the game's own content: the source tree's content
// folder, the opening as the server's match record gives it, and a runtime ready to
// load the match scene as the game ships it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "match/MatchComponents.h"
#include "model/Piece.h"
#include "platform/core/Runtime.h"
#include "platform/media/MediaComponents.h"
#include "platform/render/MeshCache.h"
#include "platform/render/Scene3DComponents.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/content/ModManager.h"

namespace match {

inline std::filesystem::path SourceContent() {
  const char* source = std::getenv("CHESS_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

inline model::Board OpeningRecord() {
  model::Board board(8, std::vector<model::Ref<model::Piece>>(8));
  using Type = model::Piece::PieceType;
  const Type back[] = {Type::ROOK, Type::KNIGHT, Type::BISHOP, Type::QUEEN, Type::KING, Type::BISHOP, Type::KNIGHT, Type::ROOK};
  for (int x = 0; x < 8; ++x) {
    const auto ux = static_cast<std::size_t>(x);
    board[ux][0] = std::make_shared<model::Piece>(true, back[x], x, 0);
    board[ux][1] = std::make_shared<model::Piece>(true, Type::PAWN, x, 1);
    board[ux][6] = std::make_shared<model::Piece>(false, Type::PAWN, x, 6);
    board[ux][7] = std::make_shared<model::Piece>(false, back[x], x, 7);
  }
  return board;
}

// Every component type the match scene names, its models read from the source
// content, and the catalogue's owner kept across loads (its load has begun).
inline void PrepareMatchScene(platform::Runtime& runtime) {
  platform::UiComponents::Register(runtime.registry());
  platform::Scene3DComponents::Register(runtime.registry());
  platform::MediaComponents::Register(runtime.registry());
  toolkit::ToolkitComponents::Register(runtime.registry());
  MatchComponents::Register(runtime.registry());
  platform::MeshCache::Of(runtime).SetContentFolder(SourceContent());
  runtime.KeepAcrossLoads(runtime.CreateGameObject("ModManager").AddComponent<toolkit::ModManager>().gameObject());
}

}  // namespace match
