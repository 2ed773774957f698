#pragma once
// ModManager: the registry of content catalogues, "Default" (the application's own)
// and "Online" (downloaded once per run), and the lookup of where an asset key
// lives: the current catalogue first, then "Default". Its state is static and lasts
// the run; the first ModManager stays (later ones destroy themselves) and survives
// scene loads. It runs before other components (execution order -100).
//
// It uses the running ContentSystem, or makes its own when none exists.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentHandle.h"
#include "platform/content/ContentLocation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class ContentSystem;
}

namespace toolkit {

class ModManager : public platform::Component {
 public:
  static constexpr int kExecutionOrder = -100;
  static inline const std::string _modFilename = "tabby_online.json";

  static inline std::map<std::string, std::shared_ptr<const platform::ContentCatalog>> Catalogs;
  static inline std::string CurrentCatalog = "Default";

  // The content server's base address, without a trailing slash; a setting (scene
  // field "OnlineModUrl", or the app's). Empty: no online catalogue is fetched.
  std::string OnlineModUrl;
  static void SetOnlineModUrl(std::string url) { _onlineModUrl = std::move(url); }

  static ModManager* Instance() { return instance_.get(); }
  static platform::ContentSystem* Content();
  // True once the application's catalogue has been read (or failed to be).
  static bool DefaultSettled() { return defaultSettled_; }
  static bool HasOnlineAddress() { return !_onlineModUrl.empty(); }
  // The online catalogue is asked for once per run, whatever comes of it.
  static bool OnlineRequested() { return onlineRequested_; }
  static void MarkOnlineRequested() { onlineRequested_ = true; }

  ModManager();
  ~ModManager() override;

  void OnCreate() override;
  void OnDestroy() override;

  static std::string GetModURL() { return _onlineModUrl + "/" + _modFilename; }
  // Registers `catalog` under `name` and makes it current; an empty one is ignored.
  static void SetMod(const std::string& name, std::shared_ptr<const platform::ContentCatalog> catalog);
  // The first location of `key`, current catalogue first; none (logged) when found nowhere.
  static std::optional<platform::ContentLocation> GetAssetLocation(const std::string& key);
  // Every location of `key` (a label gives many) from the first catalogue that has it.
  static std::vector<platform::ContentLocation> GetAssetLocations(const std::string& key);
  // The same without the error line.
  static std::vector<platform::ContentLocation> FindAssetLocations(const std::string& key);

 private:
  static inline platform::Ref<ModManager> instance_;
  static inline std::string _onlineModUrl;
  static inline bool defaultSettled_ = false;
  static inline bool onlineRequested_ = false;
  std::unique_ptr<platform::ContentSystem> ownContent_;
  platform::ContentHandle init_;
};

}  // namespace toolkit
