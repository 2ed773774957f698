/*
 * Checks how LocalDeviceInfo::Create obtains the device identifier from a CredentialStore: a kept
 * one is reused, a missing one is made and written, and any store error ends the creation. The
 * first test uses real files and two stores in turn over one folder; the others use a stub whose
 * reads or writes fail on demand.
 */
#include "platform/device/LocalDeviceInfo.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/device/FileCredentialStore.h"
#include "platform/device/Uuid.h"

namespace platform {
namespace {

using testing::TempFolder;

TEST(LocalDeviceInfoTest, IdentifierIsMadeOnceAndKept) {
  TempFolder temp;
  std::string first;
  {
    auto credentials = FileCredentialStore::Open(temp / "credentials");
    ASSERT_TRUE(credentials);
    Status status;
    auto device = LocalDeviceInfo::Create(*credentials, "1.2.3", std::nullopt, &status);
    ASSERT_TRUE(device) << DescribeStatus(status);
    first = device->UniqueIdentifier();
    EXPECT_TRUE(Uuid::IsV4(first)) << "random, not derived from the machine";
    EXPECT_EQ(device->ApplicationVersion(), "1.2.3");
    EXPECT_EQ(device->PlatformName(), "Linux");
    EXPECT_EQ(device->InstallerName(), std::nullopt);
  }
  auto credentials = FileCredentialStore::Open(temp / "credentials");
  ASSERT_TRUE(credentials);
  // A new store object over the same folder, so the identifier can only come from the file. The
  // installer name differs from the first time and must not affect it.
  auto again = LocalDeviceInfo::Create(*credentials, "1.2.3", "sandbox");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->UniqueIdentifier(), first);
  EXPECT_EQ(again->InstallerName(), "sandbox");

  // Another install (another data folder) gets its own identifier.
  auto otherCredentials = FileCredentialStore::Open(temp / "other");
  ASSERT_TRUE(otherCredentials);
  auto other = LocalDeviceInfo::Create(*otherCredentials, "1.2.3");
  ASSERT_TRUE(other);
  EXPECT_NE(other->UniqueIdentifier(), first);
}

// A store that fails as a locked keyring or a full disk would.
class FailingCredentials final : public CredentialStore {
 public:
  bool failReads = false;
  bool failWrites = false;
  // Counts attempts, including those that fail.
  int writes = 0;

  // The result is nullopt either way; only the status separates a key that was never stored from
  // one that could not be read, and Create must tell the two apart.
  std::optional<std::string> Get(std::string_view, Status* status) const override {
    if (status != nullptr) {
      *status = failReads ? Status::Error(DeviceError::kStorageError, "locked") : Status::Ok();
    }
    return std::nullopt;
  }
  Status Set(std::string_view, std::string_view) override {
    ++writes;
    return failWrites ? Status::Error(DeviceError::kStorageError, "disk full") : Status::Ok();
  }
  Status Delete(std::string_view) override { return Status::Ok(); }
  std::string_view BackendName() const override { return "failing"; }
};

TEST(LocalDeviceInfoTest, AStoreThatCannotBeReadMakesNoNewIdentifier) {
  FailingCredentials credentials;
  credentials.failReads = true;
  Status status;
  EXPECT_FALSE(LocalDeviceInfo::Create(credentials, "1", std::nullopt, &status));
  EXPECT_EQ(status.name(), DeviceError::kStorageError);
  EXPECT_EQ(credentials.writes, 0) << "an unreadable identifier must not be replaced";
}

TEST(LocalDeviceInfoTest, AnIdentifierThatCannotBeKeptIsNotUsed) {
  FailingCredentials credentials;
  // Reads still succeed and find nothing, as on a first run, so Create gets as far as writing a
  // new identifier.
  credentials.failWrites = true;
  Status status;
  EXPECT_FALSE(LocalDeviceInfo::Create(credentials, "1", std::nullopt, &status));
  EXPECT_EQ(status.name(), DeviceError::kStorageError);
  // One attempt and no retry. Handing out the identifier anyway would give the device a different
  // one at the next start.
  EXPECT_EQ(credentials.writes, 1);
}

}  // namespace
}  // namespace platform
