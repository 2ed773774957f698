#pragma once
// NetworkController: the game's one gateway to the server. One request operation per
// message the client sends (named after it with a leading underscore), the dispatch
// of every reply on the main thread through a table keyed by the reply's type, and
// the per-frame pump that plays match replies one at a time. The watchdog and the
// forced re-initialisations are its ConnectionSupervisor's. One component, kept
// across scene loads.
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
#include "model/response/ResponseAddFriend.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseCheckLogin.h"
#include "model/response/ResponseClaimNewPlayerReward.h"
#include "model/response/ResponseExchangeCurrency.h"
#include "model/response/ResponseFriendTableInvite.h"
#include "model/response/ResponseGetFriends.h"
#include "model/response/ResponseGetRecentOpponents.h"
#include "model/response/ResponseJoinTable.h"
#include "model/response/ResponseLeaveTable.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseMatchEnd.h"
#include "model/response/ResponseMatchEndWatchAd.h"
#include "model/response/ResponsePlayerGameData.h"
#include "model/response/ResponseSearchPlayers.h"
#include "model/response/ResponseServerStatus.h"
#include "model/response/ResponseSetName.h"
#include "net/ConnectionSupervisor.h"
#include "net/GameSocket.h"
#include "net/NetworkHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace net {

class GameClientModel;
class PendingErrorCallbacks;

class NetworkController : public platform::Component {
 public:
  using Clock = std::chrono::steady_clock;

  // The server endpoints of the deployment: production on port 443, development on
  // port 9004, chosen by the production switch.
  struct Deployment {
    bool connectProduction = false;
    std::string prodConnectUrl;
    std::string devConnectUrl;
  };

  static constexpr std::int64_t kRequestTimeoutMillis = 10000;
  static constexpr const char* kInnerGameScene = "InnerGame";
  static constexpr const char* kAllScreensScene = "AllScreens";

  // --- set before the controller is created; read by its creation hook ---
  static void SetDeployment(Deployment deployment);
  static void SetSocketFactory(GameSocketFactory factory);
  static void SetHooks(std::shared_ptr<NetworkHooks> hooks);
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
  GameSocket* socketIOClient() const { return socketIOClient_.get(); }
  bool IsConnectedAndAuthorized() const;
  void ResetForceReinitializeAttempts();
  void ResetNetworkObserverDates();
  // Stops the controller's routines; the match-reply pump goes on.
  void StopAllCoroutines();
  // Device time now minus the server-clock offset (the local time without a client).
  model::DateTime GetServerTime() const;
  // The watchdog's waits and state.
  ConnectionSupervisor& supervisor() { return supervisor_; }

  // --- state, read by tests and screens ---
  const std::string& authorizedSocketID() const { return authorizedSocketID_; }
  bool loginAfterResponseServerStatus() const { return loginAfterResponseServerStatus_; }
  bool matchAnimationOngoing() const { return matchAnimationOngoing_; }
  bool forceReinitializeOngoing() const { return supervisor_.forceReinitializeOngoing(); }
  int forceReinitializeAttemptCount() const { return supervisor_.forceReinitializeAttemptCount(); }
  bool connectErrorObserved() const { return supervisor_.connectErrorObserved(); }
  bool reconnectAttemptObserved() const { return supervisor_.reconnectAttemptObserved(); }
  bool disconnectionObserved() const { return supervisor_.disconnectionObserved(); }
  // A login reply succeeded on some connection of this run.
  bool wasLoggedIn() const { return wasLoggedIn_; }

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
  void _RequestExchangeCurrency(const std::string& exchangeID, const model::Text& iapReceipt);
  void _RequestClaimNewPlayerRewards();

  void StopResponseMatchAction();
  void ResumeResponseMatchAction();

