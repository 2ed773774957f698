#pragma once
// The client model and the network controller of a run, kept across scene loads;
// the replies reach the menu's screens (the main screen logs in on the status reply).
#include <memory>

#include "net/NetworkController.h"
#include "platform/core/Runtime.h"
#include "platform/core/Status.h"
#include "platform/device/DeviceServices.h"

namespace app {

class HeadlessNetwork {
 public:
  explicit HeadlessNetwork(platform::Runtime& runtime) : runtime_(runtime) {}
  ~HeadlessNetwork();
  HeadlessNetwork(const HeadlessNetwork&) = delete;
  HeadlessNetwork& operator=(const HeadlessNetwork&) = delete;

  // Opens the device storage and creates the model and the controller (which
  // connects one second later).
  platform::Status Start(const net::NetworkController::Deployment& deployment);

 private:
  platform::Runtime& runtime_;
  std::unique_ptr<platform::DeviceServices> device_;
};

}  // namespace app
