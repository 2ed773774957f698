/*
 * Sets up and drives a network controller without real screens. SetUp installs the device, clock
 * and hooks through static setters, Start adds the socket factory and deployment and loads the
 * scene that creates the controller, and the frame methods then step the runtime. The hooks write
 * down what they are told, for tests to compare. TearDown takes the static settings back so that
 * they do not reach the next test.
 */
#include "NetworkControllerFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <thread>

#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "net/GameClientModel.h"
#include "net/SavedLogin.h"
#include "tests/platform/device/TestDevice.h"

namespace net::testing {

bool RecordingHooks::MainScreenLogin() {
  if (!mainScreen) return false;
  ++mainScreenLogins;
  if (loginOnStatus && NetworkController::Instance()) SavedLogin::Login(*NetworkController::Instance());
  return true;
}

// The text is taken by value so that the coroutine frame owns it; a reference could outlive the
// caller's temporary.
platform::Routine RecordingHooks::Record(std::string call) {
  calls.push_back(std::move(call));
  co_return;
}

bool RecordingHooks::Called(const std::string& call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

void RecordingHooks::MatchReply(model::Ref<model::ResponseMessage> reply) {
  GameClientModel* model = GameClientModel::Instance();
  // An event is recorded whatever the status, but the model changes on a successful reply alone.
  const bool ok = reply->responseStatus == NetworkController::kSuccess && model != nullptr;
  if (auto action = std::dynamic_pointer_cast<model::ResponseMatchAction>(reply)) {
    events.push_back("action " + std::to_string(action->responseSequence));
    if (ok) model->UpdateWithResponseMatchAction(action);
  } else if (auto end = std::dynamic_pointer_cast<model::ResponseMatchEnd>(reply)) {
    events.push_back("end");
    if (ok) model->UpdateWithResponseMatchEnd(*end);
  } else if (auto botEnd = std::dynamic_pointer_cast<model::ResponseBotMatchEnd>(reply)) {
    events.push_back("bot end");
    if (ok) model->UpdateWithResponseBotMatchEnd(*botEnd);
  }
}

std::chrono::steady_clock::time_point& ControllerFixture::ManualNow() {
  static std::chrono::steady_clock::time_point now;
  return now;
}

void ControllerFixture::SetUp() {
  std::string folder = (std::filesystem::temp_directory_path() / "netctl-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  folder_ = folder;
  std::unique_ptr<platform::KeyValueStore> store;
  if (fileStore_) {
    store = platform::SqliteKeyValueStore::Open(keyValueFile());
    ASSERT_TRUE(store);
  }
  device_ = platform::testing::MakeTestDevice(folder_, deviceId_, std::move(store));
  ASSERT_TRUE(device_);
  platform::DeviceServices::SetCurrent(device_.get());
  // The clock variable is shared by the tests of the process, so each one winds it back to the
  // same start.
  ManualNow() = start_;
  NetworkController::SetClock([] { return ManualNow(); });
  NetworkController::SetHooks(NetworkHooks::Of(hooks_));
  runtime_.registry().Register<GameClientModel>("GameClientModel");
  runtime_.registry().Register<NetworkController>("NetworkController");
  runtime_.AddSceneSource("AllScreens", R"({"objects": [
    {"name": "GameClientModel", "components": [{"type": "GameClientModel"}]},
    {"name": "NetworkController", "components": [{"type": "NetworkController"}]}
  ]})");
}

void ControllerFixture::TearDown() {
  // runtime_ refers to the object destroyed here, so no frame may run from this point on.
  runtimeHolder_.reset();  // the controller's client goes with it
  NetworkController::SetHooks({});
  NetworkController::SetSocketFactory(nullptr);
  NetworkController::SetClock(nullptr);
  NetworkController::SetDeployment({});
  platform::DeviceServices::SetCurrent(nullptr);
  device_.reset();
  std::error_code ignored;
  // The error code overload keeps a failed clean-up from throwing.
  std::filesystem::remove_all(folder_, ignored);
}

NetworkController& ControllerFixture::Start(GameSocketFactory factory, NetworkController::Deployment deployment) {
  NetworkController::SetSocketFactory(std::move(factory));
  NetworkController::SetDeployment(std::move(deployment));
  EXPECT_TRUE(runtime_.LoadScene("AllScreens"));
  Frame();
  // EXPECT, because the ASSERT macros need a function that returns void.
  EXPECT_NE(NetworkController::Instance(), nullptr);
  return *NetworkController::Instance();
}

void ControllerFixture::FrameAt(double millis) {
  // The offset counts from start_, not from the last frame: FrameAt(100) followed by FrameAt(250)
  // moves the clock by 150 ms.
  ManualNow() = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double, std::milli>(millis));
  Frame();
}

bool ControllerFixture::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    // Each pass adds 50 ms of game time for about 5 ms of real sleep, so game timers can run up to
    // ten times faster than the limit, which is measured on the real clock and not on ManualNow.
    Frame(0.05f);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Covers a condition met outside the frames during the last sleep, and a limit of zero.
  return done();
}

}  // namespace net::testing
