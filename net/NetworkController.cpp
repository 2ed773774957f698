/*
 * Keeps the game's socket to the server, logs in over it, and turns replies into model changes,
 * screen hooks and scene loads. Socket events pass through ClientLink, which queues them for the
 * main thread and drops those of a client already replaced. Replies are routed by class; match
 * replies wait in GameClientModel's queue, from which OnUpdate takes one at a time, when no match
 * animation is running. supervisor_ is told of connection events and calls back to rebuild the
 * client. Deployment, factory and clock are read in OnCreate, so they must be set before the
 * object is created.
 */
#include "net/NetworkController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <exception>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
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
#include "model/response/ResponsePlayerCurrencyExchanges.h"
#include "model/response/ResponseUnauthorized.h"
#include "net/GameClientModel.h"
#include "net/PendingErrorCallbacks.h"
#include "net/SavedLogin.h"
#include "net/ServerClockOffset.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"

namespace net {
namespace {

// An absent status is read as empty text or compared as an empty optional, so a reply without a
// status never counts as successful.
constexpr const char* kSuccess = "SUCCESS";
constexpr const char* kMaintenance = "ERR_SERVER_MAINTENANCE";

// Process-wide settings that outlive any controller. Hooks and clock may be left unset, as
// OnCreate puts defaults in their place; the factory has no default, and without it no client is
// built.
struct Wiring {
  NetworkController::Deployment deployment;
  GameSocketFactory factory;
  std::shared_ptr<NetworkHooks> hooks;
  std::function<NetworkController::Clock::time_point()> now;
};

// A function-local static is built on first use, so the setters work even when called while other
// static objects are being initialised.
Wiring& Wires() {
  static Wiring wiring;
  return wiring;
}

// gSingleCopy is claimed first, in OnCreate, and decides which copy may start and update.
// gInstance is set in Initialize, again at each rebuild, and is what Instance() hands out.
platform::Ref<NetworkController> gInstance;
platform::Ref<NetworkController> gSingleCopy;

// Works byte by byte: "guest" becomes "GUEST". The unsigned char parameter is needed because
// std::toupper is undefined for negative values.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string InstallerName() {
  if (platform::DeviceServices* device = platform::DeviceServices::Current()) {
    // An empty name is treated like a missing one.
    if (const auto& name = device->deviceInfo().InstallerName(); name && !name->empty()) return *name;
  }
  return "Unknown";
}

// Platform word -> (user id, access token) as the server expects them.
std::pair<std::string, std::string> LoginCredentials(const std::string& platform, const std::string& userID,
                                                     const std::string& token, bool unknownIsEmpty) {
  // For a guest the userID argument is ignored: a token "abc" gives the user id "abc" and the
  // SHA-1 of "abc" as access token. The platform word is compared in lower case, so callers apply
  // Upper only to what they send.
  if (platform == "guest") return {token, model::CodecUtil::Sha1(token)};
  if (platform == "username") return {userID, model::CodecUtil::Sha1(token)};
  // unknownIsEmpty matters only for words not named here: "other" gives (userID, token) when it is
  // false and two empty strings when it is true.
  if (!unknownIsEmpty || platform == "fb" || platform == "apple") return {userID, token};
  return {"", ""};
}

// The device's wall clock read as if it were UTC: the instant whose UTC reading is
// the local time of day.
model::DateTime LocalClockAsUtc() {
  // With a clock two hours ahead of UTC, tm_gmtoff is 7200, so 12:00 UTC gives an instant that
  // reads 14:00 in UTC. The offset comes from localtime_r for this very moment, so daylight saving
  // is included.
  const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return now + std::chrono::seconds(local.tm_gmtoff);
}

template <class T>
std::shared_ptr<T> As(const model::Ref<model::ResponseMessage>& reply) {
  // Gives null both for a null reply and for one of another class, so callers can chain these
  // tests without checking the reply first.
  return std::dynamic_pointer_cast<T>(reply);
}

// Clears the match-animation flag however the routine ends: finished, stopped or thrown.
struct AnimationFlag {
  explicit AnimationFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~AnimationFlag() { flag_ = false; }
  // A copy would clear the flag when it died, while the routine that set it was still playing.
  AnimationFlag(const AnimationFlag&) = delete;
  AnimationFlag& operator=(const AnimationFlag&) = delete;
  bool& flag_;
};

}  // namespace

// The listener of one client: queues every connection event and reply for the main
// thread, tagged with the client it came from, so that steps of a client already
// thrown away are dropped.
class NetworkController::ClientLink : public GameSocket::Listener {
 public:
  // Takes its own share of the main queue, so that posting an event needs nothing from the
  // controller, which may be gone by then.
  ClientLink(NetworkController& owner, std::uint64_t generation)
      : owner_(&owner), generation_(generation), queue_(owner.runtime().primaryQueueShared()) {}

