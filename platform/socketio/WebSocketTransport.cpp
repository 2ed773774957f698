/*
 * Carries text messages over one websocket as a chain of asynchronous steps: resolve, connect, TLS
 * handshake if the stream has one, websocket handshake, then a read loop beside a queue of writes.
 * Each handler holds a shared_ptr to the transport, which keeps it alive until its last operation
 * ends. Errors in these steps meet in Fail, which shuts the socket and tells the owner once. Two
 * flags steer the ending: dead_ means the socket is shut, silenced_ that the owner hears nothing
 * more. There are no locks, so calls must come from where the io_context runs.
 */
#include "platform/socketio/WebSocketTransport.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/socketio/SocketIOUrl.h"

namespace platform {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// The size check follows each read, so the buffer can pass the message limit by at most one chunk.
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr auto kCloseGrace = std::chrono::seconds(2);
constexpr auto kIdle = std::chrono::seconds(6);

template <class NextLayer>
class BeastTransport : public WebSocketTransport, public std::enable_shared_from_this<BeastTransport<NextLayer>> {
 public:
  static constexpr bool kTls = std::is_same_v<NextLayer, TlsStream>;

  // The extra arguments are the TLS context for a TLS stream and nothing for a plain one; the
  // websocket stream hands them to the layer below.
  template <class... StreamArgs>
  BeastTransport(asio::io_context& io, const SocketIOUrl& url, std::size_t maxMessageBytes, Callbacks callbacks,
                 StreamArgs&... streamArgs)
      : resolver_(io),
        ws_(io, streamArgs...),
        host_(url.host),
        port_(url.port),
        target_(url.Target()),
        maxMessageBytes_(maxMessageBytes),
        callbacks_(std::move(callbacks)) {}

  // Not part of the constructor, because shared_from_this needs a shared_ptr that already owns the
  // object.
  void Start() override {
    resolver_.async_resolve(host_, port_, [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
      self->OnResolved(ec, results);
    });
  }

  // Texts sent before the websocket opens wait in the queue until OnHandshake starts it. Beast
  // allows one write at a time, so during a write the text is only queued and OnWrite picks it up.
  void Send(std::string text) override {
    if (dead_) return;
    writes_.push_back(std::move(text));
    if (open_ && !writing_) DoWrite();
  }

  // A graceful close with a write under way waits until OnWrite has emptied the queue. Before the
  // websocket is open there is nobody to send a close frame to, so the socket is shut at once and
  // queued texts are dropped.
  void Close(bool graceful) override {
    if (silenced_) return;
    silenced_ = true;
    if (graceful && open_ && !dead_) {
      if (writing_) {
        closeAfterWrites_ = true;
      } else {
        DoClose();
      }
      return;
    }
    Shut();
  }

 private:
  void OnResolved(beast::error_code ec, const tcp::resolver::results_type& results) {
    if (ec) return Fail(ec);
    // A handler already queued with success still runs after a cancel, so each step checks dead_
    // before it starts the next one.
    if (dead_) return;
    beast::get_lowest_layer(ws_).async_connect(
        results, [self = this->shared_from_this()](beast::error_code ec2, const tcp::endpoint&) { self->OnConnected(ec2); });
  }

