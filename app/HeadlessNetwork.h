#pragma once
// The client model and the network controller of a run without screens. Until the
// main screen exists, the status reply starts the login here, as the main screen
// will: with the saved login keys, or as a new guest.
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
