#pragma once
// ChessPieceSetBundle: the content asset of one piece set ("ChessPieceSet_" + name):
// six templates per colour, in the order bishop, king, knight, pawn, queen, rook.
// Its file holds each template as a scene object description:
//   {"white": {"bishop": {"name": "Bishop", "components": [...]}, ...}, "black": {...}}
// The templates live in no scene; they are discarded with the bundle.
#include <array>
#include <string>
#include <vector>

#include "platform/content/ContentHandle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class ContentSystem;
}

namespace toolkit {

class ChessPieceSetBundle {
 public:
  static constexpr const char* kTypeName = "ChessPieceSetBundle";
  static constexpr const char* kKeyPrefix = "ChessPieceSet_";
  // Template names in list order.
  static constexpr std::array<const char*, 6> kPieceOrder = {"bishop", "king", "knight", "pawn", "queen", "rook"};

  std::vector<platform::Ref<platform::GameObject>> BlackPieces;
  std::vector<platform::Ref<platform::GameObject>> WhitePieces;
  platform::ContentHandle AddressableHandle;

  ChessPieceSetBundle() = default;
  ~ChessPieceSetBundle();
  ChessPieceSetBundle(const ChessPieceSetBundle&) = delete;
  ChessPieceSetBundle& operator=(const ChessPieceSetBundle&) = delete;

  // The template for a piece type numbered as the match numbers them (PAWN 1,
  // KNIGHT 2, BISHOP 3, ROOK 4, QUEEN 5, KING 6); null for any other number.
  platform::GameObject* GetPiece(bool isWhite, int type) const;

  static void RegisterType(platform::ContentSystem& content);
};

}  // namespace toolkit
