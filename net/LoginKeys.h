#pragma once
// The device keys the client logs in with. Vendors are "guest", "username", "apple"
// and "fb"; key types "userid" and "token"; types "login" (what the client logs in
// with) and "binding" (an account binding not yet confirmed).
//
//   "player.login.vendor"      the current vendor, in the key-value store
//   "player.{type}.{keyType}"  a guest's user id and token
//   "player.{type}.{vendor}.{keyType}"  the other vendors' user id and token
//
// Tokens live in the credential store under these key names, never in the
// key-value store. A guest's user id is the device identifier, from which its
// login token is made, so it is a credential too and lives beside the tokens. The
// other vendors' user ids and the vendor stay in the key-value store.
#include <string>
#include <string_view>

#include "platform/device/CredentialStore.h"
#include "platform/device/KeyValueStore.h"

namespace net {

class LoginKeys {
 public:
  static constexpr std::string_view kLoginVendorKey = "player.login.vendor";
  static constexpr std::string_view kUserIdKeyType = "userid";
  static constexpr std::string_view kTokenKeyType = "token";
  static constexpr std::string_view kLoginType = "login";
  static constexpr std::string_view kBindingType = "binding";

  LoginKeys(platform::KeyValueStore& keyValues, platform::CredentialStore& credentials);

  // The key of (keyType, vendor, type); an empty vendor stands for the stored one.
  // Unknown vendors, and an empty one with nothing stored, give the empty key.
  std::string GetPrefKeyByVendor(std::string_view keyType, std::string_view vendor, std::string_view type) const;
  std::string GetUserIdPrefKeyByVendor(std::string_view vendor, std::string_view type) const;
  std::string GetTokenPrefKeyByVendor(std::string_view vendor, std::string_view type) const;

  // Stores the user id and the token of (vendor, type); nothing is stored under the
  // empty key.
  void SaveLoginData(std::string_view vendor, std::string_view userId, std::string_view token,
                     std::string_view type);
  // Removes the user id and the token of (vendor, type).
  void DeleteLoginData(std::string_view vendor, std::string_view type);

  // The stored vendor; empty text when none was ever stored.
  std::string GetCurrentVendor() const;
  // Stores the vendor of the last login: the player's login platform, lower-cased.
  void SetCurrentVendor(std::string_view lastLoginPlatform);

  // The stored value, or empty text when the key holds nothing or cannot be read.
  std::string GetUserIdByVendor(std::string_view vendor, std::string_view type) const;
  std::string GetUserTokenByVendor(std::string_view vendor, std::string_view type) const;

 private:
  std::string ResolveVendor(std::string_view vendor) const;
  static bool IsCredential(std::string_view keyType, std::string_view vendor);
  void Store(std::string_view keyType, std::string_view vendor, std::string_view type, std::string_view value);
  std::string Read(std::string_view keyType, std::string_view vendor, std::string_view type) const;

  platform::KeyValueStore& keyValues_;
  platform::CredentialStore& credentials_;
};

}  // namespace net
