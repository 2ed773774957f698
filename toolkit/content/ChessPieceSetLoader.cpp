/*
 * Finds a piece set's location through ModManager, starts its load and keeps the one handle that
 * holds it. CurrentSet is written only when that load succeeds, so asking for the same set while
 * it is still loading gives up the running load and starts again. Callers wait on the returned
 * handle.
 */
#include "toolkit/content/ChessPieceSetLoader.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "toolkit/content/ChessPieceSetBundle.h"
#include "toolkit/content/ModManager.h"

namespace toolkit {

platform::ContentHandle ChessPieceSetLoader::LoadSet(const std::string& setname) {
  if (!CurrentSet.empty() && setname == CurrentSet && ChessPiecesHandle.succeeded()) return ChessPiecesHandle;
  UnloadSet();
  platform::Log::Info("ChessPieceSetLoader - Set Load Started " + setname);
  platform::ContentSystem* content = ModManager::Content();
  std::optional<platform::ContentLocation> location =
      ModManager::GetAssetLocation(ChessPieceSetBundle::kKeyPrefix + setname);
  if (content == nullptr || !location) {
    return platform::ContentHandle::Failed(
        platform::Status::Error("CONTENT_NOT_FOUND", "no piece set " + setname));
  }
  platform::ContentHandle handle = content->LoadAssetAsync(*location);
  ChessPiecesHandle = handle;
  platform::Ref<ChessPieceSetLoader> self(this);
  // The state is held weakly because it stores this callback; a strong copy would keep the two
  // alive through each other.
  handle.OnDone([self, setname, weak = std::weak_ptr<platform::ContentHandle::State>(handle.state())] {
    ChessPieceSetLoader* loader = self.get();
    // UnloadSet or a later LoadSet swaps the handle, and a late completion must not write its old
    // name into CurrentSet.
    if (loader == nullptr || loader->ChessPiecesHandle.state() != weak.lock()) return;  // superseded
    if (!loader->ChessPiecesHandle.succeeded()) return;
    platform::Log::Info("ChessPieceSetLoader - Set Load Completed " + setname);
    loader->CurrentSet = setname;
  });
  return handle;
}

void ChessPieceSetLoader::UnloadSet() {
  if (ChessPiecesHandle.valid()) {
    ChessPiecesHandle.Release();
    platform::Log::Info("Set Unload Completed " + CurrentSet);
  }
  ChessPiecesHandle = {};
  CurrentSet = "";
}

}  // namespace toolkit
