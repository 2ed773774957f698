#pragma once
// CredentialStore in a file that only the user can read: "credentials.json" (0600)
// in a folder of its own (0700). Every write replaces the file atomically through a
// temporary that is created 0600, so no reader ever sees a half-written or a
// world-readable file. The fallback where no Secret Service runs.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/CredentialStore.h"

namespace platform {

class FileCredentialStore final : public CredentialStore {
 public:
  static constexpr const char* kFileName = "credentials.json";

  // Opens the store in folder, creating it (and missing parents) 0700. A folder or
  // file owned by another user, or a symbolic link in their place, is refused as
  // insecure; one that is readable by others is tightened, with a warning.
  static std::unique_ptr<FileCredentialStore> Open(const std::filesystem::path& folder,
                                                   Status* status = nullptr);

  struct PassKey {
   private:
    PassKey() = default;
    friend class FileCredentialStore;
  };
  FileCredentialStore(PassKey, int folderFd, std::filesystem::path folder);
  ~FileCredentialStore() override;
  FileCredentialStore(const FileCredentialStore&) = delete;
  FileCredentialStore& operator=(const FileCredentialStore&) = delete;

  std::optional<std::string> Get(std::string_view key, Status* status = nullptr) const override;
  Status Set(std::string_view key, std::string_view value) override;
  Status Delete(std::string_view key) override;
  std::string_view BackendName() const override { return "file"; }

  // Every key held, in key order.
  std::vector<std::string> Keys() const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  Status Load();
  Status Write(const std::map<std::string, std::string, std::less<>>& entries);
  void RemoveStaleTemporaries();

  int folderFd_;  // the folder stays open so a renamed or swapped path cannot redirect writes
  std::filesystem::path folder_;
  std::map<std::string, std::string, std::less<>> entries_;
  mutable std::mutex mutex_;
};

}  // namespace platform
