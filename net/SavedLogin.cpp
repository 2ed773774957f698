#include "net/SavedLogin.h"

#include "net/GameClientModel.h"
#include "net/LoginKeys.h"
#include "net/NetworkController.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceServices.h"

namespace net {

bool SavedLogin::Login(NetworkController& controller) {
  GameClientModel* model = GameClientModel::Instance();
  platform::DeviceServices* device = platform::DeviceServices::Current();
  if (model == nullptr || device == nullptr) {
    platform::Log::Error("SavedLogin - no client model or device storage; cannot log in");
    return false;
  }
  const std::string& deviceID = device->deviceInfo().UniqueIdentifier();
  std::string vendor = model->GetCurrentVendor();
  std::string token = vendor.empty() ? std::string() : model->GetUserTokenByVendor(vendor, LoginKeys::kLoginType);
  if (vendor.empty() || (vendor == "guest" && token.empty())) {
    // First start (or a guest whose keys were lost): a guest keyed by this device.
    vendor = "guest";
    model->SaveLoginData(vendor, deviceID, deviceID, LoginKeys::kLoginType);
    token = deviceID;
  }
  const std::string userID = model->GetUserIdByVendor(vendor, LoginKeys::kLoginType);
  controller._RequestLogin(vendor, userID, token, device->deviceInfo().PlatformName(), deviceID);
  return true;
}

}  // namespace net
