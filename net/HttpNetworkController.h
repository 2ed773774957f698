#pragma once
// The HTTP transport's test harness: when it starts it asks the server at connectUrl
// for its status, then logs in as a new guest with a random id, and logs what comes
// back, secrets left out. One instance is kept across scene loads (Instance()); it is
// the client's only listener. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "model/request/RequestLogin.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseServerStatus.h"
#include "net/GameHttpClient.h"
#include "platform/core/Component.h"

namespace net {

class HttpNetworkController : public platform::Component, public GameHttpClient::Listener {
 public:
  static constexpr std::int32_t kTimeoutSeconds = 10;

  // The live harness; null before the first one is created and after it is destroyed.
  static HttpNetworkController* Instance();

  // Settings, given before the object is created (scene field or the tool).
  std::string connectUrl;              // the test server's base URL, e.g. http://127.0.0.1:9005
  GameHttpClient::Options httpOptions;  // the CA file of a test server with its own certificate

  GameHttpClient* httpClient() const { return httpClient_.get(); }

  // --- hooks ---
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // --- requests, with the two test callbacks and the harness's time-out ---
  void _RequestServerStatus();
  void _RequestLogin(const model::Ref<model::RequestLogin>& requestLogin);
  void _RequestMessage(const model::Ref<model::RequestMessage>& requestMessage, const std::string& playerID,
                       const model::Ref<model::RequestLogin>& requestLogin);

  // --- replies ---
  void _ResponseServerStatus(const model::ResponseServerStatus& reply);
  void _ResponseLogin(const model::ResponseLogin& reply);
  void _ResponseMessage(const model::ResponseMessage& reply);

  // --- GameHttpClient::Listener ---
  void OnRequestLogin(const model::Ref<model::RequestLogin>& request) override;
  void OnRequestMessage(const model::Ref<model::RequestMessage>& request) override;
  void OnResponseMessage(const model::Ref<model::RequestMessage>& request,
                         const model::Ref<model::ResponseMessage>& response) override;

  // The guest id of a login: a random single-precision number in [0, 1e11) written
  // with seven significant digits ("3.471235E+10").
  static std::string GuestIdText(float value);

 private:
  static void TestActionHandler(const model::Ref<model::ResponseMessage>& responseMessage);
  static void TestErrorHandler(const std::string& errMessage);

  std::unique_ptr<GameHttpClient> httpClient_;
};

}  // namespace net
