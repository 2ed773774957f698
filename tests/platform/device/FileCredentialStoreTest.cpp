/*
 * Exercises a credential store that keeps its values as JSON in a private folder, checking both
 * what the store returns and what it leaves on disk. OpenStore goes through MustOpen, which fails
 * the test on a refusal, while cases that expect a refusal call FileCredentialStore::Open directly
 * and compare the status name. Opening another store on the same folder shows that a value reached
 * the file and not just the memory of the first store.
 */
#include "platform/device/FileCredentialStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "StoreFiles.h"
#include "TempFolder.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

using testing::ModeOf;
using testing::ReadFile;
using testing::TempFolder;

class FileCredentialStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<FileCredentialStore> OpenStore() { return testing::MustOpen<FileCredentialStore>(folder_); }

  // Members initialise in this order: folder_ is built from temp_, and file_ from folder_, so
  // moving them would use a path before it is set. Only the temporary folder exists at first; app
  // and credentials below it are left for the store or the test to create.
  TempFolder temp_;
  std::filesystem::path folder_ = temp_ / "app/credentials";
  std::filesystem::path file_ = folder_ / FileCredentialStore::kFileName;
};

TEST_F(FileCredentialStoreTest, ValuesSurviveReopening) {
  const std::pair<std::string, std::string> entries[] = {
      {"player.login.token", "0123456789abcdef"},
      {"player.login.fb.token", "tok\"en with\nnewline and \xe7\x8c\xab"},
      {"player.binding.username.token", ""},
  };
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    for (const auto& [key, value] : entries) EXPECT_TRUE(store->Set(key, value).ok()) << key;
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  for (const auto& [key, value] : entries) {
    // Starts as an error, so ok() below proves that Get itself wrote the status. For the entry
    // with the empty value, Get must return an empty string and not nullopt.
    Status status = Status::Error(DeviceError::kStorageError, "unset");
    EXPECT_EQ(store->Get(key, &status), value) << key;
    EXPECT_TRUE(status.ok());
  }
  Status status = Status::Error(DeviceError::kStorageError, "unset");
  EXPECT_EQ(store->Get("never.stored", &status), std::nullopt);
  EXPECT_TRUE(status.ok()) << "a missing key is not a read failure";
}

TEST_F(FileCredentialStoreTest, DeleteRemovesTheValueFromTheFile) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->Set("player.login.token", "secret-one").ok());
  ASSERT_TRUE(store->Set("player.login.fb.token", "secret-two").ok());
  EXPECT_TRUE(store->Delete("player.login.token").ok());
  EXPECT_TRUE(store->Delete("player.login.token").ok()) << "removing a missing key succeeds";
  EXPECT_EQ(store->Get("player.login.token"), std::nullopt);
  // Reads the raw file while the store is still open: the deletion must already be on disk, with
  // the neighbouring entry kept.
  std::string text = ReadFile(file_);
  EXPECT_EQ(text.find("secret-one"), std::string::npos);
  EXPECT_NE(text.find("secret-two"), std::string::npos);
  EXPECT_EQ(OpenStore()->Get("player.login.fb.token"), "secret-two");
}

TEST_F(FileCredentialStoreTest, FolderAndFileArePrivateWhateverTheUmask) {
  // With a zero umask nothing is masked out of the modes the store asks for, so the modes checked
  // below are its own doing. The umask belongs to the whole process, so it is put back before the
  // first ASSERT, which could leave the function early.
  mode_t old = ::umask(0);
  auto store = OpenStore();
  bool stored = store && store->Set("player.login.token", "t").ok();
  ::umask(old);
  ASSERT_TRUE(stored);
  EXPECT_EQ(ModeOf(folder_), 0700u);
  EXPECT_EQ(ModeOf(folder_.parent_path()), 0700u);
  EXPECT_EQ(ModeOf(file_), 0600u);
  // Only the store file is left: the temporary it was written through is renamed.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{FileCredentialStore::kFileName});
}

TEST_F(FileCredentialStoreTest, OpenFolderAndFileAreTightened) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store && store->Set("player.login.token", "t").ok());
  }
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(file_.c_str(), 0644), 0);
  // Must exist before the store opens, since the tightening happens during Open. The two expected
  // warnings match the two loosened paths, 0755 on the folder and 0644 on the file.
  LogCapture log;
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(ModeOf(folder_), 0700u);
  EXPECT_EQ(ModeOf(file_), 0600u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_EQ(store->Get("player.login.token"), "t");
}

