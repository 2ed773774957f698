/*
 * Exercises a settings store on SQLite through its typed getters and setters, then through the
 * state of its files. Most cases open a file below the fixture's temporary folder, and some use an
 * in-memory store where no file is needed. Cases about persistence close or copy the store and
 * read it back, while those about refusal prepare something unsuitable at the path, call Open
 * directly and check the status. Several of them also verify that what was there, or what a link
 * points to, is left unchanged.
 */
#include "platform/device/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>

#include "StoreFiles.h"
#include "TempFolder.h"

namespace platform {
namespace {

using testing::ModeOf;
using testing::ReadFile;
using testing::TempFolder;

// Appended, not "v" + std::to_string(i): g++ 12 warns falsely (-Wrestrict) on that at -O3.
std::string Numbered(std::string prefix, std::size_t i) { return prefix.append(std::to_string(i)); }

class SqliteKeyValueStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteKeyValueStore> OpenStore() { return testing::MustOpen<SqliteKeyValueStore>(file_); }

  TempFolder folder_;
  // Depends on folder_ being declared first. Neither data nor app exists yet, so a successful
  // OpenStore also shows that the store creates both levels.
  std::filesystem::path file_ = folder_ / "data/app/settings.sqlite3";
};

TEST_F(SqliteKeyValueStoreTest, ValuesSurviveReopening) {
  const std::string awkward[] = {"", "plain", "'; DROP TABLE entries; --", "line\nbreak \"quoted\" \xe7\x8c\xab",
                                 std::string("nul\0inside", 10)};
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetInt("SFXVolume", 7).ok());
    EXPECT_TRUE(store->SetInt("int.min", std::numeric_limits<std::int32_t>::min()).ok());
    EXPECT_TRUE(store->SetInt("int.max", std::numeric_limits<std::int32_t>::max()).ok());
    EXPECT_TRUE(store->SetFloat("BGMVolume", 0.1f).ok());
    // lowest() is the most negative float, whereas min() would be the smallest positive normal
    // one. The reads below compare floats exactly, so storing must not round them.
    EXPECT_TRUE(store->SetFloat("float.lowest", std::numeric_limits<float>::lowest()).ok());
    for (std::size_t i = 0; i < std::size(awkward); ++i) {
      EXPECT_TRUE(store->SetString(Numbered("text.", i), awkward[i]).ok());
      // Keys are bound too: a key that looks like SQL is only a key.
      EXPECT_TRUE(store->SetString(awkward[i] + ".key", Numbered("v", i)).ok());
    }
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("SFXVolume"), 7);
  EXPECT_EQ(store->GetInt("int.min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->GetInt("int.max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store->GetFloat("BGMVolume"), 0.1f);
  EXPECT_EQ(store->GetFloat("float.lowest"), std::numeric_limits<float>::lowest());
  for (std::size_t i = 0; i < std::size(awkward); ++i) {
    // The fallback tells a stored empty text from a lost one: for the first entry the result must
    // be "", while a missing key would give "fallback".
    EXPECT_EQ(store->GetString(Numbered("text.", i), "fallback"), awkward[i]) << i;
    EXPECT_EQ(store->GetString(awkward[i] + ".key"), Numbered("v", i)) << i;
  }
}

TEST_F(SqliteKeyValueStoreTest, MissingKeysAndOtherKindsGiveTheFallback) {
  auto store = SqliteKeyValueStore::OpenInMemory();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_EQ(store->GetInt("absent", -5), -5);
  EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("absent", "none"), "none");

  ASSERT_TRUE(store->SetString("showpossibleMoves", "1").ok());
  // The stored text "1" could be parsed as a number, yet the result must be the fallback 9: a
  // getter does not convert a value of another kind.
  EXPECT_EQ(store->GetInt("showpossibleMoves", 9), 9);
  EXPECT_EQ(store->GetFloat("showpossibleMoves", 9.0f), 9.0f);

  // Writing another kind replaces the key.
  ASSERT_TRUE(store->SetInt("showpossibleMoves", 1).ok());
  EXPECT_EQ(store->GetInt("showpossibleMoves"), 1);
  EXPECT_EQ(store->GetString("showpossibleMoves", "gone"), "gone");

  // An empty text is a value, not a missing key.
  ASSERT_TRUE(store->SetString("empty", "").ok());
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "fallback"), "");
}

TEST_F(SqliteKeyValueStoreTest, DeleteKeyAndDeleteAll) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetInt("a", 1).ok());
  ASSERT_TRUE(store->SetFloat("b", 2.0f).ok());
  ASSERT_TRUE(store->SetString("c", "3").ok());

  EXPECT_TRUE(store->DeleteKey("a").ok());
  EXPECT_TRUE(store->DeleteKey("a").ok()) << "deleting a missing key is not an error";
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));

  EXPECT_TRUE(store->DeleteAll().ok());
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  // Closes the first store before the next one opens. Assigning alone would run OpenStore while
  // the old store was still open, and the check would not be a true reopening.
  store.reset();
  store = OpenStore();
  EXPECT_FALSE(store->HasKey("c"));
}

