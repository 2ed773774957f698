/*
 * Maps a key type, vendor and type to a storage key and picks the store that holds its value.
 * Store, Read and DeleteLoginData follow the same path: resolve the vendor, build the key, then
 * let IsCredential choose between the credential store and the key-value store. All three must
 * agree on that choice, or a value written to one store would be looked for in the other. Only the
 * guest, username, apple and fb vendors have keys.
 */
#include "net/LoginKeys.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace net {
namespace {

constexpr std::string_view kGuest = "guest";
constexpr std::string_view kVendorsWithOwnKeys[] = {"username", "apple", "fb"};

// Puts a dot before each part: {"login", "token"} gives "player.login.token", and {"login", "fb",
// "userid"} gives "player.login.fb.userid".
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string key = "player";
  for (std::string_view part : parts) {
    key += '.';
    key += part;
  }
  return key;
}

}  // namespace

LoginKeys::LoginKeys(platform::KeyValueStore& keyValues, platform::CredentialStore& credentials)
    : keyValues_(keyValues), credentials_(credentials) {}

std::string LoginKeys::ResolveVendor(std::string_view vendor) const {
  return vendor.empty() ? GetCurrentVendor() : std::string(vendor);
}

std::string LoginKeys::GetPrefKeyByVendor(std::string_view keyType, std::string_view vendor,
                                          std::string_view type) const {
  std::string resolved = ResolveVendor(vendor);
  if (resolved == kGuest) return Join({type, keyType});
  for (std::string_view own : kVendorsWithOwnKeys) {
    if (resolved == own) return Join({type, resolved, keyType});
  }
  // The empty key marks a vendor without keys; callers must test for it before they touch a store.
  return {};
}

std::string LoginKeys::GetUserIdPrefKeyByVendor(std::string_view vendor, std::string_view type) const {
  return GetPrefKeyByVendor(kUserIdKeyType, vendor, type);
}

std::string LoginKeys::GetTokenPrefKeyByVendor(std::string_view vendor, std::string_view type) const {
  return GetPrefKeyByVendor(kTokenKeyType, vendor, type);
}

// Compares the vendor as given, so callers must resolve it first. An empty vendor standing for a
// stored "guest" would otherwise send the guest's user id to the key-value store.
bool LoginKeys::IsCredential(std::string_view keyType, std::string_view vendor) {
  return keyType == kTokenKeyType || (keyType == kUserIdKeyType && vendor == kGuest);
}

void LoginKeys::Store(std::string_view keyType, std::string_view vendor, std::string_view type,
                      std::string_view value) {
  std::string resolved = ResolveVendor(vendor);
  std::string key = GetPrefKeyByVendor(keyType, resolved, type);
  if (key.empty()) {
    platform::Log::Warning("LoginKeys - no login key for vendor \"" + resolved + "\"; nothing saved");
    return;
  }
  if (IsCredential(keyType, resolved)) {
    credentials_.Set(key, value);  // logs its own failure, by key name
  } else {
    keyValues_.SetString(key, value);
  }
}

std::string LoginKeys::Read(std::string_view keyType, std::string_view vendor, std::string_view type) const {
  std::string resolved = ResolveVendor(vendor);
  std::string key = GetPrefKeyByVendor(keyType, resolved, type);
  if (key.empty()) return {};
  if (!IsCredential(keyType, resolved)) return keyValues_.GetString(key);
  platform::Status status;
  std::optional<std::string> value = credentials_.Get(key, &status);
  // A failed read is logged here because the caller gets the same empty text as for a missing
  // value.
  if (!status.ok()) {
    platform::Log::Error("LoginKeys - cannot read the login key \"" + key + "\": " + status.name());
  }
  return value.value_or(std::string());
}

void LoginKeys::SaveLoginData(std::string_view vendor, std::string_view userId, std::string_view token,
                              std::string_view type) {
  // Two separate writes, so a vendor without keys logs its warning twice.
  Store(kUserIdKeyType, vendor, type, userId);
  Store(kTokenKeyType, vendor, type, token);
}

void LoginKeys::DeleteLoginData(std::string_view vendor, std::string_view type) {
  const std::string resolved = ResolveVendor(vendor);
  for (std::string_view keyType : {kUserIdKeyType, kTokenKeyType}) {
    const std::string key = GetPrefKeyByVendor(keyType, resolved, type);
    if (key.empty()) continue;
    if (IsCredential(keyType, resolved)) {
      credentials_.Delete(key);
    } else {
      keyValues_.DeleteKey(key);
    }
  }
}

std::string LoginKeys::GetCurrentVendor() const { return keyValues_.GetString(kLoginVendorKey); }

void LoginKeys::SetCurrentVendor(std::string_view lastLoginPlatform) {
  std::string vendor(lastLoginPlatform);
  // The vendor comparisons are case-sensitive, so "FB" must be stored as "fb" to find its keys.
  // The unsigned char parameter keeps std::tolower defined for bytes above 127.
  std::transform(vendor.begin(), vendor.end(), vendor.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  keyValues_.SetString(kLoginVendorKey, vendor);
}

std::string LoginKeys::GetUserIdByVendor(std::string_view vendor, std::string_view type) const {
  return Read(kUserIdKeyType, vendor, type);
}

std::string LoginKeys::GetUserTokenByVendor(std::string_view vendor, std::string_view type) const {
  return Read(kTokenKeyType, vendor, type);
}

}  // namespace net