  void OnConnected() override {
    // Each step gets the controller as an argument and captures neither this link nor the
    // controller: by the time the step runs, the link may have been destroyed with its client.
    Post([](NetworkController& c) { c.OnConnected(); });
  }
  void OnDisconnected(const std::string& reason, bool isServerDisconnected) override {
    // The reason is captured by value, since the caller's string need not live until the step
    // runs.
    Post([reason, isServerDisconnected](NetworkController& c) { c.OnDisconnected(reason, isServerDisconnected); });
  }
  void OnConnectError() override {
    Post([](NetworkController& c) { c.OnConnectError(); });
  }
  void OnReconnectAttempt(std::int32_t attempt) override {
    Post([attempt](NetworkController& c) { c.OnReconnectAttempt(attempt); });
  }
  void OnReconnected() override {
    Post([](NetworkController& c) { c.OnReconnected(); });
  }
  // Called by the sending thread (the main thread) right after a send.
  void OnRequestLogin(const model::RequestLogin& request) override {
    // Not queued, unlike the connection events and replies: the controller's debug switch is read
    // directly, which relies on the send being made on the main thread.
    NetworkController* c = owner_.get();
    if (c == nullptr || !c->ShowNetworkControllerDebugLog) return;
    // A guest's user id is its device identifier, which is also its secret.
    if (Upper(request.requestLoginPlatform.value_or("")) == "GUEST") return;
    platform::Log::Debug("Request Login - ID: " + request.requestLoginUserID.value_or(""));
  }
  void OnRequestMessage(const model::RequestMessage& request) override {
    NetworkController* c = owner_.get();
    if (c == nullptr || !c->ShowNetworkControllerDebugLog) return;
    platform::Log::Debug("Request - " + request._class.value_or(""));
  }
  void OnResponseLogin(const model::Ref<model::RequestMessage>&,
                       const model::Ref<model::ResponseLogin>& response) override {
    Post([response](NetworkController& c) { c.HandleResponseLogin(response); });
  }
  void OnResponseMessage(const model::Ref<model::RequestMessage>& request,
                         const model::Ref<model::ResponseMessage>& response) override {
    // The captured references keep request and reply alive until the main thread gets to them.
    Post([request, response](NetworkController& c) { c.HandleResponseMessage(request, response); });
  }

 private:
  template <class Step>
  void Post(Step step) {
    queue_->Post([owner = owner_, generation = generation_, step = std::move(step)] {
      // Checked when the step runs, not when it is posted. If a client is tagged 1, destroying it
      // moves the controller's count to 2 and the next client is tagged 3, so a step still waiting
      // with tag 1 is dropped.
      NetworkController* c = owner.get();
      if (c == nullptr || c->clientGeneration_ != generation) return;
      step(*c);
    });
  }

  platform::Ref<NetworkController> owner_;
  std::uint64_t generation_;
  std::shared_ptr<platform::DispatchQueue> queue_;
};

// ---------------------------------------------------------------- wiring

void NetworkController::SetDeployment(Deployment deployment) { Wires().deployment = std::move(deployment); }
// A live controller keeps the factory it copied in OnCreate; a new one reaches only controllers
// created afterwards.
void NetworkController::SetSocketFactory(GameSocketFactory factory) { Wires().factory = std::move(factory); }
void NetworkController::SetHooks(std::shared_ptr<NetworkHooks> hooks) {
  Wires().hooks = std::move(hooks);
  // Unlike the other settings, hooks also reach the live controller. Null is replaced by a plain
  // NetworkHooks, so hooks_ is never null once OnCreate has run and the code below calls it
  // unchecked.
  if (NetworkController* live = Instance()) live->hooks_ = Wires().hooks ? Wires().hooks : std::make_shared<NetworkHooks>();
}
void NetworkController::SetClock(std::function<Clock::time_point()> now) { Wires().now = std::move(now); }

// Null until the first copy has run Initialize, and again after that copy is destroyed.
NetworkController* NetworkController::Instance() { return gInstance.get(); }

NetworkController::NetworkController()
    : pendingErrors_(std::make_shared<PendingErrorCallbacks>()),
      supervisor_([this] { return Now(); }, {[this] { StopAllCoroutines(); }, [this] { RebuildClient(); }}) {}
// Defined here, where ClientLink is a complete type; a unique_ptr cannot delete a type that is
// only declared.
NetworkController::~NetworkController() = default;

// ---------------------------------------------------------------- hooks

void NetworkController::OnCreate() {
  // The copy that came first stays. The newcomer returns before it claims a reference or builds a
  // client, and the same test in OnStart and OnUpdate keeps it idle.
  if (NetworkController* single = gSingleCopy.get(); single != nullptr && single != this) {
    runtime().Destroy(gameObject());
    return;
  }
  gSingleCopy = this;
  const Wiring& wires = Wires();
  // The deployment applies only when the object brings neither URL. With just one of them set, all
  // three fields keep the object's own values, connectProduction included.
  if (prodConnectUrl.empty() && devConnectUrl.empty()) {
    connectProduction = wires.deployment.connectProduction;
    prodConnectUrl = wires.deployment.prodConnectUrl;
    devConnectUrl = wires.deployment.devConnectUrl;
  }
  factory_ = wires.factory;
  hooks_ = wires.hooks ? wires.hooks : std::make_shared<NetworkHooks>();
  now_ = wires.now ? wires.now : [] { return Clock::now(); };
  platform::Log::Info("NetworkController - awake");
  // Must come after the factory and hooks are in place, because it builds the socket client at
  // once.
  Initialize();
}

void NetworkController::OnStart() {
  if (gSingleCopy.get() != this) return;
  // The client exists since OnCreate with its listener attached; only the connecting is put off.
  Invoke([this] { Connect(); }, 1.0f);
}

void NetworkController::OnUpdate() {
  if (gSingleCopy.get() != this) return;
  if (GameClientModel* model = GameClientModel::Instance()) {
    // Set again on every frame, so a model that appears later or is replaced gets it too. The
    // callback looks the controller up through Instance() when it is called and so never holds a
    // stale pointer.
    model->SetCurrencyExchangeRequest([] {
      if (NetworkController* c = Instance()) c->_RequestPlayerCurrencyExchanges();
    });
  }
  NetworkCheck();
  // One-shot switch: cleared before the rebuild so that it fires once. The false leaves running
  // routines alone.
  if (testDisconnect) {
    testDisconnect = false;
    ReinitializeSocketIOClientAndReconnect(false);
  }
  UpdateResponseMatchActionCheck();
}

void NetworkController::OnDestroy() {
  // Comes before the references are cleared, so error callbacks fired from here can still find the
  // controller through Instance(). For a duplicate copy it does nothing, as that copy has no
  // client.
  DestroySocketIOClient();
  // Only the copy that holds a reference clears it; a duplicate being destroyed leaves the live
  // controller registered.
  if (gInstance.get() == this) gInstance.reset();
  if (gSingleCopy.get() == this) gSingleCopy.reset();
}

