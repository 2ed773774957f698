// A login the stand-in server fails to store (it cannot write its database) is tried
// again by the client, each time after a longer wait, until it goes through.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "FastSocketOptions.h"
#include "NetworkControllerFixture.h"
#include "ServerProcess.h"
#include "net/GameSocketIOClient.h"
#include "platform/core/Log.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Caps the size of the files the server may write: past it every write of its
// database fails, as on a full disk.
bool LimitServerWrites(const ServerProcess& server, rlim_t bytes) {
  const rlimit limit{bytes, RLIM_INFINITY};
  return ::prlimit(server.Pid(), RLIMIT_FSIZE, &limit, nullptr) == 0;
}

int Lines(const platform::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log.Lines()) n += line.text == text;
  return n;
}

class LoginRetryEndToEndTest : public net::testing::ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();  // the watchdog and the retries on the manual clock
    server_ = std::make_unique<ServerProcess>(folder_ / "server", 0, "--quiet");
    ASSERT_EQ(server_->StartError(), "");
  }
  void TearDown() override {
    ControllerFixture::TearDown();
    server_.reset();
  }

  std::unique_ptr<ServerProcess> server_;
};

TEST_F(LoginRetryEndToEndTest, ALoginTheServerFailsToStoreIsTriedAgainAfterGrowingWaits) {
  ASSERT_TRUE(LimitServerWrites(*server_, 1));
  platform::LogCapture log;
  hooks_->mainScreen = true;
  hooks_->loginOnStatus = true;
  auto& controller =
      Start(net::GameSocketIOClient::Factory(testpeer::FastSocketOptions()), {false, "", server_->Url()});
  const std::string refused = "Login failed : ERR_PROCESSING_ERROR.";
  const std::string again = "NetworkController - logging in again with the saved keys";
  ASSERT_TRUE(RunUntil([&] { return Lines(log, refused) == 1; }, 15000ms));
  EXPECT_TRUE(log.Contains("NetworkController - logging in again in 1000 ms"));

  FrameAt(999);
  EXPECT_EQ(Lines(log, again), 0);
  FrameAt(1000);
  EXPECT_EQ(Lines(log, again), 1);
  ASSERT_TRUE(RunUntil([&] { return Lines(log, refused) == 2; }, 15000ms));
  EXPECT_TRUE(log.Contains("NetworkController - logging in again in 2000 ms"));

  ASSERT_TRUE(LimitServerWrites(*server_, RLIM_INFINITY));  // room again
  FrameAt(2999);
  EXPECT_EQ(Lines(log, again), 1);
  FrameAt(3000);
  EXPECT_EQ(Lines(log, again), 2);
  ASSERT_TRUE(RunUntil([&] { return controller.IsConnectedAndAuthorized(); }, 15000ms));
  EXPECT_TRUE(model().player());
  EXPECT_EQ(Lines(log, refused), 2);
  FrameAt(60000);
  EXPECT_EQ(Lines(log, again), 2) << "no try left over once logged in";
}

}  // namespace
}  // namespace e2e
