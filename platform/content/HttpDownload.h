#pragma once
// One blocking HTTP GET over libcurl, for the content loader's worker threads.
// HTTPS checks certificates and host names; plain HTTP is refused unless the host
// is on loopback (a stand-in content server on this machine). Redirects are not
// followed. A body above the size cap, a transfer that stalls, one that runs past
// its time limit or one cancelled through the flag ends with a reason.
#include <atomic>
#include <cstddef>
#include <string>

#include "platform/core/Status.h"

namespace platform {

class HttpDownload {
 public:
  struct Options {
    std::string caFile;                        // CA certificates instead of the system's (tests)
    std::size_t maxBytes = 64u * 1024u * 1024u;
    long connectTimeoutSeconds = 10;
    long stallSeconds = 15;                    // no byte for this long ends the transfer
    long timeoutSeconds = 300;
  };

  // The body of `url`, or a status: "CONTENT_REFUSED", "CONTENT_HTTP_ERROR" (status >= 400),
  // "CONTENT_TOO_LARGE", "CONTENT_STALLED", "CONTENT_CANCELLED", "CONTENT_NETWORK_ERROR".
  static Status Get(const std::string& url, const Options& options, const std::atomic<bool>* cancel,
                    std::string& body);

  // Why `url` may not be fetched, or "" when it may.
  static std::string Refusal(const std::string& url);
};

}  // namespace platform
