/*
 * Runs the whole load as one routine that waits a frame at a time: catalogue, piece set, then
 * scene. Each failure logs an error and ends the routine, so "DONE" appears only when both loads
 * succeeded.
 */
#include "toolkit/demo/TestLoader.h"

#include <string>
#include <vector>

#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/content/ModManager.h"

namespace toolkit {

void TestLoader::OnStart() { StartRoutine(Load()); }

void TestLoader::OnDestroy() {
  // The handle is still unset if the routine has not reached the load or found no content.
  if (pieces_.valid()) pieces_.Release();
}

platform::Routine TestLoader::Load() {
  platform::Log::Info("STARTING");
  // The application's catalogue loads as the scene starts.
  while (ModManager::Instance() != nullptr && !ModManager::DefaultSettled()) co_await platform::NextFrame{};
  const std::vector<platform::ContentLocation> found = ModManager::FindAssetLocations(kPieceSetKey);
  platform::ContentSystem* content = ModManager::Content();
  // Checked before front() below, which needs a non-empty list.
  if (found.empty() || content == nullptr) {
    platform::Log::Error(std::string("TestLoader: no content at ") + kPieceSetKey);
    co_return;
  }
  // Kept in a member, so the pieces stay held after the routine ends, until OnDestroy.
  pieces_ = content->LoadAssetsAsync({found.front(), found.front()});
  while (!pieces_.isDone()) co_await platform::NextFrame{};
  if (!pieces_.succeeded()) {
    platform::Log::Error(std::string("TestLoader: ") + kPieceSetKey + " did not load: " + pieces_.status().message());
    co_return;
  }
  platform::LoadHandle board = runtime().LoadSceneAsync(kBoardScene, platform::LoadSceneMode::Additive);
  while (!board.isDone()) co_await platform::NextFrame{};
  if (!board.status().ok()) {
    platform::Log::Error(std::string("TestLoader: the scene ") + kBoardScene + " did not load: " + board.status().message());
    co_return;
  }
  platform::Log::Info("DONE");
}

}  // namespace toolkit
