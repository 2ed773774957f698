/*
 * Stores credentials as items in the Secret Service through libsecret's blocking calls, so a
 * caller waits until the service answers. Open succeeds after a session bus and a service have
 * been found; the object itself keeps just the app name. Get, Set and Delete each address an item
 * by the same schema and the same app and key attributes, which therefore have to stay in step.
 * Failures come back through TakeError, which turns GLib's error into a Status, and are logged
 * without the value.
 */
#include "platform/device/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Built once and kept for the whole run. Zero initialisation leaves the attribute after "key"
// without a name, which ends the list. With SECRET_SCHEMA_NONE the schema name takes part in
// matching, so renaming it would make items stored earlier impossible to find.
const SecretSchema* Schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "tabbychess.Credential";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"app", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

// GLib would try to launch a bus through X11 when it finds none; only an existing
// session bus counts.
bool SessionBusConfigured() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // An address set to empty text counts as unset.
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat info {};
  // The usual place of a user's bus, for example /run/user/1000/bus. It has to be a socket;
  // whether anything answers on it is left to Available().
  return ::stat((std::filesystem::path(runtime) / "bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Takes ownership of error: the message is copied into the detail before the error is freed, so
// callers must not touch it afterwards. A null error gives the text without a cause, such as:
// storing "device.uniqueIdentifier" failed.
Status TakeError(GError* error, std::string_view what, std::string_view key) {
  std::string detail = std::string(what) + " \"" + std::string(key) + "\" failed";
  if (error != nullptr) {
    detail += ": ";
    detail += error->message;
    g_error_free(error);
  }
  return Status::Error(DeviceError::kStorageError, std::move(detail));
}

}  // namespace

bool SecretServiceCredentialStore::Available(std::string* reason) {
  if (!SessionBusConfigured()) {
    if (reason != nullptr) *reason = "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
    return false;
  }
  GError* error = nullptr;
  // Asking for an open session makes this a real exchange with the service, not just a check that
  // the bus exists.
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (service == nullptr) {
    if (reason != nullptr) *reason = std::string("no Secret Service on the session bus: ") +
                                     (error != nullptr ? error->message : "unknown error");
    if (error != nullptr) g_error_free(error);
    return false;
  }
  // Drops this call's reference; the later password calls obtain the service by themselves.
  g_object_unref(service);
  return true;
}

std::unique_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::Open(std::string appName,
                                                                                 Status* status) {
  std::string reason;
  // Checked again even if the caller has just called Available(), since the service may have gone
  // away in between and Open can also be called on its own.
  if (!Available(&reason)) {
    if (status != nullptr) *status = Status::Error(DeviceError::kUnavailable, reason);
    return nullptr;
  }
  if (status != nullptr) *status = Status::Ok();
  return std::make_unique<SecretServiceCredentialStore>(PassKey{}, std::move(appName));
}

SecretServiceCredentialStore::SecretServiceCredentialStore(PassKey, std::string appName)
    : appName_(std::move(appName)) {}

std::optional<std::string> SecretServiceCredentialStore::Get(std::string_view key, Status* status) const {
  GError* error = nullptr;
  // libsecret needs NUL-terminated text, which a string_view does not promise. The closing nullptr
  // in the call ends the list of attribute pairs.
  std::string keyText(key);
  gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "app", appName_.c_str(), "key",
                                              keyText.c_str(), nullptr);
  // The error is tested before the result, because a null secret alone also means that no such
  // item exists.
  if (error != nullptr) {
    Status failure = TakeError(error, "reading", key);
    Log::Error("SecretServiceCredentialStore - " + DescribeStatus(failure));
    if (status != nullptr) *status = failure;
    return std::nullopt;
  }
  if (status != nullptr) *status = Status::Ok();
  // No item and no error: the key is simply not stored, and the status stays success.
  // LocalDeviceInfo::Create relies on this difference.
  if (secret == nullptr) return std::nullopt;
  std::string value(secret);
  secret_password_free(secret);  // wipes the copy libsecret made
  return value;
}

Status SecretServiceCredentialStore::Set(std::string_view key, std::string_view value) {
  if (key.empty()) return Status::Error(DeviceError::kInvalidArgument, "empty credential key");
  // Stored as a text secret: a NUL would cut it short, bytes that are not UTF-8 would
  // not come back as they went in.
  if (value.find('\0') != std::string_view::npos ||
      !g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr)) {
    return Status::Error(DeviceError::kInvalidArgument, "the value of \"" + std::string(key) + "\" is not UTF-8 text");
  }
  GError* error = nullptr;
  std::string keyText(key);
  std::string valueText(value);
  // The label is for people looking at their keyring, for example "tabbychess
  // device.uniqueIdentifier"; lookups go by the attributes.
  std::string label = appName_ + " " + keyText;
  // An item with the same attributes in the default collection is updated, so setting a key twice
  // leaves one item with the latest value.
  gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), valueText.c_str(),
                                               nullptr, &error, "app", appName_.c_str(), "key", keyText.c_str(),
                                               nullptr);
  if (!stored) {
    Status failure = TakeError(error, "storing", key);
    Log::Error("SecretServiceCredentialStore - " + DescribeStatus(failure));
    return failure;
  }
  return Status::Ok();
}

Status SecretServiceCredentialStore::Delete(std::string_view key) {
  GError* error = nullptr;
  std::string keyText(key);
  // The returned flag is ignored because it is also false when nothing matched. Judging by error
  // alone makes deleting an absent key succeed, as in the file store.
  secret_password_clear_sync(Schema(), nullptr, &error, "app", appName_.c_str(), "key", keyText.c_str(), nullptr);
  if (error != nullptr) {
    Status failure = TakeError(error, "removing", key);
    Log::Error("SecretServiceCredentialStore - " + DescribeStatus(failure));
    return failure;
  }
  return Status::Ok();
}

}  // namespace platform