TEST_F(FileCredentialStoreTest, SymbolicLinksAreRefused) {
  std::filesystem::path elsewhere = temp_ / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // Creates only the parent, because the link itself has to take the place of the credentials
  // folder.
  std::filesystem::create_directories(folder_.parent_path());
  std::filesystem::create_directory_symlink(elsewhere, folder_);
  Status status;
  EXPECT_FALSE(FileCredentialStore::Open(folder_, &status));
  EXPECT_EQ(status.name(), DeviceError::kInsecure) << DescribeStatus(status);

  // Removes the link, not the folder it points to. A real folder then takes its place, so that the
  // second Open gets as far as the linked file.
  std::filesystem::remove(folder_);
  std::filesystem::create_directory(folder_);
  std::filesystem::path target = elsewhere / "target.json";
  std::ofstream(target) << "{}";
  std::filesystem::create_symlink(target, file_);
  EXPECT_FALSE(FileCredentialStore::Open(folder_, &status));
  EXPECT_EQ(status.name(), DeviceError::kInsecure) << DescribeStatus(status);
  EXPECT_EQ(ReadFile(target), "{}");
}

TEST_F(FileCredentialStoreTest, AFifoInPlaceOfTheFileIsRefusedAtOnce) {
  std::filesystem::create_directories(folder_.parent_path());
  std::filesystem::create_directory(folder_);
  // The folder is private and the FIFO has mode 0600, which leaves the file's type as the reason
  // for the refusal. Opening a FIFO for reading normally blocks until a writer appears, so a plain
  // open would hang here.
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  Status status;
  EXPECT_FALSE(FileCredentialStore::Open(folder_, &status)) << "returns instead of waiting for a writer";
  EXPECT_EQ(status.name(), DeviceError::kInsecure) << DescribeStatus(status);
}

TEST_F(FileCredentialStoreTest, AnUnreadableFileIsReportedAndKept) {
  // Three ways to be unreadable: text that is not JSON, valid JSON whose top level is a list, and
  // an object whose value is a number instead of a string.
  const std::string bad[] = {"not json", "[\"a list\"]", "{\"key\": 5}"};
  for (const auto& text : bad) {
    std::filesystem::create_directories(folder_);
    ::chmod(folder_.c_str(), 0700);
    {
      // The inner scope closes the stream, so the whole text is on disk before Open reads it;
      // trunc drops the text of the previous round.
      std::ofstream out(file_, std::ios::trunc);
      out << text;
    }
    ::chmod(file_.c_str(), 0600);
    Status status;
    EXPECT_FALSE(FileCredentialStore::Open(folder_, &status)) << text;
    EXPECT_EQ(status.name(), DeviceError::kCorrupt) << text;
    EXPECT_EQ(status.message().find(text), std::string::npos) << "the detail must not quote the file";
    EXPECT_EQ(ReadFile(file_), text);
  }
}

TEST_F(FileCredentialStoreTest, StaleTemporariesAreRemoved) {
  std::filesystem::create_directories(folder_);
  // The unnamed stream is destroyed at the end of this statement, so the half-written leftover is
  // complete on disk before the store opens.
  std::ofstream(folder_ / "credentials.json.tmp-123-1") << "{\"half\": \"writ";
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "credentials.json.tmp-123-1"));
  EXPECT_EQ(store->Get("half"), std::nullopt);
}

TEST_F(FileCredentialStoreTest, AFolderOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "handing a folder to another user needs root";
  std::filesystem::create_directories(folder_);
  // Root can still enter a folder it does not own, so the refusal has to come from a check of the
  // owner and not from a failed access.
  ASSERT_EQ(::chown(folder_.c_str(), 65534, 65534), 0);
  Status status;
  EXPECT_FALSE(FileCredentialStore::Open(folder_, &status));
  EXPECT_EQ(status.name(), DeviceError::kInsecure);
}

TEST_F(FileCredentialStoreTest, BadArgumentsAreErrors) {
  Status status;
  EXPECT_FALSE(FileCredentialStore::Open("", &status));
  EXPECT_EQ(status.name(), DeviceError::kInvalidArgument);
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Set("", "value").name(), DeviceError::kInvalidArgument);
  ASSERT_TRUE(store->Set("kept", "value").ok());
  // Not UTF-8: refused rather than stored with bytes dropped, and the rest stays.
  platform::LogCapture log;
  // The literal is split because a hex escape takes every hex digit that follows: joined up, the b
  // of bytes would become part of the last escape.
  status = store->Set("player.login.token", "bad\xff\xfe" "bytes");
  EXPECT_EQ(status.name(), DeviceError::kInvalidArgument);
  EXPECT_EQ(store->Get("player.login.token"), std::nullopt);
  EXPECT_EQ(OpenStore()->Get("kept"), "value");
  // The refused value starts with "bad", so finding that text in a log line would mean the secret
  // had been logged.
  for (const auto& line : log.Texts()) EXPECT_EQ(line.find("bad"), std::string::npos) << line;
  EXPECT_EQ(store->BackendName(), "file");
}

}  // namespace
}  // namespace platform
