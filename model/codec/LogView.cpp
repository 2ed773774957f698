#include "model/codec/LogView.h"

#include <array>

namespace model {
namespace {

// A login's user id is the device id for guests and the e-mail address for user-name
// logins, so it is as secret as the token beside it.
constexpr std::array<std::string_view, 15> kSecretKeys = {
    "playerSecret",        "playerEmailAddress",    "playerFCMToken",        "requestLoginAccessToken",
    "requestLoginUserID",  "requestExistingUserID", "requestEmailAddress",   "requestPlayerFCMToken",
    "requestDeviceID",     "requestIAPReceipt",     "requestLoginData",      "requestMessageData",
    "requestAuthData",     "responseMessageData",   "responsePlayerData",
};

void RedactInPlace(Json& json) {
  if (json.is_object()) {
    for (auto it = json.begin(); it != json.end();) {
      if (LogView::IsSecretKey(it.key())) {
        it = json.erase(it);
      } else {
        RedactInPlace(*it);
        ++it;
      }
    }
  } else if (json.is_array()) {
    for (auto& item : json) RedactInPlace(item);
  }
}

}  // namespace

bool LogView::IsSecretKey(std::string_view key) {
  for (const auto secret : kSecretKeys) {
    if (secret == key) return true;
  }
  return false;
}

Json LogView::Redacted(Json json) {
  RedactInPlace(json);
  return json;
}

}  // namespace model