// ---------------------------------------------------------------- connection

void NetworkController::Initialize() {
  // Runs again at every rebuild, not only at creation, so whatever is added here must stand being
  // repeated.
  gInstance = this;
  runtime().KeepAcrossLoads(gameObject());
  InitializeSocketIOClient();
  loginAfterResponseServerStatus_ = true;
  platform::Log::Info("NetworkController - Initialize complete.");
}

void NetworkController::InitializeSocketIOClient() {
  const std::string& url = connectProduction ? prodConnectUrl : devConnectUrl;
  // With no URL, no factory or a factory that returns null, socketIOClient_ stays null. Connect
  // then does nothing, and the next call that needs a client asks for a rebuild.
  if (url.empty()) {
    platform::Log::Error("Unable to initialize socketio client. Please check connectUrl and server environment!");
    return;
  }
  if (!factory_) {
    platform::Log::Error("Unable to initialize socketio client: no socket client is available");
    return;
  }
  platform::Log::Info("Initialize socket IO - url: " + url);
  socketIOClient_ = factory_(url);
  if (!socketIOClient_) return;
  // Raised before the link is made, so the link carries the new number and its steps pass the
  // check in Post.
  ++clientGeneration_;
  link_ = std::make_unique<ClientLink>(*this, clientGeneration_);
  // The socket gets a bare pointer while link_ keeps ownership. It is added before Connect, so the
  // first connection event is not missed.
  socketIOClient_->AddListener(link_.get());
}

void NetworkController::Connect() {
  // This is a delayed call: the client may never have been built, or may have been destroyed since
  // the call was scheduled.
  if (!socketIOClient_) return;
  socketIOClient_->Connect([](const std::string& errMsg) { platform::Log::Error("ConnectErrorHandler errMsg: " + errMsg); });
}

void NetworkController::DestroySocketIOClient() {
  if (!socketIOClient_) return;
  platform::Log::Info("Destroy GameSocketIOClient socketID: " + platform::OutsideText::Of(socketIOClient_->GetSocketID().value_or("")));
  // The socket is destroyed before link_, because it still holds a pointer to that listener.
  socketIOClient_->Destroy();
  socketIOClient_.reset();
  link_.reset();
  ++clientGeneration_;  // steps still queued from the old client are dropped
  // No answer can arrive for requests sent through the old client, so their error callbacks are
  // told now.
  FailDroppedRequests();
}

GameSocket* NetworkController::_GetSocketIOClient() {
  if (!socketIOClient_) {
    platform::Log::Warning("NetworkController - _GetSocketIOClient - socketIOClient is null");
    // A missing client sets off a rebuild that also stops running routines. The result can still
    // be null, so callers check it; a client just rebuilt is not connected yet, because
    // RebuildClient puts Connect off.
    ReinitializeSocketIOClientAndReconnect(true);
  }
  return socketIOClient_.get();
}

bool NetworkController::IsConnectedAndAuthorized() const {
  // Authorisation belongs to one socket id. After a login under id "a1", a reconnect that brings
  // id "b2" makes this false until the next login succeeds. An empty stored id never matches,
  // which covers a login recorded when the socket had no id.
  if (!socketIOClient_ || !socketIOClient_->IsConnected()) return false;
  const auto id = socketIOClient_->GetSocketID();
  return id && !authorizedSocketID_.empty() && *id == authorizedSocketID_;
}

void NetworkController::ResetForceReinitializeAttempts() { supervisor_.ResetForceReinitializeAttempts(); }

void NetworkController::ResetNetworkObserverDates() { supervisor_.ResetNetworkObserverDates(); }

void NetworkController::StopAllCoroutines() {
  StopAllRoutines();
  // A stopped match-action routine cannot clear the flag itself.
  matchAnimationOngoing_ = false;
}

model::DateTime NetworkController::GetServerTime() const {
  // Without a client the difference passed on is zero.
  return ServerClockOffset::ServerTime(socketIOClient_ ? socketIOClient_->serverTimeDifferenceInMilliseconds() : 0.0);
}

// The fallback covers calls made before OnCreate has set now_.
NetworkController::Clock::time_point NetworkController::Now() const { return now_ ? now_() : Clock::now(); }

void NetworkController::NetworkCheck() { supervisor_.Check(); }

bool NetworkController::ReinitializeSocketIOClientAndReconnect(bool stopAllCoroutines) {
  // The supervisor does the work through the two callbacks given in the constructor,
  // StopAllCoroutines and RebuildClient. Call this rather than RebuildClient, so that the
  // supervisor knows of every rebuild.
  return supervisor_.Reinitialize(stopAllCoroutines);
}

void NetworkController::RebuildClient() {
  // The old client goes first, which also invalidates its queued steps; Initialize then builds the
  // new one. wasLoggedIn_ is left as it is, so once the new connection has its server status the
  // controller can log in again by itself.
  DestroySocketIOClient();
  Initialize();
  Invoke([this] { Connect(); }, 1.0f);
}

void NetworkController::FailDroppedRequests() {
  // Only requests sent with both an error callback and a request id are on this list; others that
  // are dropped leave no trace here.
  for (auto& handler : pendingErrors_->TakeAll()) {
    if (handler) handler("ERR_NETWORK_ERROR");
  }
}

// ---------------------------------------------------------------- listener steps

void NetworkController::OnConnected() {
  platform::Log::Info("SocketIO Connected. Requesting server status. (auto login)");
  // No login is sent from here. The status request comes first, and its reply leads to the login
  // in _ResponseServerStatus.
  supervisor_.OnConnected();
  _RequestServerStatus(true);
}

