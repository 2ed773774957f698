/*
 * Runs a real server process and points NetworkController's static settings at it. SetUp starts
 * only the server; a test then calls OpenDevice and LogInOnTheMenu, in that order. The base
 * fixture's SetUp and TearDown therefore run per device, not per test.
 */
#include "ServerLobbyFixture.h"

#include <stdlib.h>

#include <chrono>
#include <thread>

#include "FastSocketOptions.h"
#include "net/GameSocketIOClient.h"
#include "net/NetworkController.h"

namespace lobby::testing {

using namespace std::chrono_literals;

void ServerLobbyFixture::SetUp() {
  std::string folder = (std::filesystem::temp_directory_path() / "lobby-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `folder` names the real directory only after this call.
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  serverFolder_ = folder;
  server_ = std::make_unique<e2e::ServerProcess>(serverFolder_ / "server", 0, "--quiet");
  ASSERT_EQ(server_->StartError(), "");
}

void ServerLobbyFixture::TearDown() {
  // The device closes while its server still runs; the folder, which holds the server's data, goes
  // last.
  CloseDevice();
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(serverFolder_, ignored);
}

void ServerLobbyFixture::OpenDevice(net::NetworkHooks hooks) {
  LobbyFixture::SetUp();
  net::NetworkController::SetDeployment({false, "", server_->Url()});
  net::NetworkController::SetSocketFactory(net::GameSocketIOClient::Factory(testpeer::FastSocketOptions()));
  net::NetworkController::SetHooks(std::move(hooks));
  runtime_->CreateGameObject("NetworkController").AddComponent<net::NetworkController>();
}

void ServerLobbyFixture::LogInOnTheMenu() {
  LoadMenu();
  ASSERT_TRUE(Wait([] {
    const net::NetworkController* c = net::NetworkController::Instance();
    return c != nullptr && c->IsConnectedAndAuthorized() && net::GameClientModel::Instance()->player();
  })) << deviceId_ << " did not log in";
}

void ServerLobbyFixture::CloseDevice() {
  LobbyFixture::TearDown();
  // These settings are static and would otherwise carry over into the next device or test.
  net::NetworkController::SetHooks({});
  net::NetworkController::SetSocketFactory(nullptr);
  net::NetworkController::SetDeployment({});
}

bool ServerLobbyFixture::Wait(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + 15s;
  while (!done() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(5ms);
    Frames(1);
  }
  // Asked again after the loop, so a condition met by the last frame counts even past the
  // deadline; `done` must bear repeated calls.
  return done();
}

}  // namespace lobby::testing
