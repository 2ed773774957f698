#pragma once
// One HTTP POST over libcurl, driven without blocking: Start() hands it to its own
// multi handle, and Poll() moves it on, from whatever loop the caller runs (the HTTP
// client polls once per frame from a routine). Certificates and host names are
// checked for HTTPS; redirects are not followed; only http and https are spoken.
#include <cstddef>
#include <cstdint>
#include <string>

#include <curl/curl.h>

namespace net {

class HttpTransfer {
 public:
  struct Outcome {
    int curlCode = 0;         // CURLcode; 0 = the exchange completed
    long httpStatus = 0;      // 0 when no answer arrived
    std::string body;         // the whole response body
    std::string errorText;    // curl's description, for log lines only
  };

  struct Options {
    std::string caFile;  // CA certificates to trust instead of the system's store (tests); empty: the system's
    bool direct = false;  // ignore proxy settings: the request goes straight to the host
  };

  // Bodies beyond this are cut off as a failed transfer, so a hostile server
  // cannot fill memory.
  static constexpr std::size_t kMaxBodyBytes = 16u * 1024u * 1024u;

  HttpTransfer();
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // `timeoutSeconds` bounds the whole exchange; 0 or less means none. Returns false
  // (with the outcome set) when the transfer could not even be set up.
  bool Start(const std::string& url, std::string body, std::int32_t timeoutSeconds, const Options& options);
  // True once the transfer has ended; its outcome is then final.
  bool Poll();
  bool done() const { return done_; }
  const Outcome& outcome() const { return outcome_; }

 private:
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  void Finish(int code);

  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::string requestBody_;
  char errorBuffer_[256] = {};
  bool done_ = false;
  Outcome outcome_;
};

}  // namespace net
