#pragma once
// One websocket connection to an Engine.IO endpoint, plain or over TLS. Runs on the
// io_context of its owner; the owner calls it there only. Reports each received
// text message, and its end exactly once, unless the owner closed it first.
#include <functional>
#include <memory>
#include <string>

namespace boost::asio {
class io_context;
namespace ssl {
class context;
}
}  // namespace boost::asio

namespace platform {

struct SocketIOUrl;

class WebSocketTransport {
 public:
  struct Callbacks {
    std::function<void(std::string&&)> onMessage;
    // Why the connection ended: the error's text before the websocket opened, or
    // after it.
    std::function<void(const std::string& error, bool wasOpen)> onClosed;
  };

  virtual ~WebSocketTransport() = default;
  virtual void Start() = 0;
  virtual void Send(std::string text) = 0;
  // Graceful sends what is queued, then a close frame; otherwise the socket is shut
  // at once. Either way no callback follows.
  virtual void Close(bool graceful) = 0;

  // `tls` non-null selects wss. Messages above `maxMessageBytes` are discarded.
  static std::shared_ptr<WebSocketTransport> Make(boost::asio::io_context& io, boost::asio::ssl::context* tls,
                                                  const SocketIOUrl& url, std::size_t maxMessageBytes,
                                                  Callbacks callbacks);
};

}  // namespace platform
