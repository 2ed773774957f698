/*
 * Exercises SecretServiceCredentialStore in two environments: with a running service it stores,
 * replaces, refuses and deletes values, and without a session bus it must report itself
 * unavailable. The first test is skipped when no service answers; the second creates that lack
 * itself by redirecting the environment.
 */
#include "platform/device/SecretServiceCredentialStore.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/device/Uuid.h"

namespace platform {
namespace {

// Runs only against a real Secret Service on the session bus; none is faked.
TEST(SecretServiceCredentialStoreTest, StoresReadsAndRemovesValues) {
  std::string reason;
  if (!SecretServiceCredentialStore::Available(&reason)) GTEST_SKIP() << "Secret Service not running: " << reason;

  // A name of its own, so the test never meets the game's real items.
  std::string appName = "tabbychess-test-" + Uuid::NewV4();
  Status status;
  auto store = SecretServiceCredentialStore::Open(appName, &status);
  ASSERT_TRUE(store) << DescribeStatus(status);
  EXPECT_EQ(store->BackendName(), "secret-service");

  EXPECT_EQ(store->Get("player.login.token", &status), std::nullopt);
  EXPECT_TRUE(status.ok()) << DescribeStatus(status);
  ASSERT_TRUE(store->Set("player.login.token", "first").ok());
  // A second Set under the same key replaces the value; the read below must not return "first".
  ASSERT_TRUE(store->Set("player.login.token", "second \xe7\x8c\xab").ok());
  EXPECT_EQ(store->Get("player.login.token"), "second \xe7\x8c\xab");

  auto other = SecretServiceCredentialStore::Open("tabbychess-test-" + Uuid::NewV4());
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Get("player.login.token"), std::nullopt) << "items of another app name stay apart";

  // The length is needed: built from the literal alone, the string would end at the NUL as "nul".
  // With it, all 10 characters arrive, 3 before the NUL and 6 after.
  EXPECT_EQ(store->Set("player.login.token", std::string("nul\0inside", 10)).name(), DeviceError::kInvalidArgument);
  EXPECT_EQ(store->Set("player.login.token", "bad\xff" "bytes").name(), DeviceError::kInvalidArgument);
  EXPECT_EQ(store->Get("player.login.token"), "second \xe7\x8c\xab") << "a refused value changes nothing";

  // Also the cleanup, as the service keeps its items after the test ends.
  EXPECT_TRUE(store->Delete("player.login.token").ok());
  EXPECT_EQ(store->Get("player.login.token"), std::nullopt);
}

TEST(SecretServiceCredentialStoreTest, WithoutASessionBusItIsUnavailable) {
  testing::TempFolder runtime;  // holds no "bus" socket
  testing::ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
  testing::ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
  std::string reason;
  EXPECT_FALSE(SecretServiceCredentialStore::Available(&reason));
  EXPECT_NE(reason.find("no session bus"), std::string::npos) << reason;
  Status status;
  // Open must fail by itself with kUnavailable, so a caller need not ask Available first.
  EXPECT_FALSE(SecretServiceCredentialStore::Open("tabbychess-test", &status));
  EXPECT_EQ(status.name(), DeviceError::kUnavailable);
}

}  // namespace
}  // namespace platform
