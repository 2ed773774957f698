/*
 * Brings up the network side of a run: the device services, then the deployment, socket factory
 * and reply hooks, and last the two objects that work with them. The configuration goes through
 * static setters, so it is in place before the controller component is created.
 */
#include "app/HeadlessNetwork.h"

#include "lobby/LobbyHooks.h"
#include "lobby/account/AccountHooks.h"
#include "lobby/store/StoreHooks.h"
#include "lobby/social/SocialReplyHooks.h"
#include "match/MatchHooks.h"
#include "net/GameClientModel.h"
#include "net/GameSocketIOClient.h"

namespace app {

HeadlessNetwork::~HeadlessNetwork() {
  // device_ is null if Start never ran or could not open it. The comparison leaves another current
  // instance alone; our own must be withdrawn before the member is destroyed.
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
  net::NetworkController::SetSocketFactory(net::GameSocketIOClient::Factory());
  net::NetworkHooks hooks = net::NetworkHooks::Of(std::make_shared<lobby::LobbyHooks>());
  hooks.account = std::make_shared<lobby::AccountHooks>();
  hooks.match = std::make_shared<match::MatchHooks>();
  hooks.store = std::make_shared<lobby::StoreHooks>();
  hooks.friends = std::make_shared<lobby::SocialReplyHooks>();
  net::NetworkController::SetHooks(std::move(hooks));
  // The model first: the controller and the login read it.
  runtime_.CreateGameObject("GameClientModel").AddComponent<net::GameClientModel>();
  runtime_.CreateGameObject("NetworkController").AddComponent<net::NetworkController>();
  return platform::Status::Ok();
}

}  // namespace app