void NetworkController::OnDisconnected(const std::string& reason, bool isServerDisconnected) {
  platform::Log::Info("SocketIO Disconnected: " + reason + " [" + (isServerDisconnected ? "True" : "False") + "]");
  // A disconnect ordered by the server is kept from the supervisor; only other losses of
  // connection are passed on to it.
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
  // Old requests are cleared before the new status request is sent; the other way round, the new
  // request would be thrown out with them. FailDroppedRequests then tells the callbacks of the
  // dropped ones.
  if (socketIOClient_) socketIOClient_->RemoveAllPendingRequests();
  FailDroppedRequests();
  supervisor_.OnConnected();
  platform::Log::Info("Requesting server status. (auto login)");
  _RequestServerStatus(true);
}

// ---------------------------------------------------------------- sending

bool NetworkController::Send(const std::string& event, const model::Ref<model::RequestMessage>& request,
                             GameSocket::ErrorHandler errorHandler) {
  // May set off a rebuild when there is no client. If there is still none, the caller hears
  // "UNINITIALIZED" and nothing has been registered.
  GameSocket* client = _GetSocketIOClient();
  if (client == nullptr) {
    if (errorHandler) errorHandler("UNINITIALIZED");
    return false;
  }
  GameSocket::ResponseHandler onReply;
  GameSocket::ErrorHandler onError;
  bool registered = false;
  // Empty for a null request or one without an id; such a request cannot be tracked, so its error
  // callback is used only if the send itself fails.
  const std::string id = request && request->requestID ? *request->requestID : std::string();
  // Registered before the send, because the client may report an error while still inside
  // SendAndReport.
  if (errorHandler && !id.empty()) {
    // A duplicate id keeps the callback of the request already in flight.
    registered = pendingErrors_->Register(id, errorHandler);
    if (registered) {
      // Both callbacks hold the shared list and a copy of the id, not the controller, so they can
      // run after it is gone. A reply just removes the entry, so that a later disconnect does not
      // report an answered request as failed.
      onReply = [pending = pendingErrors_, id](const model::Ref<model::ResponseMessage>&) { pending->Take(id); };
      onError = [pending = pendingErrors_, id](const std::string& status) {
        // Taking the entry out before calling it is what keeps a callback from being told twice: a
        // reply, an error, a refused send and a dropped connection all compete for the same entry.
        if (auto handler = pending->Take(id); handler && *handler) (*handler)(status);
      };
    }
  }
  const bool sent = client->SendAndReport(event, request, onReply, onError, kRequestTimeoutMillis);
  if (!sent && errorHandler) {
    // Whatever the client already reported took the entry; otherwise say it now.
    if (!registered) {
      errorHandler("ERR_NETWORK_ERROR");
    } else if (auto handler = pendingErrors_->Take(id); handler && *handler) {
      (*handler)("ERR_NETWORK_ERROR");
    }
  }
  return sent;
}

void NetworkController::SendThroughRequestMessage(const model::Ref<model::RequestMessage>& request,
                                                  const char* errorLine) {
  // Copied into a string the callback owns, since the error may come long after this call has
  // returned.
  std::string line = errorLine;
  Send("requestMessage", request, [line](const std::string&) { platform::Log::Error(line); });
}

void NetworkController::_RequestServerStatus(bool loginAfterResponse) {
  loginAfterResponseServerStatus_ = loginAfterResponseServerStatus_ || loginAfterResponse;
  // Sent without callbacks: the answer comes through the listener and Route, which hands it to
  // _ResponseServerStatus.
  if (GameSocket* client = _GetSocketIOClient()) client->RequestServerStatus({}, {}, kRequestTimeoutMillis);
}

void NetworkController::_RequestLogin(const std::string& loginPlatform, const std::string& loginUserID,
                                      const std::string& loginAccessToken, const std::string& devicePlatform,
                                      const std::string& deviceID) {
  // With no token there is nothing to log in with, and the call ends without sending.
  if (loginAccessToken.empty()) return;
  auto [userID, token] = LoginCredentials(loginPlatform, loginUserID, loginAccessToken, false);
  // Only the outgoing word is upper-cased. "guest" with token "abc" leaves as "GUEST", user id
  // "abc" and the SHA-1 of "abc", whatever loginUserID says.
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
  // The true makes an unknown platform send empty credentials, where an ordinary login would pass
  // them on unchanged.
  auto [bindUserID, accessToken] = LoginCredentials(platform, userId, token, true);
  platform::DeviceServices* device = platform::DeviceServices::Current();
  const std::string version = device ? device->deviceInfo().ApplicationVersion() : std::string();
  model::RequestLoginData loginData(LocalClockAsUtc(), version, "en", email);
  // Without device services the platform and device id are absent from the request, while the
  // version is empty text.
  model::Text devicePlatform = device ? model::Text(device->deviceInfo().PlatformName()) : std::nullopt;
  model::Text deviceID = device ? model::Text(device->deviceInfo().UniqueIdentifier()) : std::nullopt;
  Send("requestLogin", std::make_shared<model::RequestBindLogin>(
                           Upper(existingPlatform), existingUserId, unbindPreviousPlayer, Upper(platform), bindUserID,
                           accessToken, devicePlatform, deviceID, InstallerName(), loginData.ToData()));
}

void NetworkController::_RequestCheckLogin(const model::Text& platform, const std::string& userId,
                                           const std::string& token) {
  // An absent platform sends nothing. Otherwise the credentials are made exactly as for a login,
  // so the server can compare like with like.
  if (!platform) return;
  auto [checkUserID, checkToken] = LoginCredentials(*platform, userId, token, false);
  GameSocket* client = _GetSocketIOClient();
  if (client == nullptr) return;
  // Not told to the listeners.
  client->SendRequest("requestLogin", std::make_shared<model::RequestCheckLogin>(Upper(*platform), checkUserID, checkToken),
                      {}, {}, kRequestTimeoutMillis);
}

