/*
 * Performs one HTTP POST on libcurl's multi interface without blocking the caller. Start sets the
 * options and makes the first Poll; later Poll calls move the transfer on, OnBody collects the
 * answer, and Finish fixes the outcome and sets done_, after which Poll does no more work. An HTTP
 * error status such as 404 is still a completed exchange: curlCode is 0 and httpStatus tells.
 */
#include "net/HttpTransfer.h"

#include <utility>

namespace net {

HttpTransfer::HttpTransfer() = default;

HttpTransfer::~HttpTransfer() {
  // libcurl wants the easy handle taken out of the multi handle before either is cleaned up. The
  // header list goes last because the easy handle refers to it without copying.
  if (multi_ != nullptr && easy_ != nullptr) curl_multi_remove_handle(multi_, easy_);
  if (easy_ != nullptr) curl_easy_cleanup(easy_);
  if (multi_ != nullptr) curl_multi_cleanup(multi_);
  if (headers_ != nullptr) curl_slist_free_all(headers_);
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  const std::size_t bytes = size * count;
  // Returning less than given makes curl end the transfer with CURLE_WRITE_ERROR.
  if (transfer.outcome_.body.size() + bytes > kMaxBodyBytes) return 0;
  transfer.outcome_.body.append(data, bytes);
  return bytes;
}

bool HttpTransfer::Start(const std::string& url, std::string body, std::int32_t timeoutSeconds,
                         const Options& options) {
  // Kept in a member because CURLOPT_POSTFIELDS stores only the pointer; the text must live until
  // the transfer ends.
  requestBody_ = std::move(body);
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
  if (easy_ == nullptr || multi_ == nullptr) {
    outcome_.errorText = "libcurl could not be initialised";
    Finish(CURLE_FAILED_INIT);
    return false;
  }
  headers_ = curl_slist_append(headers_, "Content-Type: application/json");
  // Without this curl waits up to a second for a "100 Continue" on larger bodies.
  headers_ = curl_slist_append(headers_, "Expect:");

  CURLcode code = CURLE_OK;
  // After the first option that fails, code keeps that error and the remaining options are
  // skipped, so one check at the end covers them all.
  auto set = [&](CURLoption option, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy_, option, value);
  };
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_POST, 1L);
  set(CURLOPT_POSTFIELDS, requestBody_.c_str());
  set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
  set(CURLOPT_HTTPHEADER, headers_);
  set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_ERRORBUFFER, errorBuffer_);
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // An empty proxy string turns proxies off even when the environment names one.
  if (options.direct) set(CURLOPT_PROXY, "");
  if (!options.caFile.empty()) set(CURLOPT_CAINFO, options.caFile.c_str());
  // Widened before multiplying; 10 seconds become 10000 ms.
  if (timeoutSeconds > 0) set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds) * 1000L);
  if (code != CURLE_OK) {
    outcome_.errorText = curl_easy_strerror(code);
    Finish(code);
    return false;
  }
  if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
    outcome_.errorText = "libcurl could not start the transfer";
    Finish(CURLE_FAILED_INIT);
    return false;
  }
  // Gets the transfer going at once. It may already end here, in failure too, and Start still
  // returns true, so the caller reads done() and the outcome.
  Poll();
  return true;
}

bool HttpTransfer::Poll() {
  if (done_) return true;
  int running = 0;
  if (CURLMcode multiCode = curl_multi_perform(multi_, &running); multiCode != CURLM_OK) {
    outcome_.errorText = curl_multi_strerror(multiCode);
    Finish(CURLE_FAILED_INIT);
    return true;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
      const CURLcode result = message->data.result;
      if (result != CURLE_OK) {
        // curl fills the buffer only for some errors; the generic text for the code stands in when
        // it is empty.
        outcome_.errorText = errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : curl_easy_strerror(result);
      }
      Finish(result);
      return true;
    }
  }
  return false;
}

void HttpTransfer::Finish(int code) {
  done_ = true;
  outcome_.curlCode = code;
  // Stays 0 when no response line was received.
  if (easy_ != nullptr) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &outcome_.httpStatus);
}

}  // namespace net
