/*
 * Performs one blocking GET on the calling thread and sorts the ways it can end into statuses. Get
 * first asks Refusal, which splits the address with libcurl's own URL parser, then sets up a fresh
 * easy handle and runs it. While it runs, libcurl calls OnBody and OnProgress, which share a
 * Transfer record on Get's stack: they stop the transfer through their return value and leave the
 * reason in a flag. Get reads those flags before the curl code, which would only tell of a write
 * error or an abort.
 */
#include "platform/content/HttpDownload.h"

#include <curl/curl.h>

#include <memory>

namespace platform {

namespace {

struct Transfer {
  std::string* body;
  std::size_t maxBytes;
  const std::atomic<bool>* cancel;
  bool tooLarge = false;
  bool cancelled = false;
};

// The cap is tested before appending, so the body never grows past maxBytes even when the server
// announces no length. With a cap of 100 and 90 bytes held, a chunk of 10 is taken and one of 11
// is refused whole.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.body->size() + bytes > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer.body->append(data, bytes);
  return bytes;
}

// libcurl calls this also while no data arrives, so a cancel takes effect during a stall; a
// nonzero return aborts the transfer. A null flag means the transfer cannot be cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.cancel != nullptr && transfer.cancel->load()) {
    transfer.cancelled = true;
    return 1;
  }
  return 0;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Returns an empty host when the address does not parse, which includes one without a scheme,
// since no flag lets libcurl guess it. The parts it hands out are allocated copies, hence the
// curl_free after each.
std::string HostOf(const std::string& url, std::string& scheme) {
  std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  char* part = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_SCHEME, &part, 0) == CURLUE_OK) scheme = part;
  curl_free(part);
  part = nullptr;
  std::string host;
  if (curl_url_get(handle.get(), CURLUPART_HOST, &part, 0) == CURLUE_OK) host = part;
  curl_free(part);
  return host;
}

bool OnLoopback(const std::string& host) {
  return host == "localhost" || host == "[::1]" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

std::string HttpDownload::Refusal(const std::string& url) {
  std::string scheme;
  const std::string host = HostOf(url, scheme);
  if (host.empty()) return "not a URL";
  if (scheme == "https") return {};
  if (scheme == "http") return OnLoopback(host) ? std::string() : "plain HTTP is only allowed to loopback; use https";
  return "only http and https are fetched";
}

Status HttpDownload::Get(const std::string& url, const Options& options, const std::atomic<bool>* cancel,
                         std::string& body) {
  body.clear();
  if (std::string refusal = Refusal(url); !refusal.empty()) {
    return Status::Error("CONTENT_REFUSED", url + ": " + refusal);
  }
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return Status::Error("CONTENT_NETWORK_ERROR", "libcurl could not be initialised");

  Transfer transfer{&body, options.maxBytes, cancel};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  CURLcode code = CURLE_OK;
  // After the first option that fails, the rest are skipped and code keeps that error, so the
  // single check below covers them all and no request goes out half configured.
  auto set = [&](CURLoption option, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy.get(), option, value);
  };
  std::string scheme;
  const bool plain = HostOf(url, scheme).size() > 0 && scheme == "http";
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // A proxy would carry a plain request off loopback.
  if (plain) set(CURLOPT_PROXY, "");
  if (!options.caFile.empty()) set(CURLOPT_CAINFO, options.caFile.c_str());
  set(CURLOPT_WRITEFUNCTION, &OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
  set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
  set(CURLOPT_XFERINFODATA, static_cast<void*>(&transfer));
  set(CURLOPT_NOPROGRESS, 0L);
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  set(CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
  set(CURLOPT_TIMEOUT, options.timeoutSeconds);
  set(CURLOPT_ERRORBUFFER, errorBuffer);
  if (code != CURLE_OK) return Status::Error("CONTENT_NETWORK_ERROR", curl_easy_strerror(code));

  code = curl_easy_perform(easy.get());
  long httpStatus = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &httpStatus);
  // libcurl may leave the buffer empty, and then the general text for the code has to do.
  const std::string detail = errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(code);
  if (transfer.cancelled) return Status::Error("CONTENT_CANCELLED", url + ": cancelled");
  // An announced length above the cap ends with the curl code; a body that outgrows it on the way
  // is known only by the flag.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    body.clear();
    return Status::Error("CONTENT_TOO_LARGE", url + ": larger than " + std::to_string(options.maxBytes) + " bytes");
  }
  // Connecting too slowly, stalling and exceeding the total time all arrive as this one code. The
  // partial body is dropped so that it cannot pass for a whole file.
  if (code == CURLE_OPERATION_TIMEDOUT) {
    body.clear();
    return Status::Error("CONTENT_STALLED", url + ": " + detail);
  }
  if (code != CURLE_OK) {
    body.clear();
    return Status::Error("CONTENT_NETWORK_ERROR", url + ": " + detail);
  }
  // To libcurl a 404 is a successful transfer, so without this check the server's error page would
  // be returned as content.
  if (httpStatus >= 400) {
    body.clear();
    return Status::Error("CONTENT_HTTP_ERROR", url + ": HTTP " + std::to_string(httpStatus));
  }
  return {};
}

}  // namespace platform
