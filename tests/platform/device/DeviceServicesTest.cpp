/*
 * Opens DeviceServices on temporary folders and checks what a second start finds when the files of
 * the first are healthy, damaged, missing or of a newer version. A restart is played by letting
 * the first device go out of scope before opening another on the same folder. Environment
 * overrides keep the Secret Service out of reach, so the credentials land in a file that the tests
 * can read and change. The last test needs the real service instead and is skipped without it.
 */
#include "platform/device/DeviceServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "StoreFiles.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/device/SecretServiceCredentialStore.h"
#include "platform/device/Uuid.h"

namespace platform {
namespace {

using testing::ReadFile;
using testing::ScopedEnv;
using testing::TempFolder;

class DeviceServicesTest : public ::testing::Test {
 protected:
  // Must stay above runtime_, whose initializer uses its path: members are built in the order of
  // their declaration.
  TempFolder temp_;
  // No Secret Service can be reached: the file store is the one under test here.
  ScopedEnv bus_{"DBUS_SESSION_BUS_ADDRESS", nullptr};
  // Without a bus address, D-Bus clients commonly try the socket named bus in this folder, so it
  // has to point away from the real session as well.
  ScopedEnv runtime_{"XDG_RUNTIME_DIR", temp_.path().c_str()};
};

TEST_F(DeviceServicesTest, DefaultsLiveInTheUsersDataFolder) {
  ScopedEnv data("XDG_DATA_HOME", (temp_ / "data").c_str());
  Status status;
  std::string id;
  {
    // The block closes the device before its files are read and opened again, so the checks below
    // see what reached the disk.
    auto device = DeviceServices::Open(DeviceSettings{}, &status);
    ASSERT_TRUE(device) << DescribeStatus(status);
    EXPECT_EQ(device->credentialStore().BackendName(), "file");
    ASSERT_TRUE(device->keyValueStore().SetString("player.login.vendor", "guest").ok());
    ASSERT_TRUE(device->keyValueStore().Save().ok());
    id = device->deviceInfo().UniqueIdentifier();
  }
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

TEST_F(DeviceServicesTest, PathSettingsOverrideTheDefaults) {
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  // With both variables unset the defaults cannot be used, so the first opening succeeds through
  // the path settings alone. The opening with default settings at the end proves it by failing.
  ScopedEnv home("HOME", nullptr);  // no default folder exists
  DeviceSettings settings;
  settings.keyValueStoreFile = temp_ / "custom/prefs.db";
  settings.credentialFolder = temp_ / "custom/secrets";
  settings.applicationVersion = "0.9";
  Status status;
  auto device = DeviceServices::Open(settings, &status);
  ASSERT_TRUE(device) << DescribeStatus(status);
  // The test never creates the custom folder; opening has to make it.
  EXPECT_TRUE(std::filesystem::exists(settings.keyValueStoreFile));
  EXPECT_TRUE(std::filesystem::exists(settings.credentialFolder / "credentials.json"));
  EXPECT_EQ(device->deviceInfo().ApplicationVersion(), "0.9");

  DeviceSettings defaults;
  EXPECT_FALSE(DeviceServices::Open(defaults, &status));
  EXPECT_EQ(status.name(), DeviceError::kStorageError);
}

// Replaces the whole content, and creates the folder for tests that write a file before the first
// start.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t size) {
  std::string bytes(size, '\0');
  // The fixed seed gives the same bytes on each call, so a test can call again with the same size
  // to get the expected content instead of keeping a copy.
  unsigned state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23, since the lowest bits of such a generator repeat after very few steps.
    // The unsigned overflow above wraps, which is well defined.
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

// The warning lines that name the damaged file, each with the name it is kept under.
std::vector<std::string> SetAsideLines(const LogCapture& log, const std::filesystem::path& file) {
  std::vector<std::string> found;
  for (const std::string& line : log.Texts(LogLevel::Warning)) {
    if (line.find(file.string() + " is damaged") != std::string::npos &&
        line.find(file.string() + ".damaged") != std::string::npos) {
      found.push_back(line);
    }
  }
  return found;
}

struct DamagedCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  bool settingsFile;  // else the credential file
  // Turns the healthy file's bytes into damaged ones.
  std::function<std::string(const std::string&)> damage;
};

class DeviceServicesDamagedFileTest : public DeviceServicesTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DeviceServicesDamagedFileTest, IsKeptAsideAndTheStartGoesOn) {
  DeviceSettings settings;
  settings.dataFolder = temp_ / "app";
  const std::filesystem::path settingsFile = settings.dataFolder / "settings.sqlite3";
  const std::filesystem::path credentialFile = settings.dataFolder / "credentials" / FileCredentialStore::kFileName;
  Status status;
  std::string id;
  {
    auto device = DeviceServices::Open(settings, &status);
    ASSERT_TRUE(device) << DescribeStatus(status);
    id = device->deviceInfo().UniqueIdentifier();
    // Enough rows for the table to span several pages, so a cut loses some.
    for (int i = 0; i < 400; ++i) {
      // 400 values of 40 bytes make 16000 bytes before keys and overhead, more than three pages of
      // 4096 bytes.
      ASSERT_TRUE(device->keyValueStore().SetString("key." + std::to_string(i), std::string(40, 'v')).ok());
    }
    ASSERT_TRUE(device->keyValueStore().Save().ok());
  }
  const std::filesystem::path damaged = GetParam().settingsFile ? settingsFile : credentialFile;
  // The healthy bytes are read only now, after the device has saved and closed.
  const std::string bytes = GetParam().damage(ReadFile(damaged));
  WriteFile(damaged, bytes);
  std::filesystem::permissions(damaged, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Starts after the healthy opening, so only the warnings of the second start are counted.
  LogCapture log;
  auto device = DeviceServices::Open(settings, &status);
  ASSERT_TRUE(device) << DescribeStatus(status);
  // Exactly one: the damage must be reported, but not repeated.
  EXPECT_EQ(SetAsideLines(log, damaged).size(), 1u) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(ReadFile(damaged.string() + ".damaged"), bytes);
  // The two files fail apart from each other. Losing the settings keeps the identifier, which
  // lives with the credentials; losing the credentials brings a new identifier but keeps the
  // settings.
  if (GetParam().settingsFile) {
    EXPECT_EQ(device->deviceInfo().UniqueIdentifier(), id);
    // The fallback value shows that the new store begins empty, even where half of the old file
    // was still there.
    EXPECT_EQ(device->keyValueStore().GetString("key.1", "gone"), "gone");
    ASSERT_TRUE(device->keyValueStore().SetString("after", "written").ok());
    EXPECT_EQ(device->keyValueStore().GetString("after"), "written");
  } else {
    EXPECT_NE(device->deviceInfo().UniqueIdentifier(), id);
    EXPECT_TRUE(log.ContainsSubstring("plays as a new guest"));
    EXPECT_EQ(device->keyValueStore().GetString("key.1"), std::string(40, 'v'));
  }
}

// An empty credential file counts as damaged, not as a first start, and so does an array, although
// it is valid JSON.
INSTANTIATE_TEST_SUITE_P(
    Files, DeviceServicesDamagedFileTest,
    ::testing::Values(
        DamagedCase{"SettingsOfRandomBytes", true, [](const std::string&) { return RandomBytes(8192); }},
        DamagedCase{"SettingsCut", true, [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        DamagedCase{"CredentialsEmpty", false, [](const std::string&) { return std::string(); }},
        DamagedCase{"CredentialsCut", false,
                    [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        DamagedCase{"CredentialsOfRandomBytes", false, [](const std::string&) { return RandomBytes(300); }},
        DamagedCase{"CredentialsAJsonArray", false, [](const std::string&) { return std::string("[\"a\", 1]"); }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(DeviceServicesTest, ANameAlreadyTakenIsNotOverwritten) {
  DeviceSettings settings;
  settings.dataFolder = temp_ / "app";
  const std::filesystem::path file = settings.dataFolder / "settings.sqlite3";
  WriteFile(file.string() + ".damaged", "kept from an earlier start");
  // The settings file is damaged from the outset, while the name it would be moved to is already
  // in use.
  WriteFile(file, RandomBytes(4096));
  Status status;
  LogCapture log;
  ASSERT_TRUE(DeviceServices::Open(settings, &status)) << DescribeStatus(status);
  EXPECT_EQ(ReadFile(file.string() + ".damaged"), "kept from an earlier start");
  // The next free name gets a number, starting at 2.
  EXPECT_EQ(ReadFile(file.string() + ".damaged-2"), RandomBytes(4096));
  EXPECT_TRUE(log.ContainsSubstring(file.string() + ".damaged-2"));
}

TEST_F(DeviceServicesTest, AStoreOfANewerVersionStopsTheOpeningAndIsKept) {
  DeviceSettings settings;
  settings.dataFolder = temp_ / "app";
  const std::filesystem::path file = settings.dataFolder / "settings.sqlite3";
  {
    Status status;
    // The device is a temporary that is gone at the end of this statement, so the store is closed
    // before its version is changed.
    ASSERT_TRUE(DeviceServices::Open(settings, &status)) << DescribeStatus(status);
  }
  // A fatal failure inside a helper only leaves the helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(testing::SetUserVersion(file, 99));
  Status status;
  // A newer format is not damage: opening fails and the file stays under its own name, instead of
  // being set aside and replaced by an empty store.
  EXPECT_FALSE(DeviceServices::Open(settings, &status));
  EXPECT_EQ(status.name(), DeviceError::kNewerFormat);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
}

TEST_F(DeviceServicesTest, AMissingCredentialFileIsANewGuestWithAWarning) {
  DeviceSettings settings;
  settings.dataFolder = temp_ / "app";
  Status status;
  std::string id;
  {
    auto device = DeviceServices::Open(settings, &status);
    ASSERT_TRUE(device) << DescribeStatus(status);
    id = device->deviceInfo().UniqueIdentifier();
  }
  // Only the credential file goes; the settings file of the first start stays.
  std::filesystem::remove(settings.dataFolder / "credentials" / FileCredentialStore::kFileName);
  LogCapture log;
  auto device = DeviceServices::Open(settings, &status);
  ASSERT_TRUE(device) << DescribeStatus(status);
  EXPECT_NE(device->deviceInfo().UniqueIdentifier(), id);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.ContainsSubstring("plays as a new guest"));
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
    // Puts the credentials in place as a start without the service would have left them, and
    // closes the store before the device opens the same folder.
    auto file = FileCredentialStore::Open(settings.dataFolder / "credentials");
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Set("device.uniqueIdentifier", "kept-device-id").ok());
    ASSERT_TRUE(file->Set("player.login.token", "kept-token").ok());
    EXPECT_EQ(file->Keys(), (std::vector<std::string>{"device.uniqueIdentifier", "player.login.token"}));
  }
  Status status;
  auto device = DeviceServices::Open(settings, &status);
  ASSERT_TRUE(device) << DescribeStatus(status);
  EXPECT_EQ(device->credentialStore().BackendName(), "secret-service");
  EXPECT_EQ(device->deviceInfo().UniqueIdentifier(), "kept-device-id") << "the guest identity is not lost";
  EXPECT_EQ(device->credentialStore().Get("player.login.token"), "kept-token");
  // Opened anew, so the check reads the file as it now is on disk.
  auto file = FileCredentialStore::Open(settings.dataFolder / "credentials");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Keys().empty()) << "the moved values leave the file";
  // Items in the service outlive the temporary folder, so they have to be deleted one by one.
  for (const char* key : {"device.uniqueIdentifier", "player.login.token"}) device->credentialStore().Delete(key);
}

}  // namespace
}  // namespace platform
