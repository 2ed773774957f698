#pragma once
// Where the game server is: the production and development endpoints and the switch
// between them, read from "server.json" in the user's config folder
// ($XDG_CONFIG_HOME/tabbychess, else ~/.config/tabbychess). No address is built in:
// without a file (or `--server URL`) the client has no endpoint.
//
//   {"connectProduction": true,
//    "productionHost": "game.example.net", "productionPort": 443, "productionScheme": "wss",
//    "developmentHost": "dev.example.net", "developmentPort": 9004, "developmentScheme": "wss"}
#include <filesystem>
#include <optional>
#include <string>

#include "net/NetworkController.h"
#include "platform/core/Status.h"

namespace app {

struct ServerSettings {
  static constexpr const char* kFileName = "server.json";

  bool connectProduction = false;
  std::string productionHost;
  int productionPort = 443;
  std::string productionScheme = "wss";
  std::string developmentHost;
  int developmentPort = 9004;
  std::string developmentScheme = "wss";
  // `--server URL`: this endpoint, whatever the file says.
  std::string serverOverride;

  // The file in the user's config folder; nullopt when no config folder is known.
  static std::optional<std::filesystem::path> DefaultFile();
  // A missing file keeps the defaults; a file that does not parse, or holds a wrong
  // value, is an error naming the key.
  static platform::Status Load(const std::filesystem::path& file, ServerSettings& out);
  // Accepts ws:// and wss:// URLs only.
  static platform::Status CheckUrl(const std::string& url);

  net::NetworkController::Deployment ToDeployment() const;
  bool HasEndpoint() const;
};

}  // namespace app
