#include "app/HeadlessNetwork.h"

#include "net/GameClientModel.h"
#include "net/GameSocketIOLink.h"
#include "net/NetworkHooks.h"
#include "net/SavedLogin.h"

namespace app {
namespace {

// Stands in for the main screen's login on the status reply.
class HeadlessHooks : public net::NetworkHooks {
 public:
  bool MainScreenLogin() override {
    if (net::NetworkController* controller = net::NetworkController::Instance()) net::SavedLogin::Login(*controller);
    return true;
  }
};

}  // namespace

HeadlessNetwork::~HeadlessNetwork() {
  if (device_ && platform::DeviceServices::Current() == device_.get()) platform::DeviceServices::SetCurrent(nullptr);
}

platform::Status HeadlessNetwork::Start(const net::NetworkController::Deployment& deployment) {
  platform::DeviceSettings settings;
  settings.applicationVersion = "0.1";
  platform::Status status;
  device_ = platform::DeviceServices::Open(settings, &status);
  if (!device_) return status;
  platform::DeviceServices::SetCurrent(device_.get());
  net::NetworkController::SetDeployment(deployment);
  net::NetworkController::SetSocketFactory(net::GameSocketIOLink::Factory());
  net::NetworkController::SetHooks(std::make_shared<HeadlessHooks>());
  // The model first: the controller and the login read it.
  runtime_.CreateGameObject("GameClientModel").AddComponent<net::GameClientModel>();
  runtime_.CreateGameObject("NetworkController").AddComponent<net::NetworkController>();
  return platform::Status::Ok();
}

}  // namespace app
