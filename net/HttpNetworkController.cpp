/*
 * Runs a short scripted exchange with the test server and logs each stage. OnStart builds the
 * client, registers this object as its listener and asks for the server status; OnResponseMessage
 * then sorts replies by class, so the status reply sets off a guest login and the login reply is
 * decoded and logged. The two test callbacks passed with each request only log and steer nothing.
 * gInstance decides which copy may run: a second one destroys itself in OnCreate and never gets a
 * client.
 */
#include "net/HttpNetworkController.h"

#include <cstdio>

#include "model/Player.h"
#include "model/codec/CodecUtil.h"
#include "model/codec/LogView.h"
#include "model/config/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"

namespace net {
namespace {

platform::Ref<HttpNetworkController> gInstance;

// The runtime's platform name and the installer, as the device reports them.
std::string DevicePlatform() {
  // Without device services the answer is the fixed word "Linux", so a login always carries some
  // platform name.
  if (platform::DeviceServices* device = platform::DeviceServices::Current()) {
    return device->deviceInfo().PlatformName();
  }
  return "Linux";
}

std::string InstallerName() {
  if (platform::DeviceServices* device = platform::DeviceServices::Current()) {
    // The installer name is optional; with no name, or no device services, the login says
    // "Unknown".
    if (const auto& installer = device->deviceInfo().InstallerName()) return *installer;
  }
  return "Unknown";
}

}  // namespace

HttpNetworkController* HttpNetworkController::Instance() { return gInstance.get(); }

void HttpNetworkController::OnCreate() {
  // An earlier instance wins. The newcomer returns before touching gInstance, and the same test in
  // OnStart keeps it from opening a client.
  if (HttpNetworkController* live = Instance(); live != nullptr && live != this) {
    runtime().Destroy(gameObject());
    return;
  }
  gInstance = this;
  runtime().KeepAcrossLoads(gameObject());
}

void HttpNetworkController::OnStart() {
  if (Instance() != this) return;
  // connectUrl and httpOptions are read here, so a change made after this point does not reach the
  // client.
  httpClient_ = std::make_unique<GameHttpClient>(connectUrl, *this, httpOptions);
  // Registered before the first request goes out, because the status reply must come through
  // OnResponseMessage for the login to follow.
  httpClient_->AddListener(this);
  _RequestServerStatus();
}

void HttpNetworkController::OnDestroy() {
  // The client goes first, since it holds this object as its listener.
  httpClient_.reset();
  // A duplicate that is being destroyed must not clear the reference to the live instance.
  if (Instance() == this) gInstance.reset();
}

std::string HttpNetworkController::GuestIdText(float value) {
  // "%.7G" is the seven-digit general form: "3.471235E+10", "1234.5".
  char text[32];
  // Seven digits switch to the exponent form from ten million up: 9999999 stays "9999999",
  // 10000000 becomes "1E+07". The longest float text is about 13 characters, well within the
  // buffer.
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
  return text;
}

void HttpNetworkController::TestActionHandler(const model::Ref<model::ResponseMessage>& responseMessage) {
  platform::Log::Info("TestActionHandler - responseMessage._class: " +
                      platform::OutsideText::Of(responseMessage ? responseMessage->_class.value_or("null") : std::string("null")));
}

void HttpNetworkController::TestErrorHandler(const std::string& errMessage) {
  platform::Log::Info("TestErrorHandler - errMessage: " + errMessage);
}

void HttpNetworkController::_RequestServerStatus() {
  // There is no client before OnStart or after OnDestroy; the request is then skipped without
  // calling either test callback.
  if (!httpClient_) return;
  httpClient_->RequestServerStatus(&TestActionHandler, &TestErrorHandler, kTimeoutSeconds);
}

void HttpNetworkController::_RequestLogin(const model::Ref<model::RequestLogin>& requestLogin) {
  if (!httpClient_) return;
  httpClient_->RequestLogin(requestLogin, &TestActionHandler, &TestErrorHandler, kTimeoutSeconds);
}

void HttpNetworkController::_RequestMessage(const model::Ref<model::RequestMessage>& requestMessage,
                                            const std::string& playerID,
                                            const model::Ref<model::RequestLogin>& requestLogin) {
  if (!httpClient_) return;
  httpClient_->RequestMessage(requestMessage, playerID, requestLogin, &TestActionHandler, &TestErrorHandler,
                              kTimeoutSeconds);
}

void HttpNetworkController::_ResponseServerStatus(const model::ResponseServerStatus& reply) {
  platform::Log::Info("HttpNetworkController - ResponseServerStatus: " + platform::OutsideText::Of(model::LogView::Of(reply), platform::OutsideText::kRecordLimit));

  // One random text serves as user id and as device id, and its SHA-1 is the access token, so the
  // three must come from the same guestId.
  const std::string guestId = GuestIdText(runtime().random().Range(0.0f, 1e11f));
  auto requestLogin = std::make_shared<model::RequestLogin>("GUEST", guestId, model::CodecUtil::Sha1(guestId),
                                                            DevicePlatform(), guestId, InstallerName(), std::nullopt);
  _RequestLogin(requestLogin);
}

void HttpNetworkController::_ResponseLogin(const model::ResponseLogin& reply) {
  platform::Log::Info("HttpNetworkController - _ResponseLogin");
  // Decoding can throw on malformed data. The configuration is logged before the player is
  // decoded, so a bad player still leaves the configuration in the log.
  try {
    model::Ref<model::GameConfig> config = model::GameConfig::FromData(reply.responseGameConfigData);
    platform::Log::Info("HttpNetworkController - Server Config: " +
                        (config ? model::LogView::Of(*config) : std::string("null")));
    model::Ref<model::Player> player = model::Player::FromData(reply.responsePlayerData);
    // LogView leaves out playerSecret, playerFCMToken and playerEmailAddress.
    platform::Log::Info("HttpNetworkController - Player: " +
                        platform::OutsideText::Of(player ? model::LogView::Of(*player) : std::string("null"),
                                                  platform::OutsideText::kRecordLimit));
  } catch (const std::exception& error) {
    platform::Log::Error(std::string("HttpNetworkController - _ResponseLogin: ") + platform::OutsideText::Of(error.what()));
  }
}

void HttpNetworkController::_ResponseMessage(const model::ResponseMessage&) {}

void HttpNetworkController::OnRequestLogin(const model::Ref<model::RequestLogin>& request) {
  if (!request) return;
  // The request is turned into JSON and parsed again, so that the user id is erased from a copy
  // and the request itself stays whole.
  model::Json line = model::LogView::Redacted(model::JsonUtil::Parse(model::JsonUtil::ToJson(*request)));
  line.erase("requestLoginUserID");  // a guest's user id is its login
  platform::Log::Info("HttpNetworkController - OnRequestLogin: " + model::JsonUtil::Dump(line));
}

void HttpNetworkController::OnRequestMessage(const model::Ref<model::RequestMessage>& request) {
  if (!request) return;
  platform::Log::Info("HttpNetworkController - OnRequestMessage: " + model::LogView::Of(*request));
}

void HttpNetworkController::OnResponseMessage(const model::Ref<model::RequestMessage>&,
                                              const model::Ref<model::ResponseMessage>& response) {
  if (!response) return;
  // Told apart by their dynamic type; a reply of another class is passed over.
  if (auto status = std::dynamic_pointer_cast<model::ResponseServerStatus>(response)) {
    _ResponseServerStatus(*status);
  } else if (auto login = std::dynamic_pointer_cast<model::ResponseLogin>(response)) {
    _ResponseLogin(*login);
  }
}

}  // namespace net
