/*
 * Holds the match entry back until a login has finished. OnCreate pauses the entry's spin lock and
 * stores the join request for a bot table, Login sends the stored credentials through the network
 * controller, and LoginComplete resumes the lock. Until LoginComplete runs, nothing here releases
 * the entry.
 */
#include "match/TESTController.h"

#include <memory>
#include <string>

#include "match/ChessMatch.h"
#include "model/request/RequestJoinTable.h"
#include "net/GameClientModel.h"
#include "net/LoginKeys.h"
#include "net/NetworkController.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceServices.h"

namespace match {

// Exact, case-sensitive match: "WHITE" gives 1, "BLACK" gives 2, and any other text, "white"
// included, gives 0.
std::int32_t TESTController::ColourNumber(std::string_view name) {
  if (name == "WHITE") return 1;
  if (name == "BLACK") return 2;
  return 0;
}

void TESTController::OnCreate() {
  Instance = this;
  if (ChessMatch* match = ChessMatch::Live()) {
    match->ControlBothSides = true;
    match->StartGameSpinLock.Pause();
  }
  net::OuterGameOptions::DifficultyLevel = "HARD";
  if (net::GameClientModel* model = net::GameClientModel::Instance()) {
    model->AddPlayerListener(&gameObject());
    model->SetCachedRequestJoinTable(
        std::make_shared<model::RequestJoinTable>(model::Lobby::LobbyType::BOT, 1, ColourNumber(kColour)), std::nullopt);
  }
}

void TESTController::Login() {
  platform::Log::Info("TESTCONTROLLER: ATTEMPTING LOGIN");
  net::GameClientModel* model = net::GameClientModel::Instance();
  platform::DeviceServices* device = platform::DeviceServices::Current();
  net::NetworkController* network = net::NetworkController::Instance();
  const std::string vendor = model != nullptr ? model->GetCurrentVendor() : std::string();
  // No client model leaves vendor empty, so this one test also guards the model pointer used
  // below.
  if (vendor.empty() || device == nullptr || network == nullptr) {
    platform::Log::Error("First time login-- use outer game");
    return;
  }
  const std::string userID = model->GetUserIdByVendor(vendor, net::LoginKeys::kLoginType);
  const std::string token = model->GetUserTokenByVendor(vendor, net::LoginKeys::kLoginType);
  const std::string& deviceID = device->deviceInfo().UniqueIdentifier();
  network->_RequestLogin(vendor, userID, token, device->deviceInfo().PlatformName(), deviceID);
}

void TESTController::LoginComplete() {
  platform::Log::Info("TESTCONTROLLER: LOGIN COMPLETED");
  // The live match is looked up again, since the one paused in OnCreate may have gone while the
  // login was under way.
  if (ChessMatch* match = ChessMatch::Live()) match->StartGameSpinLock.Resume();
}

}  // namespace match
