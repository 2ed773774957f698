// The settings store on a disk that is really full: a small tmpfs of the test's own,
// mounted in a mount namespace of a child of this binary (a user namespace makes
// root of it where the test does not run as root), filled to the last byte.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/device/DeviceError.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/SqliteKeyValueStore.h"

namespace platform {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

constexpr int kNoNamespace = 77;
constexpr const char* kFolderVariable = "FULL_DISK_TEST_FOLDER";

bool WriteText(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// In the child, before exec: a mount namespace of its own (and, unless root, a user
// namespace that maps this user to root in it).
bool EnterOwnMountNamespace(uid_t uid, gid_t gid) {
  if (uid == 0) return ::unshare(CLONE_NEWNS) == 0;
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return WriteText("/proc/self/setgroups", "deny") && WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

// Fills the file system of `folder` until a write is refused for want of space (again
// after a store closed and gave back the room of its log files).
void Fill(const std::filesystem::path& folder) {
  const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const std::vector<char> block(4096, 'x');
  for (std::size_t size = block.size(); size > 0;) {
    if (::write(fd, block.data(), size) < 0) {
      ASSERT_EQ(errno, ENOSPC);
      size /= 2;  // the last partial block too
    }
  }
  ::close(fd);
}

TEST(FullDiskTest, TheStoreSaysTheDiskIsFullAndServesAgainOnceThereIsRoom) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  TempFolder temp;
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!EnterOwnMountNamespace(uid, gid)) ::_exit(kNoNamespace);
    ::setenv(kFolderVariable, temp.path().c_str(), 1);
    ::execl(self.c_str(), self.c_str(), "--gtest_filter=FullDiskTest.DISABLED_InItsOwnMountNamespace",
            "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no mount namespace can be made on this machine";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the full-disk case failed; its output is above";
}

// Run by the case above, in a child with its own mount namespace.
TEST(FullDiskTest, DISABLED_InItsOwnMountNamespace) {
  const char* folderText = std::getenv(kFolderVariable);
  ASSERT_NE(folderText, nullptr);
  const std::filesystem::path disk = std::filesystem::path(folderText) / "disk";
  std::filesystem::create_directories(disk);
  ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
  ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m,mode=0700"), 0) << std::strerror(errno);
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  ScopedEnv runtime("XDG_RUNTIME_DIR", folderText);

  DeviceSettings settings;
  settings.dataFolder = disk / "tabbychess";
  settings.useSecretService = false;
  const std::filesystem::path file = settings.dataFolder / "settings.sqlite3";
  Status status;
  {
    auto device = DeviceServices::Open(settings, &status);
    ASSERT_TRUE(device) << DescribeStatus(status);
    ASSERT_TRUE(device->keyValueStore().SetString("SFXVolume", "0.5").ok());
  }

  {
    // A write of a store opened before the disk filled up.
    auto store = SqliteKeyValueStore::Open(file, &status);
    ASSERT_TRUE(store) << DescribeStatus(status);
    Fill(disk);
    status = store->SetString("big", std::string(256 * 1024, 'y'));
    EXPECT_EQ(status.name(), DeviceError::kStorageError);
    EXPECT_NE(status.message().find("the disk is full"), std::string::npos) << status.message();
  }

  // The next start, on the full disk.
  Fill(disk);
  status = Status::Ok();
  EXPECT_FALSE(DeviceServices::Open(settings, &status));
  EXPECT_EQ(status.name(), DeviceError::kStorageError);
  EXPECT_NE(status.message().find("the disk is full"), std::string::npos) << status.message();
  EXPECT_EQ(status.message().find("disk I/O error"), std::string::npos) << status.message();
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged")) << "a full disk is no damage";

  // Room again: the start goes on with what was stored.
  std::filesystem::remove(disk / "filler");
  auto device = DeviceServices::Open(settings, &status);
  ASSERT_TRUE(device) << DescribeStatus(status);
  EXPECT_EQ(device->keyValueStore().GetString("SFXVolume"), "0.5");
}

}  // namespace
}  // namespace platform
