/*
 * Wraps a GameSocketIOClient as a GameSocket: calls go straight down to the client, and events
 * come back up because the wrapper registers itself as the client's listener and repeats them to
 * its own list. That list has no lock and is walked on whichever thread the client calls from, so
 * it must be complete before Connect.
 */
#include "net/GameSocketIOLink.h"

namespace net {

GameSocketIOLink::GameSocketIOLink(const std::string& url, platform::SocketIOOptions options)
    : client_(std::make_unique<GameSocketIOClient>(url, std::move(options))) {
  client_->AddListener(this);
}

// Takes this object off the client's listener list and closes the connection before the members
// are destroyed.
GameSocketIOLink::~GameSocketIOLink() { client_->Destroy(); }

GameSocketFactory GameSocketIOLink::Factory(platform::SocketIOOptions options) {
  return [options](const std::string& url) -> std::unique_ptr<GameSocket> {
    return std::make_unique<GameSocketIOLink>(url, options);
  };
}

// The pointers are not owned, and each listener must outlive its use here. One added twice is
// called twice.
void GameSocketIOLink::AddListener(GameSocket::Listener* listener) { listeners_.push_back(listener); }

void GameSocketIOLink::Connect(std::function<void(const std::string&)> connectErrorHandler) {
  client_->Connect(connectErrorHandler);
}

// The client goes first, so no new round of calls begins over the list being cleared. This object
// joins the client's list only in its constructor, so events of a later Connect would not reach
// it.
void GameSocketIOLink::Destroy() {
  client_->Destroy();
  listeners_.clear();
}

std::optional<std::string> GameSocketIOLink::GetSocketID() const { return client_->GetSocketID(); }
bool GameSocketIOLink::IsConnected() const { return client_->IsConnected(); }
void GameSocketIOLink::RemoveAllPendingRequests() { client_->RemoveAllPendingRequests(); }
double GameSocketIOLink::ServerTimeDifferenceInMilliseconds() const {
  return client_->serverTimeDifferenceInMilliseconds();
}

bool GameSocketIOLink::SendRequest(const std::string& requestName, const model::Ref<model::RequestMessage>& request,
                                   ResponseHandler handler, ErrorHandler errorHandler, std::int64_t timeoutMillis) {
  return client_->SendRequest(requestName, request, handler, errorHandler, timeoutMillis);
}

void GameSocketIOLink::RequestServerStatus(ResponseHandler handler, ErrorHandler errorHandler,
                                           std::int64_t timeoutMillis) {
  client_->RequestServerStatus(handler, errorHandler, timeoutMillis);
}

void GameSocketIOLink::RequestMessage(const model::Ref<model::RequestMessage>& request, ResponseHandler handler,
                                      ErrorHandler errorHandler, std::int64_t timeoutMillis) {
  client_->RequestMessage(request, handler, errorHandler, timeoutMillis);
}

// The client guards this call as a whole, not each listener in the loop: if one throws, those
// after it miss the event. The other forwarding loops behave the same way.
void GameSocketIOLink::OnConnected() {
  for (auto* l : listeners_) l->OnConnected();
}
void GameSocketIOLink::OnDisconnected(const std::string& reason, bool isServerDisconnected) {
  for (auto* l : listeners_) l->OnDisconnected(reason, isServerDisconnected);
}
void GameSocketIOLink::OnConnectError() {
  for (auto* l : listeners_) l->OnConnectError();
}
void GameSocketIOLink::OnReconnectAttempt(std::int32_t attempt) {
  for (auto* l : listeners_) l->OnReconnectAttempt(attempt);
}
void GameSocketIOLink::OnReconnected() {
  for (auto* l : listeners_) l->OnReconnected();
}
void GameSocketIOLink::OnRequestLogin(const model::Ref<model::RequestLogin>& request) {
  if (!request) return;
  for (auto* l : listeners_) l->OnRequestLogin(*request);
}
void GameSocketIOLink::OnRequestMessage(const model::Ref<model::RequestMessage>& request) {
  if (!request) return;
  for (auto* l : listeners_) l->OnRequestMessage(*request);
}
// The request is passed on unchecked and is null when none was waiting for the reply, so listeners
// must test it.
void GameSocketIOLink::OnResponseLogin(const model::Ref<model::RequestMessage>& request,
                                       const model::Ref<model::ResponseLogin>& response) {
  for (auto* l : listeners_) l->OnResponseLogin(request, response);
}
void GameSocketIOLink::OnResponseMessage(const model::Ref<model::RequestMessage>& request,
                                         const model::Ref<model::ResponseMessage>& response) {
  for (auto* l : listeners_) l->OnResponseMessage(request, response);
}

}  // namespace net
