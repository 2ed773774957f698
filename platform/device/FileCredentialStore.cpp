/*
 * Keeps credentials in a map in memory and mirrors each change to a JSON file. Open checks the
 * folder, clears leftover temporaries and loads the file once; reads are then answered from the
 * map. Set and Delete change a copy of the map, write that copy out, and adopt it after the write
 * succeeds, so a failed write leaves the map as it was. The mutex covers the map and the writing
 * of the file. File operations inside the folder go through its open descriptor, not its path.
 */
#include "platform/device/FileCredentialStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/UserFolders.h"

namespace platform {
namespace {

// Shared by Write, which builds names from it, and RemoveStaleTemporaries, which matches on it.
// The credential file's own name is shorter and cannot match.
constexpr std::string_view kTemporaryPrefix = "credentials.json.tmp-";

// Reads errno, so it has to run before another system call can overwrite the failure being
// described.
std::string Errno(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// The owner must be us; access for group and others is taken away.
Status CheckPrivate(int fd, const std::filesystem::path& path, mode_t wanted) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Status::Error(DeviceError::kStorageError, Errno("cannot stat", path));
  if (info.st_uid != ::geteuid()) {
    return Status::Error(DeviceError::kInsecure, path.string() + " belongs to another user");
  }
  // The mask picks the group and other bits: 0644 & 077 is 044, so the mode is reset to wanted,
  // while 0600 & 077 is 0 and passes. Check and change both use the descriptor, so they act on the
  // object that was opened even if the path is swapped meanwhile.
  if ((info.st_mode & 077) != 0) {
    Log::Warning("FileCredentialStore - " + path.string() + " was accessible to other users; restricting it");
    if (::fchmod(fd, wanted) != 0) {
      return Status::Error(DeviceError::kInsecure, Errno("cannot restrict", path));
    }
  }
  return Status::Ok();
}

// Closes the descriptor on every early return. release() hands it to a new owner and leaves -1
// behind, which the destructor skips.
class FdCloser {
 public:
  explicit FdCloser(int fd) : fd_(fd) {}
  ~FdCloser() {
    if (fd_ >= 0) ::close(fd_);
  }
  FdCloser(const FdCloser&) = delete;
  FdCloser& operator=(const FdCloser&) = delete;
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// write may take just part of the data: if 60 of 100 bytes go out, the loop goes round again with
// the last 40. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

// Takes ownership of folderFd; the destructor closes it.
FileCredentialStore::FileCredentialStore(PassKey, int folderFd, std::filesystem::path folder)
    : folderFd_(folderFd), folder_(std::move(folder)) {}

FileCredentialStore::~FileCredentialStore() { ::close(folderFd_); }

std::unique_ptr<FileCredentialStore> FileCredentialStore::Open(const std::filesystem::path& folder,
                                                               Status* status) {
  Status local;
  Status& result = status != nullptr ? *status : local;
  if (folder.empty()) {
    result = Status::Error(DeviceError::kInvalidArgument, "empty credential folder path");
    return nullptr;
  }
  std::filesystem::path path = folder.lexically_normal();
  // "/a/b/" has an empty filename and becomes "/a/b". With the slash kept, a symbolic link would
  // be followed despite O_NOFOLLOW, and parent_path() would name the folder itself. The root "/"
  // has no relative part and stays as it is.
  if (path.has_relative_path() && path.filename().empty()) path = path.parent_path();  // drop a trailing '/'
  if (path.has_parent_path()) {
    result = UserFolders::MakeFolders(path.parent_path());
    if (!result.ok()) return nullptr;
  }
  // An existing entry is accepted here because the open and CheckPrivate below decide whether it
  // is fit for use.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    result = Status::Error(DeviceError::kStorageError, Errno("cannot create", path));
    return nullptr;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // With these flags a symbolic link or a non-folder fails with one of these two codes, which
    // are reported as insecure rather than as a storage failure.
    bool link = errno == ELOOP || errno == ENOTDIR;
    result = Status::Error(link ? DeviceError::kInsecure : DeviceError::kStorageError,
                                 link ? path.string() + " is not a plain folder" : Errno("cannot open", path));
    return nullptr;
  }
  FdCloser closer(fd);
  result = CheckPrivate(fd, path, 0700);
  if (!result.ok()) return nullptr;

  // From here the store owns the descriptor, and its destructor closes it if Load fails.
  auto store = std::make_unique<FileCredentialStore>(PassKey{}, closer.release(), path);
  store->RemoveStaleTemporaries();
  result = store->Load();
  if (!result.ok()) return nullptr;
  return store;
}

void FileCredentialStore::RemoveStaleTemporaries() {
  // Left behind only by a process that died between creating and renaming one.
  int fd = ::dup(folderFd_);
  if (fd < 0) return;
  // fdopendir takes over the descriptor and closedir closes it, which is why a duplicate is used
  // and folderFd_ stays open. A failure here just leaves the leftovers in place; Open still goes
  // on.
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  // Names are collected first and unlinked after the listing ends, so the folder does not change
  // while it is being read.
  std::vector<std::string> stale;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.starts_with(kTemporaryPrefix)) stale.emplace_back(name);
  }
  ::closedir(dir);
  for (const auto& name : stale) ::unlinkat(folderFd_, name.c_str(), 0);
}

