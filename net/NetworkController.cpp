/*
 * Owns the game's connection to its server: builds the socket client, sends the requests, and
 * hands replies to the router's handlers. Each new connection asks for the server status, whose
 * reply leads to a login; a successful login marks that socket id as authorised. The supervisor
 * watches connection events and calls back to stop routines or rebuild the client, while
 * loginRetry_ times another login after a server-side failure. Settings given through the static
 * setters wait in one shared record until OnCreate copies them. One instance at a time does this
 * work, and a second copy destroys its own object.
 */
#include "net/NetworkController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <exception>
#include <functional>
#include <utility>

#include "model/Player.h"
#include "model/codec/CodecUtil.h"
#include "model/codec/LogView.h"
#include "model/request/RequestAddFriend.h"
#include "model/request/RequestBindLogin.h"
#include "model/request/RequestBotMatchEnd.h"
#include "model/request/RequestCheckLogin.h"
#include "model/request/RequestClaimNewPlayerReward.h"
#include "model/request/RequestExchangeCurrency.h"
#include "model/request/RequestFriendTableInvite.h"
#include "model/request/RequestGetFriends.h"
#include "model/request/RequestGetRecentOpponents.h"
#include "model/request/RequestLeaveTable.h"
#include "model/request/RequestLoginData.h"
#include "model/request/RequestMatchAction.h"
#include "model/request/RequestMatchEndWatchAd.h"
#include "model/request/RequestPlayerCurrencyExchanges.h"
#include "model/request/RequestPlayerGameData.h"
#include "model/request/RequestSearchPlayers.h"
#include "model/request/RequestServerStatus.h"
#include "model/request/RequestSetName.h"
#include "model/response/ResponseUnauthorized.h"
#include "net/AccountReplies.h"
#include "net/FriendsReplies.h"
#include "net/GameClientModel.h"
#include "net/LobbyReplies.h"
#include "net/MatchReplies.h"
#include "net/StoreReplies.h"
#include "net/SavedLogin.h"
#include "net/ServerClockOffset.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"