void NetworkController::_RequestSetName(const std::string& name) {
  // Send gets no error callback here, nor in the other two-argument calls below, and its result is
  // not used. Callers learn the outcome only from the reply's handler.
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
  // The request takes a list of friends; here it always holds exactly one.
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
  // Copies the reference, so the match stays alive for this call even if the model lets go of it.
  const model::Ref<model::Match> match = model ? model->match() : nullptr;
  if (!match) {
    platform::Log::Error(std::string("NetworkController - ") + action + " - no match is held; nothing sent");
    return;
  }
  // Ties the action to the prompt it answers; absent when the match holds no prompt. The model is
  // not changed here: the move takes effect when the server's reply goes through the match queue.
  const model::Text promptID = match->matchActionPrompt ? match->matchActionPrompt->promptID : std::nullopt;
  Send("requestMessage", std::make_shared<model::RequestMatchAction>(match->_id, promptID, action, moveIndex, promotion));
}

void NetworkController::_RequestMatchAction(std::int32_t moveIndex, const model::Text& promotion) {
  SendMatchAction("MOVE", moveIndex, promotion);
}
// Undo and resign carry no move, so the move index is -1 and there is no promotion.
void NetworkController::_RequestMatchActionUndo() { SendMatchAction("UNDO", -1, std::nullopt); }
void NetworkController::_RequestMatchActionResign() { SendMatchAction("RESIGN", -1, std::nullopt); }

