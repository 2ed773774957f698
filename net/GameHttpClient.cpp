/*
 * Turns three kinds of game request into packets and sees each one through to its callbacks and
 * listeners. The public request methods build a PendingRequest and pass it to Send, which starts
 * one SendRoutine on the scene component. That routine checks the URL, polls the transfer frame by
 * frame, lets ReceiveResponse sort the outcome, tells the listeners and then calls Finished. A
 * ticket ties each request to its entry in routines_, which the destructor uses to stop what is
 * still running. The clock offset taken from replies is shared by all requests and read by
 * GetServerTime.
 */
#include "net/GameHttpClient.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <curl/curl.h>

#include "model/request/RequestServerStatus.h"
#include "model/response/CommonResponseStatus.h"
#include "model/response/ResponsePacket.h"
#include "net/ServerClockOffset.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"

namespace net {
namespace {

std::string StatusName(model::CommonResponseStatus status) { return std::string(model::EnumName(status)); }

// Runs a caller's code and turns whatever it throws into a log line. SendRoutine relies on this:
// an escaping exception would skip the remaining listeners and Finished, leaving the ticket
// counted in InFlight.
template <class F>
void Guarded(const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    platform::Log::Error(std::string("GameHTTPClient - ") + what + " threw: " + platform::OutsideText::Of(error.what()));
  } catch (...) {
    platform::Log::Error(std::string("GameHTTPClient - ") + what + " threw");
  }
}

bool IsLoopbackHost(std::string host) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold for bytes above 127.
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  // curl answers "localhost" itself with a loopback address, never through DNS.
  if (host == "localhost" || host == "[::1]") return true;
  if (host.rfind("127.", 0) != 0) return false;
  // Only a dotted-quad 127.x.y.z, not a name that merely starts with "127.".
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3;
}

// Why a request to `target` must not be sent; empty when it may be.
std::string RefusalFor(const std::string& target) {
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return "the URL could not be read";
  std::string refusal;
  char* scheme = nullptr;
  char* host = nullptr;
  // The calls stop at the first failure, so scheme and host may still be null in this branch; the
  // later branches read them only after all three succeeded. A target without a scheme, such as a
  // bare "/requestLogin", fails here.
  if (curl_url_set(parsed, CURLUPART_URL, target.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    refusal = "the server URL is not a valid http or https URL";
  } else if (std::string(scheme) == "http" && !IsLoopbackHost(host)) {
    // Every message request carries the player's login: never in the clear off this machine.
    refusal = "plain HTTP is refused for a host that is not on loopback; use https";
  } else if (std::string(scheme) != "http" && std::string(scheme) != "https") {
    refusal = "the server URL is not a valid http or https URL";
  }
  // Both strings are allocated by curl and belong to the caller. curl_free accepts null, so one
  // path serves success and failure alike.
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parsed);
  return refusal;
}

// A parse error quotes the text it stopped at, which is part of the body: cut it off.
std::string WithoutQuotedInput(std::string text) {
  if (const auto at = text.find("; last read:"); at != std::string::npos) text.erase(at);
  return text;
}

bool IsPlainHttp(const std::string& target) { return target.rfind("http://", 0) == 0; }

}  // namespace

GameHttpClient::GameHttpClient(std::string url, platform::Component& mono, Options options)
    : url_(std::move(url)), mono_(mono), options_(std::move(options)) {}

// SendRoutine is a member coroutine and uses this object after each wait, so no routine may resume
// once the client is gone. An id of 0 marks an entry whose start has not returned an id.
GameHttpClient::~GameHttpClient() {
  if (platform::Component* mono = mono_.get()) {
    for (const auto& [ticket, id] : routines_) {
      if (id != 0) mono->StopRoutine(id);
    }
  }
}

void GameHttpClient::AddListener(Listener* listener) {
  if (listener != nullptr) listeners_.push_back(listener);
}

