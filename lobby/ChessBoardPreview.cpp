/*
 * Swaps the preview's board picture and the pictures of the two sides. SetPieces turns the set's
 * name and the player's colour into two asset keys, starts both loads, waits for both and then
 * assigns the sprites. The key that finds an asset also names its sprite, so the two names have to
 * agree.
 */
#include "lobby/ChessBoardPreview.h"

#include "platform/content/ContentHandle.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "toolkit/content/ModManager.h"

namespace lobby {
namespace {

platform::ContentHandle LoadByKey(const std::string& key) {
  platform::ContentSystem* content = toolkit::ModManager::Content();
  const auto location = toolkit::ModManager::GetAssetLocation(key);
  // A missing content system or an unknown key becomes a failed handle, so SetPieces meets it
  // through succeeded() like any other failed load.
  if (content == nullptr || !location) {
    return platform::ContentHandle::Failed(platform::Status::Error("CONTENT_NOT_FOUND", key));
  }
  return content->LoadAssetAsync(*location);
}

}  // namespace

// The opponent gets the colour the player does not have: set "Wood" with the player white gives
// "Opponent_Wood_Black".
std::string ChessBoardPreview::OpponentKey(const std::string& set, bool i_am_white) {
  return "Opponent_" + set + "_" + (i_am_white ? "Black" : "White");
}

std::string ChessBoardPreview::PlayerKey(const std::string& set, bool i_am_white) {
  return "Yourself_" + set + "_" + (i_am_white ? "White" : "Black");
}

void ChessBoardPreview::SetBoard(const std::string& board) {
  if (auto* image = GetComponent<platform::Image>()) image->sprite = platform::SpriteAssets::Named(board);
}

platform::Routine ChessBoardPreview::SetPieces(std::string chesspieceset, bool i_am_white) {
  const std::string opponentKey = OpponentKey(chesspieceset, i_am_white);
  const std::string playerKey = PlayerKey(chesspieceset, i_am_white);
  platform::ContentHandle opponent = LoadByKey(opponentKey);
  platform::ContentHandle player = LoadByKey(playerKey);
  // The component can be destroyed while the loads are pending, so the Ref is tested before any
  // child is touched.
  platform::Ref<ChessBoardPreview> self(this);
  co_await opponent;
  co_await player;
  if (!self) co_return;
  for (const auto& [handle, key, imageName] : {std::tuple{opponent, opponentKey, "OpponentPieces"},
                                               std::tuple{player, playerKey, "MyPieces"}}) {
    if (!handle.succeeded()) {
      platform::Log::Error(std::string(kLoadFailed) + key);
      continue;
    }
    if (auto* image = self->Get<platform::Image>(imageName)) image->sprite = platform::SpriteAssets::Named(key);
  }
}

}  // namespace lobby
