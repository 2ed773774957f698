/*
 * Opens DeviceServices on throwaway folders and checks which files appear, where the device
 * identifier ends up and which error a failed opening reports. The fixture hides the session bus,
 * so its tests work with the file credential store; the last test needs a real Secret Service and
 * is skipped without one. Persistence is shown by closing the first device and opening a second
 * one over the same folder.
 */
#include "platform/device/DeviceServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/device/SecretServiceCredentialStore.h"
#include "platform/device/Uuid.h"

namespace platform {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DeviceServicesTest : public ::testing::Test {
 protected:
  // Declared first because runtime_ takes its path: members are built in this order and destroyed
  // in reverse, so the environment is restored before the folder is removed.
  TempFolder temp_;
  // No Secret Service can be reached: the file store is the one under test here.
  ScopedEnv bus_{"DBUS_SESSION_BUS_ADDRESS", nullptr};
  // Clearing the address is not enough: a D-Bus client can fall back to a socket named "bus" in
  // this folder, so the variable points at a folder without one.
  ScopedEnv runtime_{"XDG_RUNTIME_DIR", temp_.path().c_str()};
};

TEST_F(DeviceServicesTest, DefaultsLiveInTheUsersDataFolder) {
  ScopedEnv data("XDG_DATA_HOME", (temp_ / "data").c_str());
  Status status;
  std::string id;
  {
    // The block closes the first device before its files are read and opened again, so the later
    // checks see the disk and not the memory of an open object.
    auto device = DeviceServices::Open(DeviceSettings{}, &status);
    ASSERT_TRUE(device) << DescribeStatus(status);
    EXPECT_EQ(device->credentialStore().BackendName(), "file");
    ASSERT_TRUE(device->keyValueStore().SetString("player.login.vendor", "guest").ok());
    // Without this, writes could still sit in the write-ahead log, and the search of
    // settings.sqlite3 below would prove less.
    ASSERT_TRUE(device->keyValueStore().Save().ok());
    id = device->deviceInfo().UniqueIdentifier();
  }
  // XDG_DATA_HOME plus the app name that applies when the settings give none: <temp>/data, then
  // tabbychess.
  std::filesystem::path app = temp_ / "data/tabbychess";
  EXPECT_TRUE(std::filesystem::exists(app / "settings.sqlite3"));
  EXPECT_TRUE(std::filesystem::exists(app / "credentials/credentials.json"));
  // The device identifier is a secret: it is kept with the credentials only.
  EXPECT_EQ(ReadFile(app / "settings.sqlite3").find(id), std::string::npos);
  EXPECT_NE(ReadFile(app / "credentials/credentials.json").find(id), std::string::npos);

  auto again = DeviceServices::Open(DeviceSettings{}, &status);
  ASSERT_TRUE(again) << DescribeStatus(status);
  EXPECT_EQ(again->deviceInfo().UniqueIdentifier(), id);
  EXPECT_EQ(again->keyValueStore().GetString("player.login.vendor"), "guest");
}

// With both variables unset, the first opening can succeed only through the two explicit paths.
// The opening with plain defaults at the end shows that the environment really offers no folder to
// fall back on.
TEST_F(DeviceServicesTest, PathSettingsOverrideTheDefaults) {
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);  // no default folder exists
  DeviceSettings settings;
  settings.keyValueStoreFile = temp_ / "custom/prefs.db";
  settings.credentialFolder = temp_ / "custom/secrets";
  settings.applicationVersion = "0.9";
  Status status;
  auto device = DeviceServices::Open(settings, &status);
  ASSERT_TRUE(device) << DescribeStatus(status);
  EXPECT_TRUE(std::filesystem::exists(settings.keyValueStoreFile));
  // The test stores no credential itself; the file is there after the opening alone.
  EXPECT_TRUE(std::filesystem::exists(settings.credentialFolder / "credentials.json"));
  EXPECT_EQ(device->deviceInfo().ApplicationVersion(), "0.9");

  DeviceSettings defaults;
  EXPECT_FALSE(DeviceServices::Open(defaults, &status));
  EXPECT_EQ(status.name(), DeviceError::kStorageError);
}

TEST_F(DeviceServicesTest, AnUnreadableStoreStopsTheOpening) {
  DeviceSettings settings;
  settings.dataFolder = temp_ / "app";
  std::filesystem::create_directories(settings.dataFolder);
  // The unnamed stream is closed at the end of the statement, so the text is in the file before
  // Open looks at it.
  std::ofstream(settings.dataFolder / "settings.sqlite3") << "not a database, but somebody's file of some length";
  Status status;
  EXPECT_FALSE(DeviceServices::Open(settings, &status));
  EXPECT_EQ(status.name(), DeviceError::kCorrupt);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Runs only against a real Secret Service on the session bus.
TEST(DeviceServicesSecretServiceTest, CredentialsOfTheFileMoveIntoTheSecretService) {
  std::string reason;
  if (!SecretServiceCredentialStore::Available(&reason)) GTEST_SKIP() << "Secret Service not running: " << reason;
  testing::TempFolder temp;
  DeviceSettings settings;
  settings.appName = "tabbychess-test-" + Uuid::NewV4();  // never the game's own items
  settings.dataFolder = temp / "app";
  {
    // Filled and closed before the services open, as after a run that had no Secret Service to
    // use. These are the values the opening has to move.
    auto file = FileCredentialStore::Open(settings.dataFolder / "credentials");
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Set("device.uniqueIdentifier", "kept-device-id").ok());
    ASSERT_TRUE(file->Set("player.login.token", "kept-token").ok());
    // Compared as a vector, so the order counts; here insertion order and alphabetical order are
    // the same.
    EXPECT_EQ(file->Keys(), (std::vector<std::string>{"device.uniqueIdentifier", "player.login.token"}));
  }
  Status status;
  auto device = DeviceServices::Open(settings, &status);
  ASSERT_TRUE(device) << DescribeStatus(status);
  EXPECT_EQ(device->credentialStore().BackendName(), "secret-service");
  EXPECT_EQ(device->deviceInfo().UniqueIdentifier(), "kept-device-id") << "the guest identity is not lost";
  EXPECT_EQ(device->credentialStore().Get("player.login.token"), "kept-token");
  auto file = FileCredentialStore::Open(settings.dataFolder / "credentials");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Keys().empty()) << "the moved values leave the file";
  // The Secret Service outlives the temp folder, so the two items are removed by hand.
  for (const char* key : {"device.uniqueIdentifier", "player.login.token"}) device->credentialStore().Delete(key);
}

}  // namespace
}  // namespace platform