TEST_F(SqliteKeyValueStoreTest, SaveFoldsWritesIntoTheMainFile) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetString("player.login.vendor", "username-marker").ok());
  // The store stays open through the copy on purpose. SQLite normally folds the log into the main
  // file when the last connection closes, so closing first would hide whether Save did it.
  ASSERT_TRUE(store->Save().ok());
  // After a save the main file alone holds the data: a copy of it, without the
  // write-ahead log, reads back the value.
  std::filesystem::path copy = folder_ / "copy.sqlite3";
  std::filesystem::copy_file(file_, copy);
  auto copied = SqliteKeyValueStore::Open(copy);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->GetString("player.login.vendor"), "username-marker");
  EXPECT_TRUE(SqliteKeyValueStore::OpenInMemory()->Save().ok());
}

TEST_F(SqliteKeyValueStoreTest, NewFilesArePrivateToTheUser) {
  // Clears the process-wide umask so that the modes below come from the store alone; it is
  // restored before any ASSERT can return.
  mode_t old = ::umask(0);
  auto store = OpenStore();
  ::umask(old);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetInt("x", 1).ok());
  EXPECT_EQ(ModeOf(file_), 0600u);
  EXPECT_EQ(ModeOf(file_.parent_path()), 0700u);
  // Both folders the store had to create are checked, not just the one that holds the file.
  EXPECT_EQ(ModeOf(file_.parent_path().parent_path()), 0700u);
  EXPECT_EQ(store->file(), file_);
}

TEST_F(SqliteKeyValueStoreTest, AFileThatIsNotAStoreIsRefusedAndKept) {
  std::filesystem::create_directories(file_.parent_path());
  const std::string text = "this is somebody's notes, not a database, and it is long enough to have a header";
  std::ofstream(file_, std::ios::binary) << text;
  Status status;
  EXPECT_FALSE(SqliteKeyValueStore::Open(file_, &status));
  EXPECT_EQ(status.name(), DeviceError::kCorrupt);
  EXPECT_EQ(ReadFile(file_), text);
}

TEST_F(SqliteKeyValueStoreTest, AStoreOfANewerVersionIsRefused) {
  // The temporary store is destroyed at the end of this statement, leaving a valid, closed
  // database in which only the version is changed next.
  ASSERT_TRUE(OpenStore());
  // An ASSERT inside the helper returns only from the helper; this wrapper also stops the test,
  // which would otherwise go on with an unchanged version.
  ASSERT_NO_FATAL_FAILURE(testing::SetUserVersion(file_, 99));
  Status status;
  EXPECT_FALSE(SqliteKeyValueStore::Open(file_, &status));
  EXPECT_EQ(status.name(), DeviceError::kNewerFormat);
  EXPECT_NE(status.message().find("newer"), std::string::npos) << DescribeStatus(status);
}

TEST_F(SqliteKeyValueStoreTest, SymbolicLinksAreRefused) {
  std::filesystem::create_directories(file_.parent_path());
  // A link to another SQLite file: our table must not be written into it.
  const auto other = folder_ / "other.sqlite3";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  // SQLite writes a new database file only when there is something to store, so the table gives
  // the link a real database as its target.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE mine (x)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // Taken after the close, when the file is settled, so the later comparison would show any byte
  // written through the link.
  const std::string before = ReadFile(other);
  std::filesystem::create_symlink(other, file_);
  Status status;
  EXPECT_FALSE(SqliteKeyValueStore::Open(file_, &status));
  EXPECT_EQ(status.name(), DeviceError::kInsecure) << DescribeStatus(status);
  EXPECT_EQ(ReadFile(other), before);

  // A dangling link: its target is not created.
  std::filesystem::remove(file_);
  const auto missing = folder_ / "nowhere.sqlite3";
  std::filesystem::create_symlink(missing, file_);
  EXPECT_FALSE(SqliteKeyValueStore::Open(file_, &status));
  EXPECT_EQ(status.name(), DeviceError::kInsecure) << DescribeStatus(status);
  // Following the link with permission to create files would have made this target, so its absence
  // shows that the refusal came first.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(SqliteKeyValueStoreTest, AFifoOrAFolderInItsPlaceIsRefusedAtOnce) {
  std::filesystem::create_directories(file_.parent_path());
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  Status status;
  EXPECT_FALSE(SqliteKeyValueStore::Open(file_, &status)) << "returns instead of waiting for a writer";
  EXPECT_EQ(status.name(), DeviceError::kInsecure) << DescribeStatus(status);
  // The FIFO has to go before a folder can take the same name. For the folder only the refusal is
  // checked, not which error is reported.
  std::filesystem::remove(file_);
  std::filesystem::create_directory(file_);
  EXPECT_FALSE(SqliteKeyValueStore::Open(file_, &status));
}

TEST_F(SqliteKeyValueStoreTest, AnUnusablePathIsAnError) {
  Status status;
  // SQLite itself accepts an empty file name and opens a private temporary database, whose
  // settings would vanish on close, so the store has to reject it.
  EXPECT_FALSE(SqliteKeyValueStore::Open("", &status));
  EXPECT_EQ(status.name(), DeviceError::kInvalidArgument);
  // A regular file stands where a folder is needed, so the parent of the database can be neither
  // created nor entered, and Open must report a storage error.
  std::ofstream(folder_ / "plainfile") << "x";
  EXPECT_FALSE(SqliteKeyValueStore::Open(folder_ / "plainfile/settings.sqlite3", &status));
  EXPECT_EQ(status.name(), DeviceError::kStorageError);
}

}  // namespace
}  // namespace platform
