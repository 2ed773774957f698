#pragma once
// The menu scene against the stand-in game server on loopback: the server with its
// data in a folder of the test's, and devices (each its own storage and id) that load
// the menu as it ships and log in as their guest.
#include <filesystem>
#include <functional>
#include <memory>

#include "LobbyFixture.h"
#include "ServerProcess.h"
#include "net/NetworkHooks.h"

namespace lobby::testing {

class ServerLobbyFixture : public LobbyFixture {
 protected:
  // Starts the server; no device is open yet.
  void SetUp() override;
  // Closes the open device, then stops the server.
  void TearDown() override;

  // A device of its own (storage, id deviceId_) whose network controller talks to the
  // server with these hooks; the menu is not loaded yet.
  void OpenDevice(net::NetworkHooks hooks);
  // Loads the menu and waits for the device's login.
  void LogInOnTheMenu();
  void CloseDevice();

  // Frames on the real clock until `done`, for at most 15 s.
  bool Wait(const std::function<bool()>& done);

  std::filesystem::path serverFolder_;
  std::unique_ptr<e2e::ServerProcess> server_;
};

}  // namespace lobby::testing