// Runs without the mutex, since Open calls it before the store is handed out. An error partway may
// leave entries_ partly filled; Open then discards the store.
Status FileCredentialStore::Load() {
  std::filesystem::path path = folder_ / kFileName;
  // Non-blocking: a FIFO in its place must be refused, not waited on.
  int fd = ::openat(folderFd_, kFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // No file yet is a valid empty store, as on a first start.
    if (errno == ENOENT) return Status::Ok();
    return Status::Error(errno == ELOOP ? DeviceError::kInsecure : DeviceError::kStorageError,
                               Errno("cannot open", path));
  }
  FdCloser closer(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return Status::Error(DeviceError::kInsecure, path.string() + " is not a plain file");
  }
  Status status = CheckPrivate(fd, path, 0600);
  if (!status.ok()) return status;

  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Status::Error(DeviceError::kStorageError, Errno("cannot read", path));
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  // Parse errors are reported without the parser's message: it quotes the text.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  // A zero-length file fails to parse and is reported as corrupt; an empty store has to be written
  // as "{}".
  if (document.is_discarded() || !document.is_object()) {
    return Status::Error(DeviceError::kCorrupt, path.string() + " is not a credential file");
  }
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) {
      return Status::Error(DeviceError::kCorrupt, path.string() + " holds a value that is not text");
    }
    entries_[key] = value.get<std::string>();
  }
  return Status::Ok();
}

// Callers hold mutex_ and pass the whole new content. The counter tells apart the writes of one
// process and the pid those of different processes: the first write of process 4242 uses
// "credentials.json.tmp-4242-1".
Status FileCredentialStore::Write(const std::map<std::string, std::string, std::less<>>& entries) {
  static std::atomic<unsigned> counter{0};
  std::string temporary = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  std::filesystem::path path = folder_ / kFileName;

  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : entries) document[key] = value;
  std::string text;
  try {
    // dump() throws on text that is not UTF-8. It runs before the temporary is created, so a
    // refused value leaves the disk untouched.
    text = document.dump();
  } catch (const nlohmann::json::exception&) {
    // The message would quote the bytes; a credential must not reach a log line.
    return Status::Error(DeviceError::kInvalidArgument, "a credential key or value is not UTF-8 text");
  }

  // Created 0600 from the first instant: O_EXCL, no symbolic link followed, and the
  // mode set explicitly because the umask can only narrow it.
  int fd = ::openat(folderFd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Status::Error(DeviceError::kStorageError, Errno("cannot create", folder_ / temporary));
  // The data is flushed before the rename; otherwise a crash could leave the final name pointing
  // at incomplete content.
  bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  // close comes first in the expression so that it runs after a failed write too, and its own
  // failure counts as a failed write.
  written = ::close(fd) == 0 && written;
  if (!written || ::renameat(folderFd_, temporary.c_str(), folderFd_, kFileName) != 0) {
    // The status is built before the unlink, which could change errno.
    Status status = Status::Error(DeviceError::kStorageError, Errno("cannot write", path));
    ::unlinkat(folderFd_, temporary.c_str(), 0);
    return status;
  }
  ::fsync(folderFd_);  // makes the rename itself durable
  return Status::Ok();
}

// Answered from memory, so the status is set to success even for a missing key; nullopt alone
// tells that. The caller gets a copy, and changes another process makes to the file after Open are
// not seen.
std::optional<std::string> FileCredentialStore::Get(std::string_view key, Status* status) const {
  if (status != nullptr) *status = Status::Ok();
  std::lock_guard lock(mutex_);
  auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> FileCredentialStore::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

Status FileCredentialStore::Set(std::string_view key, std::string_view value) {
  if (key.empty()) return Status::Error(DeviceError::kInvalidArgument, "empty credential key");
  std::lock_guard lock(mutex_);
  // Working on a copy keeps the old entries in force until the file has been replaced.
  auto updated = entries_;
  updated[std::string(key)] = std::string(value);
  Status status = Write(updated);
  if (!status.ok()) {
    Log::Error("FileCredentialStore - storing \"" + std::string(key) + "\" failed: " + DescribeStatus(status));
    return status;
  }
  entries_ = std::move(updated);
  return status;
}

Status FileCredentialStore::Delete(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(key);
  // Deleting an absent key succeeds without rewriting the file.
  if (found == entries_.end()) return Status::Ok();
  auto updated = entries_;
  updated.erase(std::string(key));
  Status status = Write(updated);
  if (!status.ok()) {
    Log::Error("FileCredentialStore - removing \"" + std::string(key) + "\" failed: " + DescribeStatus(status));
    return status;
  }
  entries_ = std::move(updated);
  return status;
}

}  // namespace platform
