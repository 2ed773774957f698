/*
 * Checks under which names login ids and tokens are kept, and in which of two stores. Each test
 * gets a real SQLite key-value store and a file credential store in a new temporary folder, with a
 * LoginKeys object working on both. Tests save through that object, then read back through it and
 * straight from the stores. The current vendor is state kept in the key-value store: it decides
 * the key when an empty vendor is passed.
 */
#include "net/LoginKeys.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/device/SqliteKeyValueStore.h"

namespace net {
namespace {

// A file that does not exist yields an empty string, as the unopened stream delivers no
// characters. KeyValueFiles relies on this, since the side files need not be there.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LoginKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "login-keys-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and folder_
    // may be taken from the string only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    keyValues_ = platform::SqliteKeyValueStore::Open(folder_ / "settings.sqlite3");
    credentials_ = platform::FileCredentialStore::Open(folder_ / "credentials");
    // A fatal failure in SetUp keeps the test body from running, so tests may dereference the
    // stores and keys_ unchecked.
    ASSERT_TRUE(keyValues_ && credentials_);
    keys_.emplace(*keyValues_, *credentials_);
  }
  void TearDown() override {
    // keys_ works on the stores, so it goes before the key-value store does, and the database is
    // closed before its folder is deleted.
    keys_.reset();
    keyValues_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Everything the key-value store has written, log included.
  std::string KeyValueFiles() {
    keyValues_->Save();
    std::string all;
    // SQLite may hold recent writes in its write-ahead log or rollback journal instead of the main
    // file, so a search of the main file alone could miss a secret.
    for (const char* suffix : {"", "-wal", "-journal"}) all += ReadFile(folder_ / ("settings.sqlite3" + std::string(suffix)));
    return all;
  }

  std::filesystem::path folder_;
  std::unique_ptr<platform::SqliteKeyValueStore> keyValues_;
  std::unique_ptr<platform::FileCredentialStore> credentials_;
  std::optional<LoginKeys> keys_;
};

// A key is player, type, vendor and key type joined by dots, except that a guest key has no vendor
// part and an unsupported vendor gives the empty key. An empty vendor argument falls back to the
// stored one: stored "fb" with "token" and "login" gives player.login.fb.token, and with nothing
// stored the result is empty.
TEST_F(LoginKeysTest, KeyNames) {
  struct Case {
    const char* storedVendor;  // nullptr: none stored
    const char* keyType;
    const char* vendor;
    const char* type;
    const char* key;
  };
  const Case cases[] = {
      {"fb", "token", "", "login", "player.login.fb.token"},
      {nullptr, "token", "", "login", ""},
      {nullptr, "userid", "guest", "binding", "player.binding.userid"},
      {nullptr, "token", "guest", "login", "player.login.token"},
      {nullptr, "userid", "username", "login", "player.login.username.userid"},
      {nullptr, "token", "apple", "binding", "player.binding.apple.token"},
      {"guest", "userid", "", "login", "player.login.userid"},
      {"guest", "token", "fb", "binding", "player.binding.fb.token"},  // a given vendor wins
      {nullptr, "token", "Guest", "login", ""},                        // vendors compare exactly
      {nullptr, "token", "google", "login", ""},
      {"something", "token", "", "login", ""},
  };
  for (const auto& c : cases) {
    // Without clearing, the "fb" stored by the first row would answer for the empty vendor of the
    // second, which expects no key.
    keyValues_->DeleteAll();
    if (c.storedVendor != nullptr) keyValues_->SetString("player.login.vendor", c.storedVendor);
    EXPECT_EQ(keys_->GetPrefKeyByVendor(c.keyType, c.vendor, c.type), c.key)
        << (c.storedVendor ? c.storedVendor : "-") << " " << c.keyType << " " << c.vendor << " " << c.type;
  }
  // The loop's last row left an unsupported vendor stored. This replaces it, so that the two
  // shorthand calls, which fix the key type themselves, resolve an empty vendor to username.
  keyValues_->SetString("player.login.vendor", "username");
  EXPECT_EQ(keys_->GetUserIdPrefKeyByVendor("", "login"), "player.login.username.userid");
  EXPECT_EQ(keys_->GetTokenPrefKeyByVendor("", "binding"), "player.binding.username.token");
}

TEST_F(LoginKeysTest, TokensAndGuestIdsStayOutOfTheKeyValueStore) {
  const std::string guestId = "guest-device-id-sentinel-4f1c";
  // The guest saves one value as both id and token, so an id in the key-value store would give the
  // token away.
  keys_->SaveLoginData("guest", guestId, guestId, "login");
  keys_->SaveLoginData("username", "catlover", "password-sentinel-77aa", "login");
  keys_->SaveLoginData("fb", "1000123", "fb-access-token-sentinel-9c3e", "binding");

  EXPECT_EQ(keys_->GetUserIdByVendor("guest", "login"), guestId);
  EXPECT_EQ(keys_->GetUserTokenByVendor("guest", "login"), guestId);
  EXPECT_EQ(keys_->GetUserIdByVendor("username", "login"), "catlover");
  EXPECT_EQ(keys_->GetUserTokenByVendor("username", "login"), "password-sentinel-77aa");
  EXPECT_EQ(keys_->GetUserIdByVendor("fb", "binding"), "1000123");
  EXPECT_EQ(keys_->GetUserTokenByVendor("fb", "binding"), "fb-access-token-sentinel-9c3e");
  EXPECT_EQ(keys_->GetUserTokenByVendor("fb", "login"), "") << "another type is another key";

  EXPECT_EQ(keyValues_->GetString("player.login.username.userid"), "catlover");
  EXPECT_EQ(keyValues_->GetString("player.binding.fb.userid"), "1000123");
  std::string stored = KeyValueFiles();
  for (const char* secret : {"guest-device-id-sentinel-4f1c", "password-sentinel-77aa", "fb-access-token-sentinel-9c3e"}) {
    EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ(credentials_->Get("player.login.token"), guestId);
  EXPECT_EQ(credentials_->Get("player.login.username.token"), "password-sentinel-77aa");
}

TEST_F(LoginKeysTest, TheCurrentVendorIsStoredLowerCased) {
  EXPECT_EQ(keys_->GetCurrentVendor(), "");
  keys_->SetCurrentVendor("USERNAME");
  EXPECT_EQ(keys_->GetCurrentVendor(), "username");
  EXPECT_EQ(keyValues_->GetString("player.login.vendor"), "username");
  // With the vendor stored, an empty vendor reads its keys.
  keys_->SaveLoginData("", "whiskers", "pw", "login");
  EXPECT_EQ(keyValues_->GetString("player.login.username.userid"), "whiskers");
  EXPECT_EQ(keys_->GetUserTokenByVendor("", "login"), "pw");
}

TEST_F(LoginKeysTest, NothingIsSavedUnderTheEmptyKey) {
  platform::LogCapture log;
  // An unsupported vendor has no key. The id and the token must both be dropped instead of landing
  // under "", where different vendors would overwrite each other.
  keys_->SaveLoginData("google", "id", "token-sentinel", "login");
  EXPECT_EQ(keys_->GetUserIdByVendor("google", "login"), "");
  EXPECT_EQ(keys_->GetUserTokenByVendor("google", "login"), "");
  EXPECT_FALSE(keyValues_->HasKey(""));
  EXPECT_EQ(credentials_->Get(""), std::nullopt);
  // The count spans the save and the two reads after it, so an extra warning from a read would
  // fail here.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
  for (const auto& line : log.Texts()) EXPECT_EQ(line.find("token-sentinel"), std::string::npos) << line;
}

// A credential store that cannot be read, as a locked keyring.
class LockedCredentials final : public platform::CredentialStore {
 public:
  std::optional<std::string> Get(std::string_view, platform::Status* status) const override {
    // The status is what tells an unreadable store from an absent entry, since nullopt alone could
    // mean either.
    if (status != nullptr) *status = platform::Status::Error(platform::DeviceError::kStorageError, "locked");
    return std::nullopt;
  }
  platform::Status Set(std::string_view, std::string_view) override {
    return platform::Status::Error(platform::DeviceError::kStorageError, "locked");
  }
  platform::Status Delete(std::string_view) override { return platform::Status::Ok(); }
  std::string_view BackendName() const override { return "locked"; }
};

TEST_F(LoginKeysTest, AnUnreadableTokenReadsAsEmptyAndIsLogged) {
  LockedCredentials locked;
  LoginKeys keys(*keyValues_, locked);
  platform::LogCapture log;
  EXPECT_EQ(keys.GetUserTokenByVendor("guest", "login"), "");
  EXPECT_TRUE(log.ContainsSubstring("player.login.token"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

TEST_F(LoginKeysTest, DeletingATypesKeysLeavesTheOthers) {
  keys_->SaveLoginData("username", "cat@example.com", "password-1", "binding");
  keys_->SaveLoginData("username", "old@example.com", "password-0", "login");
  keys_->SaveLoginData("guest", "device-1", "device-1", "binding");
  // Deletion goes by vendor and type together: username's binding entries leave both stores while
  // its login entries stay.
  keys_->DeleteLoginData("username", "binding");
  keys_->DeleteLoginData("guest", "binding");
  EXPECT_EQ(keys_->GetUserIdByVendor("username", "binding"), "");
  EXPECT_EQ(keys_->GetUserTokenByVendor("username", "binding"), "");
  EXPECT_EQ(keys_->GetUserIdByVendor("guest", "binding"), "");
  EXPECT_FALSE(keyValues_->HasKey("player.binding.username.userid"));
  EXPECT_EQ(credentials_->Get("player.binding.username.token"), std::nullopt);
  EXPECT_EQ(keys_->GetUserIdByVendor("username", "login"), "old@example.com");
  EXPECT_EQ(keys_->GetUserTokenByVendor("username", "login"), "password-0");
  keys_->DeleteLoginData("carrierpigeon", "binding");  // no keys: nothing to do
}

}  // namespace
}  // namespace net
