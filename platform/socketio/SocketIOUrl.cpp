/*
 * Splits an endpoint URL by hand and answers questions about the result. Parse works from the
 * outside in: scheme, then everything up to the first slash, question mark or hash, then host and
 * port within that. A query or fragment is dropped. Host and port are checked before they are
 * stored, so later users of a parsed URL need not check their characters again.
 */
#include "platform/socketio/SocketIOUrl.h"

#include <algorithm>
#include <cctype>

#include <boost/asio/ip/address.hpp>

namespace platform {

namespace {

bool ValidPort(std::string_view port) {
  // Five digits at most keep stoi from overflowing; 65536 passes this test and fails the range
  // below.
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
  int value = std::stoi(std::string(port));
  return value > 0 && value <= 65535;
}

// Colons are allowed for IPv6 literals. Spaces and line breaks are not, which matters because the
// host ends up in an HTTP header.
bool ValidHost(std::string_view host) {
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '_';
  });
}

}  // namespace

std::string SocketIOUrl::Target() const { return path + "?EIO=3&transport=websocket"; }

bool SocketIOUrl::OnLoopback() const {
  std::string lower = host;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "localhost") return true;
  // No name lookup happens here: a name other than localhost is not an address, so it sets the
  // error and gives false.
  boost::system::error_code error;
  const auto address = boost::asio::ip::make_address(host, error);
  return !error && address.is_loopback();
}

std::optional<SocketIOUrl> SocketIOUrl::Parse(std::string_view url) {
  SocketIOUrl out;
  auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  std::string scheme(url.substr(0, schemeEnd));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme == "ws" || scheme == "http") {
    out.tls = false;
  } else if (scheme == "wss" || scheme == "https") {
    out.tls = true;
  } else {
    return std::nullopt;
  }
  std::string_view rest = url.substr(schemeEnd + 3);
  auto pathStart = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, pathStart);
  std::string_view pathPart = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  std::string_view host;
  std::string_view port;
  // "[::1]:8080" gives host ::1 and port 8080.
  if (!authority.empty() && authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
    }
  } else {
    auto colon = authority.rfind(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    // The split was at the last colon, so one left over means an IPv6 literal without brackets,
    // where the port cannot be told apart.
    if (host.find(':') != std::string_view::npos) return std::nullopt;
  }
  if (!ValidHost(host)) return std::nullopt;
  if (port.empty()) port = out.tls ? "443" : "80";
  if (!ValidPort(port)) return std::nullopt;
  out.host = std::string(host);
  out.port = std::string(port);

  // A path names a namespace; only the default one is spoken here.
  std::string_view path = pathPart.substr(0, pathPart.find_first_of("?#"));
  if (!path.empty() && path != "/") return std::nullopt;
  out.path = "/socket.io/";
  return out;
}

}  // namespace platform
