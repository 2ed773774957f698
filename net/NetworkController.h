#pragma once
// NetworkController: the game's one gateway to the server. One request operation per
// message the client sends (named after it with a leading underscore) and the login
// replies. Match replies are handed to the match layer's session, which plays them.
//
// Who owns what: the socket client, its listener and the requests in flight are the
// ServerConnection's; which feature handles which reply is the ReplyRouter's (each
// feature's *Replies registers its classes at creation and tells its own hooks);
// the watchdog and the forced re-initialisations are the ConnectionSupervisor's.
// One component, kept across scene loads.
//
// Where it connects, how it builds its socket client and which screens it tells are
// set before it is created (SetDeployment, SetSocketFactory, SetHooks); no address is
// built in. Socket callbacks arrive on the client's threads and are only queued to
// the runtime's primary main-thread queue.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/Match.h"
#include "model/config/Lobby.h"
#include "model/request/RequestJoinFriendTable.h"
#include "model/request/RequestJoinTable.h"
#include "model/request/RequestLogin.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseCheckLogin.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "model/response/ResponseServerStatus.h"
#include "net/ConnectionSupervisor.h"
#include "net/GameSocket.h"
#include "net/LoginRetry.h"
#include "net/NetworkHooks.h"
#include "net/ReplyRouter.h"
#include "net/ServerConnection.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace net {

class GameClientModel;

class NetworkController : public platform::Component, private ServerConnection::Events {
 public:
  using Clock = std::chrono::steady_clock;

  // The server endpoints of the deployment: production on port 443, development on
  // port 9004, chosen by the production switch.
  struct Deployment {
    bool connectProduction = false;
    std::string prodConnectUrl;
    std::string devConnectUrl;
  };

  static constexpr std::int64_t kRequestTimeoutMillis = ServerConnection::kRequestTimeoutMillis;
  static constexpr const char* kSuccess = "SUCCESS";
  static constexpr const char* kInnerGameScene = "InnerGame";
  static constexpr const char* kAllScreensScene = "AllScreens";

  // --- set before the controller is created; read by its creation hook ---
  static void SetDeployment(Deployment deployment);
  static void SetSocketFactory(GameSocketFactory factory);
  static void SetHooks(NetworkHooks hooks);
  // The watchdog's clock (monotonic); tests step a manual one.
  static void SetClock(std::function<Clock::time_point()> now);

  // The live controller; null before the first is created and after it is destroyed.
  static NetworkController* Instance();

  // --- settings (copied from the deployment at creation) ---
  bool connectProduction = false;
  std::string prodConnectUrl;
  std::string devConnectUrl;
  bool ShowNetworkControllerDebugLog = false;
  // Developer switch: the next frame clears it and forces a re-initialisation.
  bool testDisconnect = false;

  NetworkController();
  ~NetworkController() override;

  // --- hooks ---
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // --- connection ---
  void Initialize();
  void InitializeSocketIOClient();
  void Connect();
  bool ReinitializeSocketIOClientAndReconnect(bool stopAllCoroutines);
  void DestroySocketIOClient();
  GameSocket* _GetSocketIOClient();
  GameSocket* socketIOClient() const { return connection_.socket(); }
  bool IsConnectedAndAuthorized() const;
  void ResetForceReinitializeAttempts();
  void ResetNetworkObserverDates();
  // Stops the controller's routines; a match being played is the match scene's and goes on.
  void StopAllCoroutines();
  // Device time now minus the server-clock offset (the local time without a client).
  model::DateTime GetServerTime() const;
  // The watchdog's waits and state.
  ConnectionSupervisor& supervisor() { return supervisor_; }

  // --- state, read by tests and screens ---
  const std::string& authorizedSocketID() const { return authorizedSocketID_; }
  bool loginAfterResponseServerStatus() const { return loginAfterResponseServerStatus_; }
  bool forceReinitializeOngoing() const { return supervisor_.forceReinitializeOngoing(); }
  int forceReinitializeAttemptCount() const { return supervisor_.forceReinitializeAttemptCount(); }
  bool connectErrorObserved() const { return supervisor_.connectErrorObserved(); }
  bool reconnectAttemptObserved() const { return supervisor_.reconnectAttemptObserved(); }
  bool disconnectionObserved() const { return supervisor_.disconnectionObserved(); }
  // A login reply succeeded on some connection of this run.
  bool wasLoggedIn() const { return wasLoggedIn_; }
  // The features' hooks, each present (a feature left out does nothing).
  const NetworkHooks& hooks() const { return hooks_; }
  const ReplyRouter& router() const { return router_; }
  // Loads a scene through the lobby's hooks where they load scenes, else the runtime.
  void LoadScene(const std::string& name);
  // Match replies overflowed: dropped until a login reply applies again.
  bool resynchronising() const { return resynchronising_; }
  // Drops match replies until the next login reply, and logs in again to get it.
  void ResynchroniseThroughLogin();

