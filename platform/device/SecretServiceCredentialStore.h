#pragma once
// CredentialStore in the desktop's Secret Service (the login keyring) through
// libsecret. Items carry the attributes app = the app's folder name and key = the
// credential's key, so two installs under different names do not meet.
#include <memory>
#include <string>

#include "platform/device/CredentialStore.h"

namespace platform {

class SecretServiceCredentialStore final : public CredentialStore {
 public:
  // Whether a session bus is reachable and a Secret Service answers on it; reason
  // (when given) says why not. Never starts a bus of its own.
  static bool Available(std::string* reason = nullptr);

  // Null with the status when no Secret Service answers.
  static std::unique_ptr<SecretServiceCredentialStore> Open(std::string appName, Status* status = nullptr);

  struct PassKey {
   private:
    PassKey() = default;
    friend class SecretServiceCredentialStore;
  };
  SecretServiceCredentialStore(PassKey, std::string appName);

  std::optional<std::string> Get(std::string_view key, Status* status = nullptr) const override;
  Status Set(std::string_view key, std::string_view value) override;
  Status Delete(std::string_view key) override;
  std::string_view BackendName() const override { return "secret-service"; }

 private:
  std::string appName_;
};

}  // namespace platform
