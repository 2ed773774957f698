/*
 * Checks how UserFolders picks the data and config folders from environment variables, through a
 * table of cases, and how it creates nested folders.
 */
#include "platform/device/UserFolders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"

namespace platform {
namespace {

using testing::ScopedEnv;

TEST(UserFoldersTest, BaseDirectoryRules) {
  struct Case {
    // A null pointer here or in home means the variable is unset, which is a different case from
    // an empty value.
    const char* xdg;
    const char* home;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> config;
  };
  // An XDG value counts only as an absolute path. Otherwise HOME takes over, so /home/u gives
  // /home/u/.local/share/app for data, and without an absolute HOME there is no folder at all.
  const Case cases[] = {
      {"/xdg", "/home/u", "/xdg/app", "/xdg/app"},
      {nullptr, "/home/u", "/home/u/.local/share/app", "/home/u/.config/app"},
      {"", "/home/u", "/home/u/.local/share/app", "/home/u/.config/app"},
      {"relative/path", "/home/u", "/home/u/.local/share/app", "/home/u/.config/app"},  // ignored
      {nullptr, nullptr, std::nullopt, std::nullopt},
      {nullptr, "relative-home", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Restored at the end of each round, so no case sees the variables of the one before.
    ScopedEnv data("XDG_DATA_HOME", c.xdg);
    ScopedEnv config("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(UserFolders::AppDataFolder("app"), c.data);
    EXPECT_EQ(UserFolders::AppConfigFolder("app"), c.config);
  }
}

TEST(UserFoldersTest, MakeFoldersCreatesMissingFoldersOnly) {
  testing::TempFolder temp;
  auto path = temp / "a/b/c";
  EXPECT_TRUE(UserFolders::MakeFolders(path).ok());
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(UserFolders::MakeFolders(path).ok()) << "existing folders are fine";
  EXPECT_FALSE(UserFolders::MakeFolders("").ok());
  // A file in the middle of the path cannot hold a folder, so the next call must fail.
  std::ofstream(temp / "file") << "x";
  EXPECT_EQ(UserFolders::MakeFolders(temp / "file/below").name(), DeviceError::kStorageError);
}

}  // namespace
}  // namespace platform
