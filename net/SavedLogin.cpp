/*
 * Picks the credentials for a login and passes them to the controller's login request. Saved keys
 * are used only as a complete set of vendor, user id and token. True means the request was handed
 * over, not that the server accepted it.
 */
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
  std::string userID = vendor.empty() ? std::string() : model->GetUserIdByVendor(vendor, LoginKeys::kLoginType);
  std::string token = vendor.empty() ? std::string() : model->GetUserTokenByVendor(vendor, LoginKeys::kLoginType);
  // One missing part discards the whole set: a saved vendor with a user id but no token also
  // becomes a guest, and the guest then replaces it as the vendor sent.
  if (vendor.empty() || userID.empty() || token.empty()) {
    // First start, or a vendor whose keys were lost (a login with them could only
    // fail): a guest keyed by this device.
    vendor = "guest";
    model->SaveLoginData(vendor, deviceID, deviceID, LoginKeys::kLoginType);
    userID = token = deviceID;
  }
  controller._RequestLogin(vendor, userID, token, device->deviceInfo().PlatformName(), deviceID);
  return true;
}

}  // namespace net
