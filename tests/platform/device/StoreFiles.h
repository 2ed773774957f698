#pragma once
// What the stores' tests do to their files behind the stores' backs: open a store that
// must open, read a file whole, look at a path's own permissions, and set a database's
// format version.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/device/DeviceError.h"

namespace platform::testing {

// Store::Open at `where`; a refusal fails the test.
template <class Store>
std::unique_ptr<Store> MustOpen(const std::filesystem::path& where) {
  Status status;
  auto store = Store::Open(where, &status);
  EXPECT_TRUE(status.ok()) << DescribeStatus(status);
  return store;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The permission bits of the path itself, not of what a link there points to.
inline mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

inline void SetUserVersion(const std::filesystem::path& file, int version) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string pragma = "PRAGMA user_version=" + std::to_string(version);
  const int result = sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_EQ(result, SQLITE_OK);
}

}  // namespace platform::testing