namespace net {
namespace {

constexpr const char* kSuccess = NetworkController::kSuccess;
constexpr const char* kMaintenance = "ERR_SERVER_MAINTENANCE";

// Settings that outlive any one controller. OnCreate copies them, so a later change reaches a live
// controller only through SetHooks.
struct Wiring {
  NetworkController::Deployment deployment;
  GameSocketFactory factory;
  NetworkHooks hooks;
  std::function<NetworkController::Clock::time_point()> now;
};

Wiring& Wires() {
  // Built on first use, so a setter called during static initialisation still finds it
  // constructed.
  static Wiring wiring;
  return wiring;
}

// gInstance is what Instance() returns and is set by Initialize, also on a rebuild. gSingleCopy is
// set in OnCreate and decides which object may run when a scene brings a second one.
platform::Ref<NetworkController> gInstance;
platform::Ref<NetworkController> gSingleCopy;

std::string Upper(std::string text) {
  // The unsigned char parameter keeps std::toupper defined for bytes above 127, which are negative
  // where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Falls back to "Unknown" without device services, without a name and for an empty name, so
// requests carry some text in every case.
std::string InstallerName() {
  if (platform::DeviceServices* device = platform::DeviceServices::Current()) {
    if (const auto& name = device->deviceInfo().InstallerName(); name && !name->empty()) return *name;
  }
  return "Unknown";
}

// Platform word -> (user id, access token) as the server expects them.
std::pair<std::string, std::string> LoginCredentials(const std::string& platform, const std::string& userID,
                                                     const std::string& token, bool unknownIsEmpty) {
  // A guest has only its token: it goes out as the user id, and its SHA-1 as the access token. The
  // userID argument is ignored.
  if (platform == "guest") return {token, model::CodecUtil::Sha1(token)};
  if (platform == "username") return {userID, model::CodecUtil::Sha1(token)};
  // Apple and fb pairs pass unchanged. unknownIsEmpty matters only for other words: false passes
  // their pair on as it is, true replaces both with empty text.
  if (!unknownIsEmpty || platform == "fb" || platform == "apple") return {userID, token};
  return {"", ""};
}

// The device's wall clock read as if it were UTC: the instant whose UTC reading is
// the local time of day.
model::DateTime LocalClockAsUtc() {
  const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is the local offset in seconds east of UTC, daylight saving included. At 12:00 UTC
  // with an offset of 7200 the result is 14:00 read as UTC.
  return now + std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

// ---------------------------------------------------------------- wiring

void NetworkController::SetDeployment(Deployment deployment) { Wires().deployment = std::move(deployment); }
void NetworkController::SetSocketFactory(GameSocketFactory factory) { Wires().factory = std::move(factory); }
// The hooks are stored for later controllers and also given to the live one at once. Hook calls in
// this class do not test for null, so they rely on WithDefaults to fill the empty places.
void NetworkController::SetHooks(NetworkHooks hooks) {
  Wires().hooks = std::move(hooks);
  if (NetworkController* live = Instance()) live->hooks_ = Wires().hooks.WithDefaults();
}
void NetworkController::SetClock(std::function<Clock::time_point()> now) { Wires().now = std::move(now); }

NetworkController* NetworkController::Instance() { return gInstance.get(); }

// The default hooks stand in until OnCreate installs the configured ones. The supervisor asks
// Now() at each reading instead of holding a clock, so the one OnCreate sets later takes effect
// for it too.
NetworkController::NetworkController()
    : hooks_(NetworkHooks{}.WithDefaults()),
      supervisor_([this] { return Now(); }, {[this] { StopAllCoroutines(); }, [this] { RebuildClient(); }}) {}
NetworkController::~NetworkController() = default;

// ---------------------------------------------------------------- hooks

void NetworkController::OnCreate() {
  // A second copy leaves before it registers replies or builds a client. OnStart and OnUpdate make
  // the same test, so they do nothing on such a copy.
  if (NetworkController* single = gSingleCopy.get(); single != nullptr && single != this) {
    runtime().Destroy(gameObject());
    return;
  }
  gSingleCopy = this;
  const Wiring& wires = Wires();
  // URLs already set on the object win. If either one is set, the deployment is ignored as a
  // whole, its production switch included, so the two sources are not mixed.
  if (prodConnectUrl.empty() && devConnectUrl.empty()) {
    connectProduction = wires.deployment.connectProduction;
    prodConnectUrl = wires.deployment.prodConnectUrl;
    devConnectUrl = wires.deployment.devConnectUrl;
  }
  factory_ = wires.factory;
  hooks_ = wires.hooks.WithDefaults();
  now_ = wires.now ? wires.now : [] { return Clock::now(); };
  // Done here and not in Initialize, because Initialize runs again on each rebuild while the
  // routes need registering only once. It comes first so that the routes exist before a client can
  // deliver a reply.
  RegisterReplies();
  platform::Log::Info("NetworkController - awake");
  Initialize();
}

void NetworkController::OnStart() {
  if (gSingleCopy.get() != this) return;
  Invoke([this] { Connect(); }, 1.0f);
}

void NetworkController::OnUpdate() {
  if (gSingleCopy.get() != this) return;
  if (GameClientModel* model = GameClientModel::Instance()) {
    // Set again on each update, so a model created or replaced later gets it too. The callback
    // looks the controller up when it runs and captures nothing, so it does not hold on to a
    // destroyed one.
    model->SetCurrencyExchangeRequest([] {
      if (NetworkController* c = Instance()) c->_RequestPlayerCurrencyExchanges();
    });
  }
  NetworkCheck();
  // A login the server failed to carry out is tried again while this connection lasts.
  if (loginRetry_.Due(Now()) && connection_.socket() != nullptr && connection_.socket()->IsConnected() &&
      !IsConnectedAndAuthorized()) {
    LoginAgainWithSavedKeys();
  }
  if (testDisconnect) {
    // Cleared first, so setting the switch once causes one reconnection.
    testDisconnect = false;
    ReinitializeSocketIOClientAndReconnect(false);
  }
}

void NetworkController::OnDestroy() {
  // The references are cleared only if they name this object; otherwise a destroyed second copy
  // would unregister the live controller.
  DestroySocketIOClient();
  if (gInstance.get() == this) gInstance.reset();
  if (gSingleCopy.get() == this) gSingleCopy.reset();
}

// ---------------------------------------------------------------- connection

void NetworkController::Initialize() {
  // Runs at creation and again from RebuildClient, so each step here must bear repeating.
  gInstance = this;
  runtime().KeepAcrossLoads(gameObject());
  InitializeSocketIOClient();
  loginAfterResponseServerStatus_ = true;
  platform::Log::Info("NetworkController - Initialize complete.");
}

void NetworkController::InitializeSocketIOClient() {
  const std::string& url = connectProduction ? prodConnectUrl : devConnectUrl;
  // Without a URL or a factory no client is built here. The error is only logged, and later code
  // must cope with a null socket.
  if (url.empty()) {
    platform::Log::Error("Unable to initialize socketio client. Please check connectUrl and server environment!");
    return;
  }
  if (!factory_) {
    platform::Log::Error("Unable to initialize socketio client: no socket client is available");
    return;
  }
  platform::Log::Info("Initialize socket IO - url: " + url);
  connection_.Build(factory_, url, runtime().primaryQueueShared());
}

void NetworkController::Connect() {
  // Connect runs through a delayed Invoke, and by then the client may have been destroyed or may
  // not have been built at all.
  if (connection_.socket() == nullptr) return;
  connection_.socket()->Connect([](const std::string& errMsg) { platform::Log::Error("ConnectErrorHandler errMsg: " + errMsg); });
}

void NetworkController::DestroySocketIOClient() { connection_.Destroy(); }

// Tries to rebuild a missing client through the supervisor, then reads the socket again. The
// result can still be null, so callers must test it.
GameSocket* NetworkController::_GetSocketIOClient() {
  if (connection_.socket() == nullptr) {
    platform::Log::Warning("NetworkController - _GetSocketIOClient - socketIOClient is null");
    ReinitializeSocketIOClientAndReconnect(true);
  }
  return connection_.socket();
}

// Authorisation belongs to one socket id, not to the player. If "a1" logged in and the client
// reconnects as "b2", this turns false by itself until a login succeeds on "b2". An empty recorded
// id does not count as authorised.
bool NetworkController::IsConnectedAndAuthorized() const {
  const GameSocket* socket = connection_.socket();
  if (socket == nullptr || !socket->IsConnected()) return false;
  const auto id = socket->GetSocketID();
  return id && !authorizedSocketID_.empty() && *id == authorizedSocketID_;
}

void NetworkController::ResetForceReinitializeAttempts() { supervisor_.ResetForceReinitializeAttempts(); }

void NetworkController::ResetNetworkObserverDates() { supervisor_.ResetNetworkObserverDates(); }

void NetworkController::StopAllCoroutines() { StopAllRoutines(); }

model::DateTime NetworkController::GetServerTime() const {
  const GameSocket* socket = connection_.socket();
  // Without a socket the offset is 0, the same value a client reports while the server's clock is
  // unknown.
  return ServerClockOffset::ServerTime(socket ? socket->serverTimeDifferenceInMilliseconds() : 0.0);
}

NetworkController::Clock::time_point NetworkController::Now() const { return now_ ? now_() : Clock::now(); }

void NetworkController::NetworkCheck() { supervisor_.Check(); }

bool NetworkController::ReinitializeSocketIOClientAndReconnect(bool stopAllCoroutines) {
  return supervisor_.Reinitialize(stopAllCoroutines);
}

// The supervisor's way to start over. The old client must go before Initialize builds its
// successor, and the new one connects later through Invoke, as in OnStart.
void NetworkController::RebuildClient() {
  DestroySocketIOClient();
  Initialize();
  Invoke([this] { Connect(); }, 1.0f);
}

// ---------------------------------------------------------------- listener steps

void NetworkController::OnConnected() {
  platform::Log::Info("SocketIO Connected. Requesting server status. (auto login)");
  supervisor_.OnConnected();
  loginRetry_.Reset();  // the status reply logs in afresh
  // No login is sent here; it follows when the answer reaches _ResponseServerStatus.
  _RequestServerStatus(true);
}

void NetworkController::OnDisconnected(const std::string& reason, bool isServerDisconnected) {
  platform::Log::Info("SocketIO Disconnected: " + reason + " [" + (isServerDisconnected ? "True" : "False") + "]");
  if (isServerDisconnected) {
    platform::Log::Warning("Disconnected by server. Redirecting to main menu.");
    return;
  }
  supervisor_.ObserveDisconnection();
}

void NetworkController::OnConnectError() {
  platform::Log::Warning("SocketIO ConnectError");
  supervisor_.ObserveConnectError();
}

void NetworkController::OnReconnectAttempt(std::int32_t attempt) {
  platform::Log::Info("ReconnectAttempt: " + std::to_string(attempt));
  supervisor_.ObserveReconnectAttempt();
}

void NetworkController::OnReconnected() {
  platform::Log::Info("SocketIO Reconnected. Removing pending requests");
  // Must come before the new status request, which would otherwise be dropped along with the
  // requests of the old connection.
  connection_.DropPendingRequests();
  supervisor_.OnConnected();
  loginRetry_.Reset();
  platform::Log::Info("Requesting server status. (auto login)");
  _RequestServerStatus(true);
}

// ---------------------------------------------------------------- sending

void NetworkController::OnRequestSent(const model::RequestMessage& request, bool isLogin) {
  if (!ShowNetworkControllerDebugLog) return;
  if (!isLogin) {
    platform::Log::Debug("Request - " + request._class.value_or(""));
    return;
  }
  const auto* login = dynamic_cast<const model::RequestLogin*>(&request);
  // A guest's user id is its device identifier, which is also its secret.
  if (login == nullptr || Upper(login->requestLoginPlatform.value_or("")) == "GUEST") return;
  platform::Log::Debug("Request Login - ID: " + login->requestLoginUserID.value_or(""));
}

// With no client even after a rebuild attempt, the error handler hears "UNINITIALIZED" before this
// returns false. Otherwise the handler passes to the connection along with the request.
bool NetworkController::Send(const std::string& event, const model::Ref<model::RequestMessage>& request,
                             GameSocket::ErrorHandler errorHandler) {
  if (_GetSocketIOClient() == nullptr) {
    if (errorHandler) errorHandler("UNINITIALIZED");
    return false;
  }
  return connection_.Send(event, request, std::move(errorHandler));
}

void NetworkController::SendThroughRequestMessage(const model::Ref<model::RequestMessage>& request,
                                                  const char* errorLine) {
  // The callback can run after this call has returned, so it keeps its own copy of the text.
  std::string line = errorLine;
  Send("requestMessage", request, [line](const std::string&) { platform::Log::Error(line); });
}

void NetworkController::_RequestServerStatus(bool loginAfterResponse) {
  loginAfterResponseServerStatus_ = loginAfterResponseServerStatus_ || loginAfterResponse;
  // No callbacks are given: the answer comes back through the route RegisterReplies sets up for
  // the server status.
  if (GameSocket* client = _GetSocketIOClient()) client->RequestServerStatus({}, {}, kRequestTimeoutMillis);
}

void NetworkController::_RequestLogin(const std::string& loginPlatform, const std::string& loginUserID,
                                      const std::string& loginAccessToken, const std::string& devicePlatform,
                                      const std::string& deviceID) {
  // An empty token means there is nothing to log in with, so the call ends without a request or a
  // log line.
  if (loginAccessToken.empty()) return;
  // LoginCredentials compares lower-case words, so it must see the platform before Upper changes
  // it for the request.
  auto [userID, token] = LoginCredentials(loginPlatform, loginUserID, loginAccessToken, false);
  _RequestLogin(std::make_shared<model::RequestLogin>(Upper(loginPlatform), userID, token, devicePlatform, deviceID,
                                                      InstallerName(), std::nullopt));
}

void NetworkController::_RequestLogin(const model::Ref<model::RequestLogin>& requestLogin) {
  if (!requestLogin) return;
  Send("requestLogin", requestLogin);
}

void NetworkController::_RequestBindLogin(const std::string& existingUserId, const std::string& existingPlatform,
                                          bool unbindPreviousPlayer, const std::string& platform,
                                          const std::string& userId, const std::string& token,
                                          const std::string& email) {
  // Passing true means that a platform outside the four known ones sends an empty user id and
  // token, not the caller's values.
  auto [bindUserID, accessToken] = LoginCredentials(platform, userId, token, true);
  platform::DeviceServices* device = platform::DeviceServices::Current();
  const std::string version = device ? device->deviceInfo().ApplicationVersion() : std::string();
  model::RequestLoginData loginData(LocalClockAsUtc(), version, "en", email);
  // Without device services the platform and device id are absent values, while the version above
  // is empty text.
  model::Text devicePlatform = device ? model::Text(device->deviceInfo().PlatformName()) : std::nullopt;
  model::Text deviceID = device ? model::Text(device->deviceInfo().UniqueIdentifier()) : std::nullopt;
  Send("requestLogin", std::make_shared<model::RequestBindLogin>(
                           Upper(existingPlatform), existingUserId, unbindPreviousPlayer, Upper(platform), bindUserID,
                           accessToken, devicePlatform, deviceID, InstallerName(), loginData.ToData()));
}

void NetworkController::_RequestCheckLogin(const model::Text& platform, const std::string& userId,
                                           const std::string& token) {
  if (!platform) return;
  // Unlike binding, a check sends the pair of an unknown platform unchanged.
  auto [checkUserID, checkToken] = LoginCredentials(*platform, userId, token, false);
  GameSocket* client = _GetSocketIOClient();
  if (client == nullptr) return;
  // Not told to the listeners.
  client->SendRequest("requestLogin", std::make_shared<model::RequestCheckLogin>(Upper(*platform), checkUserID, checkToken),
                      {}, {}, kRequestTimeoutMillis);
}

void NetworkController::_RequestSetName(const std::string& name) {
  Send("requestMessage", std::make_shared<model::RequestSetName>(name));
}
void NetworkController::_RequestGetFriends() { Send("requestMessage", std::make_shared<model::RequestGetFriends>()); }
void NetworkController::_RequestGetRecentOpponents() {
  Send("requestMessage", std::make_shared<model::RequestGetRecentOpponents>());
}
void NetworkController::_RequestSearchPlayers(const std::string& nameSearch) {
  Send("requestMessage", std::make_shared<model::RequestSearchPlayers>(nameSearch));
}
void NetworkController::_RequestAddFriend(const std::string& friendID) {
  Send("requestMessage", std::make_shared<model::RequestAddFriend>(friendID));
}
void NetworkController::_RequestFriendTableInvite(const std::string& tableID, const std::string& friendID) {
  Send("requestMessage",
       std::make_shared<model::RequestFriendTableInvite>(tableID, model::List<model::Text>(std::vector<model::Text>{friendID})));
}
void NetworkController::_RequestJoinTable(model::Lobby::LobbyType lobbyType, std::int32_t lobbyNum) {
  _RequestJoinTable(std::make_shared<model::RequestJoinTable>(lobbyType, lobbyNum, 0));
}
void NetworkController::_RequestJoinTable(const model::Ref<model::RequestJoinTable>& request) {
  SendThroughRequestMessage(request, "Error trying to send RequestJoinTable!");
}
void NetworkController::_RequestJoinFriendTable(const model::Ref<model::RequestJoinFriendTable>& request) {
  SendThroughRequestMessage(request, "Error trying to send RequestJoinFriendTable!");
}
void NetworkController::_RequestLeaveTable(const std::string& tableID) {
  Send("requestMessage", std::make_shared<model::RequestLeaveTable>(tableID));
}

void NetworkController::SendMatchAction(const char* action, std::int32_t moveIndex, const model::Text& promotion) {
  GameClientModel* model = GameClientModel::Instance();
  // Actions sent this way refer to the match the model holds at this moment. Without a model or a
  // match nothing goes out and only the log tells.
  const model::Ref<model::Match> match = model ? model->match() : nullptr;
  if (!match) {
    platform::Log::Error(std::string("NetworkController - ") + action + " - no match is held; nothing sent");
    return;
  }
  // The prompt id names the prompt this action answers; it is absent when the match has no open
  // prompt.
  const model::Text promptID = match->matchActionPrompt ? match->matchActionPrompt->promptID : std::nullopt;
  Send("requestMessage", std::make_shared<model::RequestMatchAction>(match->_id, promptID, action, moveIndex, promotion));
}

void NetworkController::_RequestMatchAction(std::int32_t moveIndex, const model::Text& promotion) {
  SendMatchAction("MOVE", moveIndex, promotion);
}
// Undo and resign carry no move, hence the index -1 and no promotion.
void NetworkController::_RequestMatchActionUndo() { SendMatchAction("UNDO", -1, std::nullopt); }
void NetworkController::_RequestMatchActionResign() { SendMatchAction("RESIGN", -1, std::nullopt); }

void NetworkController::_RequestBotMatchEnd(const model::Ref<model::Match>& match, const std::string& matchResult) {
  Send("requestMessage", std::make_shared<model::RequestBotMatchEnd>(match, matchResult));
}
void NetworkController::_RequestMatchEndWatchAd(const std::string& matchID) {
  Send("requestMessage", std::make_shared<model::RequestMatchEndWatchAd>(matchID));
}
void NetworkController::_RequestGamePlayerGameData() {
  Send("requestMessage", std::make_shared<model::RequestPlayerGameData>());
}
void NetworkController::_RequestPlayerCurrencyExchanges() {
  Send("requestMessage", std::make_shared<model::RequestPlayerCurrencyExchanges>());
}
std::string NetworkController::_RequestExchangeCurrency(const std::string& exchangeID, const model::Text& iapReceipt) {
  auto request = std::make_shared<model::RequestExchangeCurrency>(exchangeID, iapReceipt);
  // The request stays referenced here so that its id can be read after sending. The id is returned
  // even if Send fails, so having one does not prove that the request went out.
  Send("requestMessage", request);
  return request->requestID.value_or("");
}
void NetworkController::_RequestClaimNewPlayerRewards() {
  GameClientModel* model = GameClientModel::Instance();
  // Asks only when the held player is marked as able to claim; without a model or a player it does
  // nothing.
  if (model == nullptr || !model->player() || !model->player()->playerCanClaimNewPlayerReward) return;
  Send("requestMessage", std::make_shared<model::RequestClaimNewPlayerReward>());
}
// Takes the match and prompt from the caller instead of the model, so the move stays tied to the
// prompt the caller acted on even if the model has moved on. A missing match id is reported to
// notSent as "ERR_NO_MATCH".
void NetworkController::_RequestMatchAction(const model::Text& matchID, const model::Text& promptID,
                                            std::int32_t moveIndex, const model::Text& promotion,
                                            GameSocket::ErrorHandler notSent) {
  if (!matchID) {
    platform::Log::Error("NetworkController - MOVE - no match is named; nothing sent");
    if (notSent) notSent("ERR_NO_MATCH");
    return;
  }
  Send("requestMessage", std::make_shared<model::RequestMatchAction>(matchID, promptID, "MOVE", moveIndex, promotion),
       std::move(notSent));
}

void NetworkController::StopResponseMatchAction() {
  platform::Log::Info("StopResponseMatchAction - stopped response match action update");
}
void NetworkController::ResumeResponseMatchAction() {
  platform::Log::Info("ResumeResponseMatchAction - resumed response match action update");
}

// ---------------------------------------------------------------- replies

void NetworkController::HandleResponseLogin(const model::Ref<model::ResponseLogin>& reply) {
  if (!reply) return;
  const std::string status = reply->responseStatus.value_or("");
  if (status != kSuccess) {
    platform::Log::Warning("Login failed : " + platform::OutsideText::Of(status) + ".");
    // A connection already authorised needs no new login, so a refused login request on it
    // schedules none. Otherwise repeated server faults wait 1000, 2000, 4000 ms and so on, up to
    // 60000.
    if (LoginRetry::IsRetryable(status) && !IsConnectedAndAuthorized()) {
      const auto delay = loginRetry_.Schedule(Now());
      platform::Log::Info("NetworkController - logging in again in " + std::to_string(delay.count()) + " ms");
    }
    // The account screen hears refusals as well as successes, since a binding is answered by a
    // login reply too.
    hooks_.account->AccountBindingOnResponseLogin(*reply);
    return;
  }
  _ResponseLogin(*reply);
}

void NetworkController::_ResponseLogin(const model::ResponseLogin& responseLogin) {
  GameClientModel* model = GameClientModel::Instance();
  if (model == nullptr) {
    platform::Log::Error("GAMECLIENTMODEL IS NULL");
    return;
  }
  if (platform::Status status = model->UpdateWithResponseLogin(responseLogin); !status) {
    // Nothing of the reply was applied: this connection stays unauthorised.
    platform::Log::Error("Login failed : " + status.name() + ". " + platform::OutsideText::Of(status.message()));
    return;
  }
  // Only once the player and the configuration stand.
  platform::Log::Info("Login Success");
  // From here IsConnectedAndAuthorized() holds for this socket, which also stops a scheduled retry
  // from logging in again.
  authorizedSocketID_ = connection_.socket() ? connection_.socket()->GetSocketID().value_or("") : std::string();
  // Stays set when the connection drops, so that _ResponseServerStatus knows to log in again on
  // the next one.
  wasLoggedIn_ = true;
  // Match replies may pass again, because the model now holds the match as the login reply gave
  // it.
  resynchronising_ = false;
  loginRetry_.Reset();
  const auto& player = model->player();
  platform::Log::Info("NetworkController - my PlayerID: " + platform::OutsideText::Of(player ? player->_id.value_or("") : std::string()));
  hooks_.lobby->MainScreenSetUserName(player ? player->playerBaseName : std::nullopt);
  hooks_.account->SettingScreenUpdateUI();
  hooks_.account->AccountBindingOnResponseLogin(responseLogin);
  // A running online match is resumed in the match scene, unless the match being
  // played there takes it; a local one plays on.
  const bool taken = hooks_.match->TakeLoginMatch(model->match());
  if (!taken && model->match() && !model->match()->isLocalMatch) LoadScene(kInnerGameScene);
  hooks_.lobby->TestControllerLoginComplete();
}

void NetworkController::HandleResponseMessage(const model::Ref<model::RequestMessage>& request,
                                              const model::Ref<model::ResponseMessage>& reply) {
  if (!reply) return;
  const std::string status = reply->responseStatus.value_or("");
  // Returns before routing, so no reply handler sees a maintenance answer, whatever its class.
  if (status == kMaintenance) {
    platform::Log::Warning("Server under maintenance.");
    hooks_.lobby->ServerUnderMaintenance();
    return;
  }
  // A failed reply is logged but still routed. Handlers get the success flag and the status and
  // must decide for themselves what a failure changes.
  if (status != kSuccess) {
    platform::Log::Warning("Request failed: " + (request ? request->_class.value_or("") : std::string()) +
                           ", Response status: " + platform::OutsideText::Of(status));
  }
  if (!router_.Route(reply, status == kSuccess)) {
    platform::Log::Warning("Response unknown message type : " + platform::OutsideText::Of(reply->_class.value_or("")));
  }
}

void NetworkController::RegisterReplies() {
  // These two callbacks hold the controller by pointer, so the router must not be used after the
  // controller is gone.
  router_.Register<model::ResponseUnauthorized>("connection",
                                                [this](const auto&, bool) { StartRoutine(LogUnauthorized()); });
  router_.Register<model::ResponseServerStatus>("connection",
                                                [this](const auto& reply, bool) { _ResponseServerStatus(*reply); });
  LobbyReplies::Register(router_, *this);
  AccountReplies::Register(router_, *this);
  StoreReplies::Register(router_, *this);
  FriendsReplies::Register(router_, *this);
  MatchReplies::Register(router_, *this);
}

void NetworkController::ResynchroniseThroughLogin() {
  // Raised before the login goes out, so match replies that arrive in between are already dropped.
  // Only a successful login lowers it; a refused one leaves it raised.
  resynchronising_ = true;
  LoginAgainWithSavedKeys();
}

void NetworkController::_ResponseServerStatus(const model::ResponseServerStatus& response) {
  platform::Log::Info("Config server status: " + platform::OutsideText::Of(response.responseConfigServerStatus
                                                                  ? model::LogView::Of(*response.responseConfigServerStatus)
                                                                  : std::string("null"),
                                                              platform::OutsideText::kRecordLimit));
  // The main screen logs in where it is loaded; elsewhere a client that was logged in
  // logs in again itself, so that a new connection is authorised wherever it is.
  if (!hooks_.lobby->MainScreenLogin() && wasLoggedIn_) LoginAgainWithSavedKeys();
  hooks_.lobby->TestControllerLogin();
}

void NetworkController::LoginAgainWithSavedKeys() {
  platform::Log::Info("NetworkController - logging in again with the saved keys");
  SavedLogin::Login(*this);
}

void NetworkController::_ResponseCheckLogin(const model::ResponseCheckLogin& responseCheckLogin) {
  model::Ref<model::Player> player;
  // The account hook receives null both when the reply has no player and when its data does not
  // decode; only the log tells the two apart.
  if (responseCheckLogin.responsePlayerData) {
    try {
      // Decoding throws on bad data. Catching it here keeps a malformed reply from unwinding
      // through the router.
      player = model::Player::FromData(responseCheckLogin.responsePlayerData);
    } catch (const std::exception&) {
      platform::Log::Error("NetworkController - _ResponseCheckLogin - the player does not decode");
      player = nullptr;
    }
  }
  hooks_.account->AccountBindingOnResponseCheckLogin(player);
}

void NetworkController::LoadScene(const std::string& name) {
  // The lobby layer may take over scene loads entirely; the runtime is then not asked. A load the
  // runtime refuses is only logged, and the caller is not told.
  if (hooks_.lobby->HandlesSceneLoads()) {
    hooks_.lobby->LoadScene(name);
    return;
  }
  if (platform::Status status = runtime().LoadScene(name); !status) {
    platform::Log::Error("NetworkController - cannot load scene " + name + ": " + status.name());
  }
}

platform::Routine NetworkController::LogUnauthorized() {
  platform::Log::Warning("NetworkController - _ResponseUnauthorized");
  // Makes this function a coroutine, as StartRoutine needs, although it has nothing to wait for.
  co_return;
}

}  // namespace net
