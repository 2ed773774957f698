#include "net/GameClientModel.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"

namespace net {
namespace {

platform::Ref<GameClientModel> gInstance;

}  // namespace

GameClientModel* GameClientModel::Instance() { return gInstance.get(); }

void GameClientModel::OnCreate() {
  runtime().KeepAcrossLoads(gameObject());
  if (GameClientModel* live = Instance(); live != nullptr && live != this) {
    // A scene loaded again brings its own copy; the first model stays.
    runtime().Destroy(gameObject());
    return;
  }
  gInstance = this;
}

void GameClientModel::OnDestroy() {
  if (Instance() == this) gInstance.reset();
}

void GameClientModel::AddPlayerListener(platform::GameObject* gObj) {
  if (gObj != nullptr) OnPlayerUpdated.emplace_back(gObj);
}

void GameClientModel::RemovePlayerListener(platform::GameObject* gObj) {
  if (gObj == nullptr) return;
  for (auto entry = OnPlayerUpdated.begin(); entry != OnPlayerUpdated.end(); ++entry) {
    if (entry->get() == gObj) {
      OnPlayerUpdated.erase(entry);
      return;
    }
  }
}

void GameClientModel::AddResponseMatchActionToQueue(model::Ref<model::ResponseMessage> response) {
  responseMatchActions.push_back(std::move(response));
}

void GameClientModel::AddResponseMatchEndToQueue(model::Ref<model::ResponseMessage> response) {
  responseMatchActions.push_back(std::move(response));
}

void GameClientModel::AddResponseBotMatchEndToQueue(model::Ref<model::ResponseMessage> response) {
  responseMatchActions.push_back(std::move(response));
}

model::Ref<model::ResponseMessage> GameClientModel::GetAndRemoveFirstResponseMatchAction() {
  if (responseMatchActions.empty()) return nullptr;
  model::Ref<model::ResponseMessage> first = std::move(responseMatchActions.front());
  responseMatchActions.pop_front();
  return first;
}

std::optional<LoginKeys> GameClientModel::Keys() const {
  platform::DeviceServices* device = platform::DeviceServices::Current();
  if (device == nullptr) {
    platform::Log::Error("GameClientModel - no device storage; login keys are not available");
    return std::nullopt;
  }
  return LoginKeys(device->keyValueStore(), device->credentialStore());
}

std::string GameClientModel::GetPrefKeyByVendor(std::string_view keyType, std::string_view vendor,
                                                std::string_view type) const {
  auto keys = Keys();
  return keys ? keys->GetPrefKeyByVendor(keyType, vendor, type) : std::string();
}

std::string GameClientModel::GetUserIdPrefKeyByVendor(std::string_view vendor, std::string_view type) const {
  return GetPrefKeyByVendor(LoginKeys::kUserIdKeyType, vendor, type);
}

std::string GameClientModel::GetTokenPrefKeyByVendor(std::string_view vendor, std::string_view type) const {
  return GetPrefKeyByVendor(LoginKeys::kTokenKeyType, vendor, type);
}

void GameClientModel::SaveLoginData(std::string_view vendor, std::string_view userId, std::string_view token,
                                    std::string_view type) {
  if (auto keys = Keys()) keys->SaveLoginData(vendor, userId, token, type);
}

std::string GameClientModel::GetCurrentVendor() const {
  auto keys = Keys();
  return keys ? keys->GetCurrentVendor() : std::string();
}

void GameClientModel::SaveCurrentVendor(std::string_view lastLoginPlatform) {
  if (auto keys = Keys()) keys->SetCurrentVendor(lastLoginPlatform);
}

std::string GameClientModel::GetUserIdByVendor(std::string_view vendor, std::string_view type) const {
  auto keys = Keys();
  return keys ? keys->GetUserIdByVendor(vendor, type) : std::string();
}

std::string GameClientModel::GetUserTokenByVendor(std::string_view vendor, std::string_view type) const {
  auto keys = Keys();
  return keys ? keys->GetUserTokenByVendor(vendor, type) : std::string();
}

}  // namespace net