void GameHttpClient::RemoveListener(Listener* listener) {
  // Removes every matching entry, so a listener added twice is gone after one call.
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void GameHttpClient::RemoveAllListener() { listeners_.clear(); }

// Running requests hold their own copy of the full target, so clearing url_ affects only later
// ones; their target is then just the path, which RefusalFor turns down.
void GameHttpClient::Disconnect() {
  listeners_.clear();
  url_.clear();
}

model::DateTime GameHttpClient::GetServerTime() const {
  return ServerClockOffset::ServerTime(serverTimeDifferenceInMilliseconds_.load());
}

void GameHttpClient::RequestServerStatus(const ResponseHandler& handler, const ErrorHandler& errorHandler,
                                         std::int32_t timeoutDurationSeconds) {
  model::RequestServerStatus request;
  Send(httpRequestServerStatus,
       PendingRequest{nullptr, model::RequestPacket(request, std::string(httpRequestServerStatus)), handler,
                      errorHandler},
       timeoutDurationSeconds);
}

void GameHttpClient::RequestLogin(const model::Ref<model::RequestLogin>& request, const ResponseHandler& handler,
                                  const ErrorHandler& errorHandler, std::int32_t timeoutDurationSeconds) {
  // A null request ends here with a log line only: neither the callbacks nor the listeners hear of
  // it.
  if (!request) {
    platform::Log::Error("GameHTTPClient - RequestLogin without a request");
    return;
  }
  Send(httpRequestLogin,
       PendingRequest{nullptr, model::RequestPacket(*request, std::string(httpRequestLogin)), handler, errorHandler},
       timeoutDurationSeconds);
}

void GameHttpClient::RequestMessage(const model::Ref<model::RequestMessage>& request, const std::string& playerID,
                                    const model::Ref<model::RequestLogin>& requestLogin,
                                    const ResponseHandler& handler, const ErrorHandler& errorHandler,
                                    std::int32_t timeoutDurationSeconds) {
  if (!request) {
    platform::Log::Error("GameHTTPClient - RequestMessage without a request");
    return;
  }
  model::Text authData = requestLogin ? requestLogin->ToData() : std::nullopt;
  Send(httpRequestMessage,
       PendingRequest{nullptr, model::RequestPacket(*request, playerID, std::move(authData)), handler, errorHandler},
       timeoutDurationSeconds);
}

void GameHttpClient::Send(std::string_view path, PendingRequest pending, std::int32_t timeoutDurationSeconds) {
  platform::Component* mono = mono_.get();
  if (mono == nullptr) {
    platform::Log::Error("GameHTTPClient - the component that runs the requests is gone; request dropped");
    return;
  }
  // The routine id is unknown until StartRoutine returns, yet the routine needs a key for its own
  // entry from the start; the ticket is that key.
  const std::uint64_t ticket = nextTicket_++;
  // Entered before the start: the routine runs up to its first wait inside StartRoutine.
  routines_.emplace_back(ticket, 0);
  const platform::RoutineId id =
      mono->StartRoutine(SendRoutine(ticket, url_ + std::string(path), std::move(pending), timeoutDurationSeconds));
  for (auto& entry : routines_) {
    if (entry.first == ticket) entry.second = id;
  }
  if (id == 0) Finished(ticket);  // not started (inactive object; logged by the runtime)
}

// The parameters are taken by value because the coroutine frame keeps them across waits, long
// after Send has returned.
platform::Routine GameHttpClient::SendRoutine(std::uint64_t ticket, std::string target, PendingRequest pending,
                                              std::int32_t timeoutDurationSeconds) {
  auto www = std::make_shared<HttpTransfer>();
  pending.www = www;
  const std::string refusal = RefusalFor(target);
  if (refusal.empty()) {
    // A copy, so that forcing a direct connection for this request leaves options_ unchanged for
    // the others.
    Options options = options_;
    options.direct = options.direct || IsPlainHttp(target);  // a proxy would carry it off loopback
    www->Start(target, pending.requestPacket.ToData().value_or(std::string()), timeoutDurationSeconds, options);
  }
  // At least one frame always passes, so no outcome is reported from inside the call
  // that sent the request.
  do {
    // On a refusal the transfer was never started; the loop condition then ends after this one
    // frame without calling Poll.
    co_await platform::NextFrame{};
  } while (refusal.empty() && !www->Poll());

  model::Ref<model::ResponseMessage> reply;
  if (!refusal.empty()) {
    platform::Log::Error("GameHTTPClient - Network error: " + refusal);
    if (pending.errorHandler) {
      Guarded("error callback", [&] { pending.errorHandler(StatusName(model::CommonResponseStatus::ERR_NETWORK_ERROR)); });
    }
  } else {
    reply = ReceiveResponse(pending);
  }

  // If decoding throws, request stays null and the listeners are still told.
  model::Ref<model::RequestMessage> request;
  Guarded("decoding the sent request", [&] { request = pending.requestPacket.GetMessage(); });
  // A copy: a listener may edit the list while it is told.
  const std::vector<Listener*> listeners = listeners_;
  for (Listener* listener : listeners) {
    Guarded("listener", [&] { listener->OnResponseMessage(request, reply); });
  }
  // Comes last, so InFlight still counts this request while its callbacks and listeners run.
  Finished(ticket);
}

model::Ref<model::ResponseMessage> GameHttpClient::ReceiveResponse(const PendingRequest& pending) {
  const HttpTransfer::Outcome& outcome = pending.www->outcome();
  // Reports the status by name and yields the null reply, so each failing branch below can return
  // its result directly and the error callback runs once.
  auto fail = [&](model::CommonResponseStatus status) {
    if (pending.errorHandler) Guarded("error callback", [&] { pending.errorHandler(StatusName(status)); });
    return model::Ref<model::ResponseMessage>();
  };

  // The transfer result is checked before the HTTP status, since a transfer that broke off may
  // have no status to judge.
  if (outcome.curlCode != CURLE_OK) {
    platform::Log::Error("GameHTTPClient - Network error: " + outcome.errorText);
    return fail(outcome.curlCode == CURLE_OPERATION_TIMEDOUT ? model::CommonResponseStatus::ERR_TIMEOUT
                                                             : model::CommonResponseStatus::ERR_NETWORK_ERROR);
  }
  // Redirect codes count as failures too: a final 302 reports ERR_HTTP_ERROR, while 204 passes on
  // to decoding.
  if (outcome.httpStatus < 200 || outcome.httpStatus >= 300) {
    platform::Log::Error("GameHTTPClient - HTTP error: " + std::to_string(outcome.httpStatus));
    return fail(model::CommonResponseStatus::ERR_HTTP_ERROR);
  }

  // The body can carry the player's secrets: only its length reaches the log.
  const std::string bodySize = "(a body of " + std::to_string(outcome.body.size()) + " bytes)";
  model::Ref<model::ResponseMessage> reply;
  try {
    model::Ref<model::ResponsePacket> packet = model::ResponsePacket::FromData(outcome.body);
    if (packet) reply = packet->GetMessage();
  } catch (const std::exception& error) {
    platform::Log::Error("exception : " + platform::OutsideText::Of(WithoutQuotedInput(error.what())) + "\n" + bodySize);
    return fail(model::CommonResponseStatus::ERR_PROCESSING_ERROR);
  }
  if (!reply) {
    platform::Log::Error("GameHTTPClient - no reply in the answer " + bodySize);
    return fail(model::CommonResponseStatus::ERR_PROCESSING_ERROR);
  }

  // Done before the reply callback, so a callback that calls GetServerTime already works with the
  // offset as this reply left it.
  ServerClockOffset::Update(serverTimeDifferenceInMilliseconds_, *reply);
  if (pending.responseHandler) Guarded("reply callback", [&] { pending.responseHandler(reply); });
  return reply;
}

// Erasing by ticket does nothing when the entry is already gone.
void GameHttpClient::Finished(std::uint64_t ticket) {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [ticket](const auto& entry) { return entry.first == ticket; }),
                  routines_.end());
}

}  // namespace net
