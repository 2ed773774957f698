#pragma once
// The device's key-value store of settings and login keys: 32-bit integers, floats
// and texts by key. A key holds one kind at a time; reading it as another kind gives
// the fallback. Never holds secrets: those go to the CredentialStore.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Status.h"
#include "platform/device/DeviceError.h"

namespace platform {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual Status SetInt(std::string_view key, std::int32_t value) = 0;
  virtual Status SetFloat(std::string_view key, float value) = 0;
  virtual Status SetString(std::string_view key, std::string_view value) = 0;

  virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual Status DeleteKey(std::string_view key) = 0;
  virtual Status DeleteAll() = 0;

  // Makes every write so far durable in the store's own file.
  virtual Status Save() = 0;
};

}  // namespace platform