  // --- requests ---
  void _RequestServerStatus(bool loginAfterResponse);
  void _RequestLogin(const std::string& loginPlatform, const std::string& loginUserID,
                     const std::string& loginAccessToken, const std::string& devicePlatform,
                     const std::string& deviceID);
  void _RequestLogin(const model::Ref<model::RequestLogin>& requestLogin);
  void _RequestBindLogin(const std::string& existingUserId, const std::string& existingPlatform,
                         bool unbindPreviousPlayer, const std::string& platform, const std::string& userId,
                         const std::string& token, const std::string& email);
  void _RequestCheckLogin(const model::Text& platform, const std::string& userId, const std::string& token);
  void _RequestSetName(const std::string& name);
  void _RequestGetFriends();
  void _RequestGetRecentOpponents();
  void _RequestSearchPlayers(const std::string& nameSearch);
  void _RequestAddFriend(const std::string& friendID);
  void _RequestFriendTableInvite(const std::string& tableID, const std::string& friendID);
  void _RequestJoinTable(model::Lobby::LobbyType lobbyType, std::int32_t lobbyNum);
  void _RequestJoinTable(const model::Ref<model::RequestJoinTable>& request);
  void _RequestJoinFriendTable(const model::Ref<model::RequestJoinFriendTable>& request);
  void _RequestLeaveTable(const std::string& tableID);
  void _RequestMatchAction(std::int32_t moveIndex, const model::Text& promotion);
  void _RequestMatchActionUndo();
  void _RequestMatchActionResign();
  void _RequestBotMatchEnd(const model::Ref<model::Match>& match, const std::string& matchResult);
  void _RequestMatchEndWatchAd(const std::string& matchID);
  void _RequestGamePlayerGameData();
  void _RequestPlayerCurrencyExchanges();
  // The request's id, which its reply carries back (the store matches its receipts by it).
  std::string _RequestExchangeCurrency(const std::string& exchangeID, const model::Text& iapReceipt);
  void _RequestClaimNewPlayerRewards();
  // The action "MOVE" for the given match and prompt, as the match session holds them.
  // `notSent` hears of a move that did not reach the server (no connection, a
  // time-out, a dropped client), on whatever thread found it.
  void _RequestMatchAction(const model::Text& matchID, const model::Text& promptID, std::int32_t moveIndex,
                           const model::Text& promotion, GameSocket::ErrorHandler notSent);

  void StopResponseMatchAction();
  void ResumeResponseMatchAction();

  // --- replies (main thread) ---
  void HandleResponseLogin(const model::Ref<model::ResponseLogin>& reply);
  void HandleResponseMessage(const model::Ref<model::RequestMessage>& request,
                             const model::Ref<model::ResponseMessage>& reply);
  virtual void _ResponseServerStatus(const model::ResponseServerStatus& response);
  virtual void _ResponseLogin(const model::ResponseLogin& responseLogin);
  virtual void _ResponseCheckLogin(const model::ResponseCheckLogin& responseCheckLogin);

 protected:
  // The watchdog, every frame.
  virtual void NetworkCheck();

 private:
  // The connection's events, on the main thread.
  void OnConnected() override;
  void OnDisconnected(const std::string& reason, bool isServerDisconnected) override;
  void OnConnectError() override;
  void OnReconnectAttempt(std::int32_t attempt) override;
  void OnReconnected() override;
  void OnResponseLogin(const model::Ref<model::ResponseLogin>& reply) override { HandleResponseLogin(reply); }
  void OnResponseMessage(const model::Ref<model::RequestMessage>& request,
                         const model::Ref<model::ResponseMessage>& reply) override {
    HandleResponseMessage(request, reply);
  }
  void OnRequestSent(const model::RequestMessage& request, bool isLogin) override;

  Clock::time_point Now() const;
  void RebuildClient();
  // The replies of the connection itself, then each feature's.
  void RegisterReplies();
  // Sends on an event through the connection; a request that does not go out tells
  // its error callback at once.
  bool Send(const std::string& event, const model::Ref<model::RequestMessage>& request,
            GameSocket::ErrorHandler errorHandler = {});
  void SendThroughRequestMessage(const model::Ref<model::RequestMessage>& request, const char* errorLine);
  // An action for the client model's current match and prompt.
  void SendMatchAction(const char* action, std::int32_t moveIndex, const model::Text& promotion);
  void LoginAgainWithSavedKeys();

  platform::Routine LogUnauthorized();

  ServerConnection connection_{*this};
  ReplyRouter router_;
  NetworkHooks hooks_;
  GameSocketFactory factory_;
  std::function<Clock::time_point()> now_;

  std::string authorizedSocketID_;
  bool loginAfterResponseServerStatus_ = false;
  bool wasLoggedIn_ = false;
  bool resynchronising_ = false;

  ConnectionSupervisor supervisor_;
  LoginRetry loginRetry_;
};

}  // namespace net
