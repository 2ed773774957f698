/*
 * Keeps one live component across scene loads and has the client model send it player updates.
 * Each update arrives as a message, is unpacked and replaces the shared player record; a request
 * for fresh data goes out through the network controller. A failed analytics check is stored and
 * logged.
 */
#include "net/OuterGameOptions.h"

#include <any>

#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace net {
namespace {

platform::Ref<OuterGameOptions> gInstance;

}  // namespace

OuterGameOptions* OuterGameOptions::Instance() { return gInstance.get(); }

void OuterGameOptions::OnCreate() {
  // The lobby scene brings a copy each time it loads; one is enough, or the player
  // would be told twice and the analytics started twice.
  if (OuterGameOptions* live = Instance(); live != nullptr && live != this) {
    // The return skips registration, so the duplicate never becomes the live instance or a player
    // listener.
    runtime().Destroy(*this);
    return;
  }
  gInstance = this;
  runtime().KeepAcrossLoads(gameObject());
  // The receiver is set up before the model learns of this object. A payload of another type makes
  // the cast yield null and is ignored.
  ReceiveMessage(GameClientModel::kPlayerUpdatedMessage, [this](const std::any& argument) {
    if (const auto* player = std::any_cast<model::Ref<model::Player>>(&argument)) PlayerUpdated(*player);
  });
  if (GameClientModel* model = GameClientModel::Instance()) {
    model->AddPlayerListener(&gameObject());
  } else {
    platform::Log::Error("OuterGameOptions - no GameClientModel to listen to; the player record will not follow");
  }
}

void OuterGameOptions::OnDestroy() {
  // A duplicate being destroyed must leave the live registration alone.
  if (Instance() == this) gInstance.reset();
}

void OuterGameOptions::PlayerUpdated(model::Ref<model::Player> player) {
  Player = std::move(player);
  platform::Log::Debug("PlayerUpdated");
}

void OuterGameOptions::RequestPlayerData() {
  if (NetworkController* controller = NetworkController::Instance()) controller->_RequestGamePlayerGameData();
}

void OuterGameOptions::OnAnalyticsDependencyCheck(std::string status) {
  analyticsDependencyStatus_ = std::move(status);
  if (analyticsDependencyStatus_ != kAnalyticsAvailable) {
    platform::Log::Error("Could not resolve all analytics dependencies: " + analyticsDependencyStatus_);
  }
}

}  // namespace net