  void OnConnected(beast::error_code ec) {
    if (ec) return Fail(ec);
    if (dead_) return;
    // Sends small messages without waiting to fill a segment. A failure here is ignored, as the
    // connection works without it.
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ec);
    // Must be decided at compile time: a plain stream has no native_handle or TLS handshake to
    // compile against.
    if constexpr (kTls) {
      SSL* ssl = ws_.next_layer().native_handle();
      beast::error_code addressError;
      auto address = asio::ip::make_address(host_, addressError);
      bool named = false;
      if (addressError) {
        // Server name for virtual hosts, and the name the certificate must carry.
        named = SSL_set_tlsext_host_name(ssl, host_.c_str()) == 1 && SSL_set1_host(ssl, host_.c_str()) == 1;
      } else {
        // Server name indication carries host names only, so an address is matched against the
        // certificate's IP entries instead.
        named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), address.to_string().c_str()) == 1;
      }
      // Without an expected name, a certificate issued for some other host would pass, so the
      // connection ends before the handshake.
      if (!named) return Fail(beast::error_code(asio::error::invalid_argument));
      // A certificate for *.example.com still matches, one for w*.example.com does not.
      SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
      ws_.next_layer().set_verify_mode(asio::ssl::verify_peer);
      ws_.next_layer().async_handshake(asio::ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code ec2) {
        self->OnTlsHandshake(ec2);
      });
    } else {
      DoWebSocketHandshake();
    }
  }

  void OnTlsHandshake(beast::error_code ec) {
    if (ec) return Fail(ec);
    DoWebSocketHandshake();
  }

  void DoWebSocketHandshake() {
    if (dead_) return;
    // The owner's timers bound the handshake and detect dead peers.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
    timeouts.handshake_timeout = websocket::stream_base::none();
    ws_.set_option(timeouts);
    // Our own reads bound each message; Beast's limit would close the connection.
    ws_.read_message_max(0);
    // An IPv6 host gets its brackets back: ::1 and 443 become [::1]:443.
    std::string hostHeader = host_.find(':') != std::string::npos ? "[" + host_ + "]:" + port_ : host_ + ":" + port_;
    ws_.async_handshake(hostHeader, target_, [self = this->shared_from_this()](beast::error_code ec) { self->OnHandshake(ec); });
  }

  void OnHandshake(beast::error_code ec) {
    if (ec) return Fail(ec);
    if (dead_) return;
    open_ = true;
    // After a bad frame Beast starts a closing handshake of its own that a peer keeping
    // TCP open would never answer, and only its idle timer ends that: websocket pings
    // after kIdle / 2 of silence keep a live peer from being cut, and a peer silent
    // for kIdle (or one that never finishes the closing) is dropped.
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = kCloseGrace;
    timeouts.idle_timeout = kIdle;
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    ws_.text(true);
    if (!writes_.empty()) DoWrite();
    if (!silenced_) ReadMore();
    if (silenced_ && !dead_) DoClose();
  }

  // Reads part of a message at a time, so an oversized one is noticed while it grows. OnRead
  // starts the next read, which keeps a single read pending.
  void ReadMore() {
    ws_.async_read_some(buffer_.prepare(kReadChunk), [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
      self->OnRead(ec, n);
    });
  }

  void OnRead(beast::error_code ec, std::size_t n) {
    if (ec) return Fail(ec);
    buffer_.commit(n);
    if (!ws_.got_text()) binary_ = true;
    // The flag outlives the clearing, so the rest of the message is still read up to its end, and
    // then refused as a whole.
    if (buffer_.size() > maxMessageBytes_) {
      oversized_ = true;
      buffer_.clear();
    }
    if (ws_.is_message_done()) {
      if (oversized_) {
        Log::Warning("SocketIO: refused a message from the server larger than " + std::to_string(maxMessageBytes_) +
                     " bytes");
      } else if (binary_) {
        Log::Warning("SocketIO: dropped a binary message from the server (" + std::to_string(buffer_.size()) +
                     " bytes)");
      } else if (!silenced_) {
        std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.clear();
        callbacks_.onMessage(std::move(text));
      }
      buffer_.clear();
      oversized_ = false;
      binary_ = false;
    }
    // The callback may have called Close, so both flags are looked at again after it.
    if (!dead_ && !silenced_) ReadMore();
  }

  void DoWrite() {
    writing_ = true;
    // The buffer only points at the front string, which must stay in the queue until OnWrite.
    // Pushing to the back of a deque does not move it.
    ws_.async_write(asio::buffer(writes_.front()), [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      self->OnWrite(ec);
    });
  }

  void OnWrite(beast::error_code ec) {
    writing_ = false;
    if (ec) return Fail(ec);
    writes_.pop_front();
    if (dead_) return;
    if (!writes_.empty()) {
      DoWrite();
    } else if (closeAfterWrites_) {
      DoClose();
    }
  }

  void DoClose() {
    if (closing_) return;
    closing_ = true;
    // A peer may never answer the close frame, so the exchange gets a deadline. Shut follows
    // whether it succeeds or not.
    beast::get_lowest_layer(ws_).expires_after(kCloseGrace);
    ws_.async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code) { self->Shut(); });
  }

  // A read and a write can fail together; dead_ lets only the first through. The socket is shut
  // and silenced_ set before the callback, so a Send or Close made from inside it does nothing.
  void Fail(beast::error_code ec) {
    if (dead_) return;
    bool wasOpen = open_;
    Shut();
    if (!silenced_) {
      silenced_ = true;
      callbacks_.onClosed(ec.message(), wasOpen);
    }
  }

  // Closing the socket makes pending operations finish with an error. Their handlers then stop at
  // the dead_ check in Fail and release their hold on the object.
  void Shut() {
    if (dead_) return;
    dead_ = true;
    resolver_.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).close();
  }

  tcp::resolver resolver_;
  websocket::stream<NextLayer> ws_;
  std::string host_;
  std::string port_;
  std::string target_;
  std::size_t maxMessageBytes_;
  Callbacks callbacks_;
  beast::flat_buffer buffer_;
  std::deque<std::string> writes_;
  // Stays true once set, even after the socket is shut, so Fail can report whether the websocket
  // ever opened.
  bool open_ = false;
  bool writing_ = false;
  bool closing_ = false;
  bool closeAfterWrites_ = false;
  bool silenced_ = false;  // the owner closed it: no more callbacks
  bool dead_ = false;      // the socket is shut
  // This flag and the next describe the message being read and are reset at its end.
  bool oversized_ = false;
  bool binary_ = false;
};

}  // namespace

std::shared_ptr<WebSocketTransport> WebSocketTransport::Make(asio::io_context& io, asio::ssl::context* tls,
                                                             const SocketIOUrl& url, std::size_t maxMessageBytes,
                                                             Callbacks callbacks) {
  // The pointer alone picks the stream type; url.tls is not read here, so the caller must keep the
  // two in step.
  if (tls != nullptr) {
    return std::make_shared<BeastTransport<TlsStream>>(io, url, maxMessageBytes, std::move(callbacks), *tls);
  }
  return std::make_shared<BeastTransport<PlainStream>>(io, url, maxMessageBytes, std::move(callbacks));
}

}  // namespace platform
