/*
 * Turns a small JSON file and an optional command-line URL into the pair of endpoints the network
 * controller takes. Load reads the file under type and size limits, checks each known key, and
 * changes the caller's settings only when all of them pass. ToDeployment then builds the URLs, a
 * non-empty serverOverride replacing both, and HasEndpoint tells whether the selected one is
 * filled in.
 */
#include "app/ServerSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/device/UserFolders.h"

namespace app {
namespace {

constexpr const char* kBadSettings = "ERR_BAD_SERVER_SETTINGS";

std::string Endpoint(const std::string& scheme, const std::string& host, int port) {
  // An empty host means not configured and gives an empty URL, which is what HasEndpoint tests
  // for.
  if (host.empty()) return {};
  return scheme + "://" + host + ":" + std::to_string(port);
}

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The file's text; nullopt when there is none. Only a regular file is read, opened
// without blocking: a directory or a FIFO in its place is refused, never waited on.
platform::Status ReadSettingsFile(const std::filesystem::path& file, std::optional<std::string>& out) {
  out.reset();
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Only ENOENT counts as no file, with `out` left empty. Another failure, such as denied
    // permission, is reported, so a file that exists is not silently ignored.
    if (errno == ENOENT) return platform::Status::Ok();
    return platform::Status::Error(kBadSettings, "cannot open " + file.string() + ": " + std::strerror(errno));
  }
  struct stat info {};
  // fstat looks at the open descriptor, so the file tested is the file read, even if the path is
  // replaced in between.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return platform::Status::Error(kBadSettings, file.string() + " is not a regular file");
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal that arrives before any data is no failure; the read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return platform::Status::Error(kBadSettings, "cannot read " + file.string() + ": " + std::strerror(errno));
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // Tested after each append, which bounds the memory used: exactly 65536 bytes pass, and a
    // larger file is refused with at most 69632 held, the limit plus one 4096-byte buffer.
    if (text.size() > kMaxSettingsBytes) {
      ::close(fd);
      return platform::Status::Error(kBadSettings, file.string() + " is larger than " +
                                                       std::to_string(kMaxSettingsBytes) + " bytes");
    }
  }
  ::close(fd);
  out = std::move(text);
  return platform::Status::Ok();
}

}  // namespace

std::optional<std::filesystem::path> ServerSettings::DefaultFile() {
  auto folder = platform::UserFolders::AppConfigFolder("tabbychess");
  if (!folder) return std::nullopt;
  return *folder / kFileName;
}

platform::Status ServerSettings::CheckUrl(const std::string& url) {
  // With position 0, rfind can match only at the start, so this is a prefix test; the rest of the
  // URL is not examined.
  if (url.rfind("ws://", 0) == 0 || url.rfind("wss://", 0) == 0) return platform::Status::Ok();
  return platform::Status::Error(kBadSettings, "a server URL must begin with ws:// or wss://: " + url);
}

platform::Status ServerSettings::Load(const std::filesystem::path& file, ServerSettings& out) {
  std::optional<std::string> content;
  if (platform::Status s = ReadSettingsFile(file, content); !s) return s;
  if (!content) return platform::Status::Ok();  // no file: the defaults
  // The false argument turns exceptions off: bad JSON comes back as a discarded value, tested
  // next.
  const nlohmann::json json = nlohmann::json::parse(*content, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    return platform::Status::Error(kBadSettings, file.string() + " is not a JSON object");
  }
  // Work goes on in a copy: keys the file lacks keep the values `out` came with, and an error
  // leaves `out` unchanged.
  ServerSettings read = out;
  auto text = [&](const char* key, std::string& field) -> platform::Status {
    if (!json.contains(key)) return platform::Status::Ok();
    if (!json[key].is_string()) return platform::Status::Error(kBadSettings, std::string(key) + " must be a string");
    field = json[key].get<std::string>();
    return platform::Status::Ok();
  };
  auto port = [&](const char* key, int& field) -> platform::Status {
    if (!json.contains(key)) return platform::Status::Ok();
    // The type test comes first because get would throw on a string. 443 passes; 0, 70000, 443.0
    // and "443" are refused.
    if (!json[key].is_number_integer() || json[key].get<long long>() < 1 || json[key].get<long long>() > 65535) {
      return platform::Status::Error(kBadSettings, std::string(key) + " must be a port number");
    }
    field = json[key].get<int>();
    return platform::Status::Ok();
  };
  auto scheme = [&](const char* key, std::string& field) -> platform::Status {
    if (platform::Status s = text(key, field); !s) return s;
    // Runs even when the key is absent, on the value already in the field; the default wss passes.
    if (field != "ws" && field != "wss") return platform::Status::Error(kBadSettings, std::string(key) + " must be ws or wss");
    return platform::Status::Ok();
  };
  if (json.contains("connectProduction")) {
    if (!json["connectProduction"].is_boolean()) {
      return platform::Status::Error(kBadSettings, "connectProduction must be true or false");
    }
    read.connectProduction = json["connectProduction"].get<bool>();
  }
  // The braced list makes all six calls, left to right, before the loop starts. The loop then
  // returns the first error in that order.
  for (platform::Status s : {text("productionHost", read.productionHost), port("productionPort", read.productionPort),
                             scheme("productionScheme", read.productionScheme),
                             text("developmentHost", read.developmentHost),
                             port("developmentPort", read.developmentPort),
                             scheme("developmentScheme", read.developmentScheme)}) {
    if (!s) return s;
  }
  out = read;
  return platform::Status::Ok();
}

net::NetworkController::Deployment ServerSettings::ToDeployment() const {
  net::NetworkController::Deployment deployment;
  // The override fills both URLs, so the server is the same whichever way connectProduction is
  // set.
  if (!serverOverride.empty()) {
    deployment.connectProduction = connectProduction;
    deployment.prodConnectUrl = serverOverride;
    deployment.devConnectUrl = serverOverride;
    return deployment;
  }
  deployment.connectProduction = connectProduction;
  deployment.prodConnectUrl = Endpoint(productionScheme, productionHost, productionPort);
  deployment.devConnectUrl = Endpoint(developmentScheme, developmentHost, developmentPort);
  return deployment;
}

bool ServerSettings::HasEndpoint() const {
  const auto deployment = ToDeployment();
  // Only the selected endpoint counts: without an override, connectProduction false and just
  // productionHost filled in give false.
  return !(deployment.connectProduction ? deployment.prodConnectUrl : deployment.devConnectUrl).empty();
}

}  // namespace app