  // --- replies (main thread) ---
  void HandleResponseLogin(const model::Ref<model::ResponseLogin>& reply);
  void HandleResponseMessage(const model::Ref<model::RequestMessage>& request,
                             const model::Ref<model::ResponseMessage>& reply);
  virtual void _ResponseServerStatus(const model::ResponseServerStatus& response);
  virtual void _ResponseLogin(const model::ResponseLogin& responseLogin);
  virtual void _ResponseCheckLogin(const model::ResponseCheckLogin& responseCheckLogin);
  void _ResponsePlayerGameData(const model::ResponsePlayerGameData& reply);
  void _ResponseExchangeCurrency(const model::Ref<model::ResponseExchangeCurrency>& reply);
  void _ResponseSetName(const model::ResponseSetName& reply);
  void _ResponseGetRecentOpponents(const model::ResponseGetRecentOpponents& reply);
  void _ResponseGetFriends(const model::ResponseGetFriends& reply);
  void _ResponseSearchPlayers(const model::ResponseSearchPlayers& reply);
  void _ResponseAddFriend(const model::ResponseAddFriend& reply);
  void _ResponseJoinTable(const model::ResponseJoinTable& reply);
  void _ResponseLeaveTable(const model::ResponseLeaveTable& reply);
  void _ResponseFriendTableInvite(const model::ResponseFriendTableInvite& reply);
  void _ResponseMatchEndWatchAd(const model::ResponseMatchEndWatchAd& reply);
  void _ResponseClaimNewPlayerReward(const model::ResponseClaimNewPlayerReward& reply);

  // The match-reply pump: at most one queued reply per frame, none while one plays. A
  // reply with a failing status changes nothing held: the match flow is told instead.
  void UpdateResponseMatchActionCheck();

 protected:
  // The watchdog, every frame.
  virtual void NetworkCheck();

 private:
  class ClientLink;

  // The client's listener calls, on the main thread.
  void OnConnected();
  void OnDisconnected(const std::string& reason, bool isServerDisconnected);
  void OnConnectError();
  void OnReconnectAttempt(std::int32_t attempt);
  void OnReconnected();

  Clock::time_point Now() const;
  void RebuildClient();
  // Sends on an event; debug lines when sent. Error callbacks are kept, so that a
  // reconnection that drops the request can still tell them; a request that does not
  // go out tells its error callback at once.
  bool Send(const std::string& event, const model::Ref<model::RequestMessage>& request,
            GameSocket::ErrorHandler errorHandler = {});
  void SendThroughRequestMessage(const model::Ref<model::RequestMessage>& request, const char* errorLine);
  void FailDroppedRequests();
  void SendMatchAction(const char* action, std::int32_t moveIndex, const model::Text& promotion);
  void LoadScene(const std::string& name);
  void StartFriendsRefresh();
  void LoginAgainWithSavedKeys();
  void StartMatchRoutine(platform::Routine routine);

  // Queues a match reply for the pump, unless no match is held or the reply names
  // another one; a full queue forces a resynchronisation through the next login reply.
  void QueueMatchReply(const model::Ref<model::ResponseMessage>& reply, const model::Ref<model::Match>& replyMatch,
                       const std::function<bool(GameClientModel&)>& enqueue);
  // Routes a reply by its dynamic type; false when no route takes it.
  bool Route(const model::Ref<model::ResponseMessage>& reply, bool ok);
  // The move of an action (the player's own or the opponent's), then its prompt.
  platform::Routine PlayAction(model::Ref<model::ResponseMatchAction> action);
  platform::Routine UpdateResponseMatchAction(model::Ref<model::ResponseMatchAction> matchAction);
  platform::Routine UpdateResponseMatchEnd(model::Ref<model::ResponseMatchEnd> matchEnd);
  platform::Routine UpdateResponseBotMatchEnd(model::Ref<model::ResponseBotMatchEnd> botMatchEnd);
  platform::Routine UpdateFailedMatchReply(model::Ref<model::ResponseMessage> reply);
  platform::Routine LogUnauthorized();

  std::unique_ptr<GameSocket> socketIOClient_;
  std::unique_ptr<ClientLink> link_;
  std::uint64_t clientGeneration_ = 0;
  std::shared_ptr<PendingErrorCallbacks> pendingErrors_;
  std::shared_ptr<NetworkHooks> hooks_;
  GameSocketFactory factory_;
  std::function<Clock::time_point()> now_;

  std::string authorizedSocketID_;
  bool loginAfterResponseServerStatus_ = false;
  bool matchAnimationOngoing_ = false;
  bool wasLoggedIn_ = false;
  // Match replies overflowed: dropped until a login reply applies again.
  bool resynchronising_ = false;

  ConnectionSupervisor supervisor_;
};

}  // namespace net