void NetworkController::_RequestBotMatchEnd(const model::Ref<model::Match>& match, const std::string& matchResult) {
  // The match comes from the caller; unlike SendMatchAction, this does not look at the one the
  // model holds.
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
void NetworkController::_RequestExchangeCurrency(const std::string& exchangeID, const model::Text& iapReceipt) {
  Send("requestMessage", std::make_shared<model::RequestExchangeCurrency>(exchangeID, iapReceipt));
}
void NetworkController::_RequestClaimNewPlayerRewards() {
  GameClientModel* model = GameClientModel::Instance();
  // Sent only while the held player is marked as able to claim; without a model or a player
  // nothing goes out.
  if (model == nullptr || !model->player() || !model->player()->playerCanClaimNewPlayerReward) return;
  Send("requestMessage", std::make_shared<model::RequestClaimNewPlayerReward>());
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
    // A refused login changes neither the model nor the authorised socket id; only the
    // account-binding hook hears of it.
    hooks_->AccountBindingOnResponseLogin(*reply);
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
  // Comes before any login state changes: if the model refuses the reply, the socket id, the flags
  // and the screens all stay as they were.
  if (platform::Status status = model->UpdateWithResponseLogin(responseLogin); !status) {
    // Nothing of the reply was applied: this connection stays unauthorised.
    platform::Log::Error("Login failed : " + status.name() + ". " + platform::OutsideText::Of(status.message()));
    return;
  }
  // Only once the player and the configuration stand.
  platform::Log::Info("Login Success");
  // Ties the authorisation to the socket in use now; IsConnectedAndAuthorized compares against
  // this id.
  authorizedSocketID_ = socketIOClient_ ? socketIOClient_->GetSocketID().value_or("") : std::string();
  wasLoggedIn_ = true;
  // The login has brought the match as the server holds it, so QueueMatchReply may accept match
  // replies again.
  resynchronising_ = false;
  const auto& player = model->player();
  platform::Log::Info("NetworkController - my PlayerID: " + platform::OutsideText::Of(player ? player->_id.value_or("") : std::string()));
  // From here on the hooks run against the updated model, and an absent player gives an absent
  // name.
  hooks_->MainScreenSetUserName(player ? player->playerBaseName : std::nullopt);
  hooks_->SettingScreenUpdateUI();
  hooks_->AccountBindingOnResponseLogin(responseLogin);
  // A match held after the update means the player belongs in a game, so its scene is opened
  // straight from the login.
  if (model->match()) LoadScene(kInnerGameScene);
  hooks_->TestControllerLoginComplete();
}

void NetworkController::HandleResponseMessage(const model::Ref<model::RequestMessage>& request,
                                              const model::Ref<model::ResponseMessage>& reply) {
  if (!reply) return;
  const std::string status = reply->responseStatus.value_or("");
  // Maintenance ends the handling here: the reply's own handler does not see it, whatever its
  // class.
  if (status == kMaintenance) {
    platform::Log::Warning("Server under maintenance.");
    hooks_->ServerUnderMaintenance();
    return;
  }
  // A failed reply is logged and still routed, because several handlers need the status to show a
  // message or undo a step.
  if (status != kSuccess) {
    platform::Log::Warning("Request failed: " + (request ? request->_class.value_or("") : std::string()) +
                           ", Response status: " + platform::OutsideText::Of(status));
  }
  // False means only that no route exists for the class, not that the request failed.
  if (!Route(reply, status == kSuccess)) {
    platform::Log::Warning("Response unknown message type : " + platform::OutsideText::Of(reply->_class.value_or("")));
  }
}

bool NetworkController::Route(const model::Ref<model::ResponseMessage>& reply, bool ok) {
  using Handler = std::function<void(NetworkController&, const model::Ref<model::ResponseMessage>&, bool ok)>;
  using Table = std::unordered_map<std::type_index, Handler>;
  // Each route receives the reply as its own class.
  static const Table routes = [] {
    // Built once, on the first reply, and shared by every later controller. For that reason no
    // entry captures a controller; each gets it as an argument.
    Table table;
    auto add = [&table]<class T>(std::type_identity<T>, auto handle) {
      // The static cast is right because the lookup uses the exact dynamic type, so r really is a
      // T whenever this entry runs. Registering a class twice would keep the first handler, as
      // emplace does not overwrite.
      table.emplace(typeid(T), [handle](NetworkController& c, const model::Ref<model::ResponseMessage>& r, bool ok) {
        handle(c, std::static_pointer_cast<T>(r), ok);
      });
    };
    // Looks the model up at each call; a pointer stored in this static table could outlive the
    // model.
    auto clientModel = [] { return GameClientModel::Instance(); };
    add(std::type_identity<model::ResponseUnauthorized>{}, [](NetworkController& c, auto, bool) {
      c.StartRoutine(c.LogUnauthorized());
    });
    add(std::type_identity<model::ResponseServerStatus>{},
        [](NetworkController& c, auto r, bool) { c._ResponseServerStatus(*r); });
    add(std::type_identity<model::ResponsePlayerGameData>{},
        [](NetworkController& c, auto r, bool) { c._ResponsePlayerGameData(*r); });
    add(std::type_identity<model::ResponsePlayerCurrencyExchanges>{}, [clientModel](NetworkController&, auto r, bool ok) {
      // The one route that uses ok. The others read the status from the reply where they need it.
      if (ok && clientModel()) clientModel()->UpdateWithResponsePlayerCurrencyExchange(*r);
    });
    add(std::type_identity<model::ResponseExchangeCurrency>{},
        [](NetworkController& c, auto r, bool) { c._ResponseExchangeCurrency(r); });
    add(std::type_identity<model::ResponseSetName>{}, [](NetworkController& c, auto r, bool) { c._ResponseSetName(*r); });
    add(std::type_identity<model::ResponseGetRecentOpponents>{},
        [](NetworkController& c, auto r, bool) { c._ResponseGetRecentOpponents(*r); });
    add(std::type_identity<model::ResponseGetFriends>{},
        [](NetworkController& c, auto r, bool) { c._ResponseGetFriends(*r); });
    add(std::type_identity<model::ResponseSearchPlayers>{},
        [](NetworkController& c, auto r, bool) { c._ResponseSearchPlayers(*r); });
    add(std::type_identity<model::ResponseAddFriend>{},
        [](NetworkController& c, auto r, bool) { c._ResponseAddFriend(*r); });
    add(std::type_identity<model::ResponseJoinTable>{},
        [](NetworkController& c, auto r, bool) { c._ResponseJoinTable(*r); });
    add(std::type_identity<model::ResponseLeaveTable>{},
        [](NetworkController& c, auto r, bool) { c._ResponseLeaveTable(*r); });
    add(std::type_identity<model::ResponseFriendTableInvite>{},
        [](NetworkController& c, auto r, bool) { c._ResponseFriendTableInvite(*r); });
    add(std::type_identity<model::ResponseMatchEnd>{}, [](NetworkController& c, auto r, bool) {
      // Passes the reply's own match, so that an end meant for another match can be told apart and
      // dropped.
      c.QueueMatchReply(r, r->responseMatch, [r](GameClientModel& m) { return m.AddResponseMatchEndToQueue(r); });
    });
    add(std::type_identity<model::ResponseBotMatchEnd>{}, [](NetworkController& c, auto r, bool) {
      c.QueueMatchReply(r, r->responseMatch, [r](GameClientModel& m) { return m.AddResponseBotMatchEndToQueue(r); });
    });
    add(std::type_identity<model::ResponseMatchAction>{}, [](NetworkController& c, auto r, bool) {
      // Passes no match, so the comparison of match ids in QueueMatchReply does not apply to
      // single actions.
      c.QueueMatchReply(r, nullptr, [r](GameClientModel& m) { return m.AddResponseMatchActionToQueue(r); });
    });
    add(std::type_identity<model::ResponseMatchEndWatchAd>{},
        [](NetworkController& c, auto r, bool) { c._ResponseMatchEndWatchAd(*r); });
    add(std::type_identity<model::ResponseCheckLogin>{},
        [](NetworkController& c, auto r, bool) { c._ResponseCheckLogin(*r); });
    add(std::type_identity<model::ResponseClaimNewPlayerReward>{},
        [](NetworkController& c, auto r, bool) { c._ResponseClaimNewPlayerReward(*r); });
    return table;
  }();
  // typeid on the dereferenced reply gives its dynamic class, and only an exact match is found: a
  // subclass needs its own route. The reply must not be null, which HandleResponseMessage has
  // checked.
  const auto it = routes.find(typeid(*reply));
  if (it == routes.end()) return false;
  it->second(*this, reply, ok);
  return true;
}

void NetworkController::QueueMatchReply(const model::Ref<model::ResponseMessage>& reply,
                                        const model::Ref<model::Match>& replyMatch,
                                        const std::function<bool(GameClientModel&)>& enqueue) {
  GameClientModel* model = GameClientModel::Instance();
  if (model == nullptr) return;
  const std::string what = platform::OutsideText::Of(reply->_class.value_or(""));
  // After an overflow, match replies are dropped until a login succeeds, since that login brings
  // the whole match and older moves must not be applied on top of it.
  if (resynchronising_) {
    platform::Log::Warning("NetworkController - dropped " + what + " while resynchronising the match");
    return;
  }
  const model::Ref<model::Match>& held = model->match();
  if (!held) {
    platform::Log::Warning("NetworkController - dropped " + what + ": no match is held");
    return;
  }
  // Refused only when both ids are known and differ: with "m1" held, a reply for "m2" is dropped,
  // while one without an id goes through.
  if (replyMatch && replyMatch->_id && held->_id && *replyMatch->_id != *held->_id) {
    platform::Log::Warning("NetworkController - dropped " + what + " for match " +
                           platform::OutsideText::Of(*replyMatch->_id) + ", not the match held");
    return;
  }
  // False means that the queue is full; that is the one case which goes on to the resynchronising
  // below.
  if (enqueue(*model)) return;
  // Moves are never dropped silently: the queue goes, and the next login reply brings
  // the match as the server holds it.
  platform::Log::Error("NetworkController - more than " + std::to_string(GameClientModel::kMaxQueuedMatchReplies) +
                       " match replies waiting; resynchronising through a new login");
  model->ClearResponseMatchActions();
  // Set before the login is sent, so replies that arrive in the meantime are not queued.
  // _ResponseLogin clears it.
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
  if (!hooks_->MainScreenLogin() && wasLoggedIn_) LoginAgainWithSavedKeys();
  hooks_->TestControllerLogin();
}

void NetworkController::LoginAgainWithSavedKeys() {
  platform::Log::Info("NetworkController - logging in again with the saved keys");
  // Used both for a new connection away from the main screen and after a queue overflow.
  SavedLogin::Login(*this);
}

void NetworkController::_ResponseCheckLogin(const model::ResponseCheckLogin& responseCheckLogin) {
  model::Ref<model::Player> player;
  if (responseCheckLogin.responsePlayerData) {
    // A player that does not decode becomes null, the same as one that was not sent, and the hook
    // is called either way, so it must accept null.
    try {
      player = model::Player::FromData(responseCheckLogin.responsePlayerData);
    } catch (const std::exception&) {
      platform::Log::Error("NetworkController - _ResponseCheckLogin - the player does not decode");
      player = nullptr;
    }
  }
  hooks_->AccountBindingOnResponseCheckLogin(player);
}

void NetworkController::_ResponsePlayerGameData(const model::ResponsePlayerGameData& reply) {
  // Without success the player in the model stays untouched.
  if (reply.responseStatus != kSuccess) return;
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdatePlayer(reply.responsePlayer);
}

void NetworkController::_ResponseExchangeCurrency(const model::Ref<model::ResponseExchangeCurrency>& reply) {
  if (reply->responseStatus == kSuccess) {
    if (GameClientModel* model = GameClientModel::Instance()) model->UpdateWithResponseExchangeCurrency(reply);
  } else {
    // The hook gets the server's status text, or empty text when there is none.
    hooks_->PurchaseFailed(reply->responseStatus.value_or(""));
  }
}

void NetworkController::_ResponseSetName(const model::ResponseSetName& reply) {
  const std::string status = reply.responseStatus.value_or("");
  if (status == kSuccess) {
    if (GameClientModel* model = GameClientModel::Instance()) model->UpdatePlayer(reply.responsePlayer);
    return;
  }
  // Known codes are replaced by a sentence, another code is shown as it came, and an absent status
  // shows nothing.
  std::string text = status;
  if (status == "ERR_NAME_CONTAINS_PROFANITY") text = "Failed to set name as it contains vulgarities.";
  if (status == "ERR_NAME_NOT_ALPHANUMERIC") text = "Name can only contain alphanumeric characters.";
  if (!text.empty()) hooks_->ShowMessage(text);
}

void NetworkController::StartFriendsRefresh() {
  // The refresh is started only where a friends screen exists. The callers update the model first,
  // so the list is redrawn from new data.
  if (hooks_->HasFriendsListScreen()) StartRoutine(hooks_->RefreshFriendList());
}

void NetworkController::_ResponseGetRecentOpponents(const model::ResponseGetRecentOpponents& reply) {
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdateWithResponseGetRecentOpponents(reply);
  StartFriendsRefresh();
}

void NetworkController::_ResponseGetFriends(const model::ResponseGetFriends& reply) {
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdateWithResponseGetFriends(reply);
  StartFriendsRefresh();
}

void NetworkController::_ResponseSearchPlayers(const model::ResponseSearchPlayers& reply) {
  if (reply.responseStatus != kSuccess || !hooks_->HasFriendsListScreen()) return;
  // A successful reply without a list is shown as no results.
  hooks_->FriendsPopulateSearchPlayers(reply.responsePlayers ? *reply.responsePlayers
                                                             : std::vector<model::Ref<model::OtherPlayer>>{});
}

void NetworkController::_ResponseAddFriend(const model::ResponseAddFriend& reply) {
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdateWithResponseAddFriend(reply);
  StartFriendsRefresh();
}

void NetworkController::_ResponseJoinTable(const model::ResponseJoinTable& reply) {
  GameClientModel* model = GameClientModel::Instance();
  if (model == nullptr) return;
  // Done first, because the invite below needs the id of the table that this update puts in the
  // model.
  model->UpdateWithResponseJoinTable(reply);
  const bool ok = reply.responseStatus == kSuccess;
  // A friend chosen before the table existed is invited now: the invite needs a table id, and this
  // is where it becomes known.
  if (ok && model->cachedInviteFriendID() && model->table()) {
    const std::string tableID = model->table()->_id.value_or("");
    const std::string friendID = *model->cachedInviteFriendID();
    platform::Log::Debug("DEBUG - _ResponseJoinTable - GameClientModel.Instance.table._id: " + platform::OutsideText::Of(tableID));
    platform::Log::Debug("DEBUG - _ResponseJoinTable - GameClientModel.Instance.cachedInviteFriendID: " +
                         platform::OutsideText::Of(friendID));
    _RequestFriendTableInvite(tableID, friendID);
  }
  // A reply that carries a match starts it, even if it names a table too; the table is shown only
  // when no match came and the join succeeded.
  if (reply.responseMatch) {
    StartRoutine(hooks_->StartMatch(reply.responseMatch));
  } else if (reply.responseTable && ok) {
    StartRoutine(hooks_->JoinTable());
  }
}

void NetworkController::_ResponseLeaveTable(const model::ResponseLeaveTable& reply) {
  if (reply.responseStatus != kSuccess) return;
  // The match data is cleared before the scene changes, so the next scene does not find the match
  // just left.
  if (GameClientModel* model = GameClientModel::Instance()) model->ClearCachedMatchData();
  LoadScene(kAllScreensScene);
}

void NetworkController::_ResponseFriendTableInvite(const model::ResponseFriendTableInvite& reply) {
  if (reply.responseStatus != kSuccess) {
    GameClientModel* model = GameClientModel::Instance();
    // If the invite failed, the table held is given up, provided its id is known.
    if (model && model->table() && model->table()->_id) _RequestLeaveTable(*model->table()->_id);
    return;
  }
  // The same class carries two messages: with a list of invited friends it confirms our own
  // invite, and without one it is an invitation from a friend, passed to the hook below.
  if (reply.responseSuccessfulInvites && !reply.responseSuccessfulInvites->empty()) {
    nlohmann::json ids = nlohmann::json::array();
    // A missing id becomes a JSON null, so the logged array keeps its length.
    for (const auto& id : *reply.responseSuccessfulInvites) ids.push_back(id ? nlohmann::json(*id) : nlohmann::json());
    platform::Log::Debug("DEBUG - _ResponseFriendTableInvite - Successfully invited friends: " +
                         platform::OutsideText::Of(ids.dump(), platform::OutsideText::kRecordLimit));
    return;
  }
  platform::Log::Debug("DEBUG - _ResponseFriendTableInvite - Invitation received from " +
                       platform::OutsideText::Of(reply.responseFriend ? reply.responseFriend->_id.value_or("") : std::string()));
  hooks_->FriendInviteReceived(reply.responseFriend, reply.responseLobbyID, reply.responseTableID);
}

void NetworkController::_ResponseMatchEndWatchAd(const model::ResponseMatchEndWatchAd& reply) {
  // The model is updated before the hook runs, so the reward screen can read the new player.
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdatePlayer(reply.responsePlayer);
  hooks_->GameEndWatchAdReward(reply);
}

void NetworkController::_ResponseClaimNewPlayerReward(const model::ResponseClaimNewPlayerReward& reply) {
  if (GameClientModel* model = GameClientModel::Instance()) model->UpdatePlayer(reply.responsePlayer);
  hooks_->DailyLoginClaimed();
}

void NetworkController::LoadScene(const std::string& name) {
  // Hooks that handle scenes take over entirely; the runtime is then not asked to load anything.
  if (hooks_->HandlesSceneLoads()) {
    hooks_->LoadScene(name);
    return;
  }
  if (platform::Status status = runtime().LoadScene(name); !status) {
    platform::Log::Error("NetworkController - cannot load scene " + name + ": " + status.name());
  }
}

// ---------------------------------------------------------------- the match-reply pump

void NetworkController::UpdateResponseMatchActionCheck() {
  GameClientModel* model = GameClientModel::Instance();
  if (model == nullptr) {
    platform::Log::Error("GAMECLIENTMODEL IS NULL");
    return;
  }
  // At most one reply is taken per frame, and none while a routine holds the flag, so moves play
  // in the order they arrived.
  if (!model->match() || matchAnimationOngoing_ || model->GetResponseMatchActionsCount() == 0) return;
  const model::Ref<model::ResponseMessage> reply = model->GetAndRemoveFirstResponseMatchAction();
  if (reply && reply->responseStatus != kSuccess) {
    // Applied, a refusal would wipe the board and the prompt, and the turn would be lost.
    StartRoutine(UpdateFailedMatchReply(reply));
  } else if (auto end = As<model::ResponseMatchEnd>(reply)) {
    // The model takes the new state before the routine starts, here and in the two branches below,
    // so the hooks animate against a model that is already up to date.
    model->UpdateWithResponseMatchEnd(*end);
    StartRoutine(UpdateResponseMatchEnd(end));
  } else if (auto action = As<model::ResponseMatchAction>(reply)) {
    model->UpdateWithResponseMatchAction(action);
    StartRoutine(UpdateResponseMatchAction(action));
  } else if (auto botEnd = As<model::ResponseBotMatchEnd>(reply)) {
    model->UpdateWithResponseBotMatchEnd(*botEnd);
    StartRoutine(UpdateResponseBotMatchEnd(botEnd));
  } else if (reply) {
    platform::Log::Warning("Response is : " + platform::OutsideText::Of(model::LogView::Of(*reply), platform::OutsideText::kRecordLimit));
  }
}

// Each of the three routines holds the flag for its whole run, so the next reply waits
// until the move, its prompt and any end screen have played.
platform::Routine NetworkController::PlayAction(model::Ref<model::ResponseMatchAction> action) {
  GameClientModel* model = GameClientModel::Instance();
  // Without a model the seat is -1, so a move from a real seat is played as the opponent's.
  const std::int32_t mySeat = model ? model->GetMyServerSeat() : -1;
  if (action->responseActionPlayerSeat == mySeat) {
    co_await hooks_->SelfMove(action);
  } else {
    co_await hooks_->OpponentMove(action);
  }
  // Awaited after the move, so the prompt appears once the move has finished playing. This routine
  // does not set the flag itself; its callers hold it throughout.
  if (action->responseMatchActionPrompt) co_await hooks_->PromptMove(action->responseMatchActionPrompt);
}

platform::Routine NetworkController::UpdateResponseMatchAction(model::Ref<model::ResponseMatchAction> matchAction) {
  // The reply is taken by value, so the suspended routine keeps it alive across frames after the
  // pump has let go of it.
  AnimationFlag flag(matchAnimationOngoing_);
  co_await PlayAction(std::move(matchAction));
}

platform::Routine NetworkController::UpdateResponseMatchEnd(model::Ref<model::ResponseMatchEnd> matchEnd) {
  AnimationFlag flag(matchAnimationOngoing_);
  // The last move, if the reply has one, is played to its end before the end screen.
  if (matchEnd->responseMatchAction) co_await PlayAction(matchEnd->responseMatchAction);
  co_await hooks_->EndMatch(matchEnd);
}

platform::Routine NetworkController::UpdateResponseBotMatchEnd(model::Ref<model::ResponseBotMatchEnd> botMatchEnd) {
  AnimationFlag flag(matchAnimationOngoing_);
  co_await hooks_->BotEndMatch(botMatchEnd);
}

platform::Routine NetworkController::UpdateFailedMatchReply(model::Ref<model::ResponseMessage> reply) {
  // Holds the flag as well, so no later reply is applied while the refusal is being shown. The
  // model is left as it was.
  AnimationFlag flag(matchAnimationOngoing_);
  co_await hooks_->MatchReplyFailed(reply);
}

platform::Routine NetworkController::LogUnauthorized() {
  platform::Log::Warning("NetworkController - _ResponseUnauthorized");
  // Makes this a routine, as StartRoutine needs, although there is nothing to wait for.
  co_return;
}

}  // namespace net
