/*
 * Brings up the content system, reads the application's catalogue and answers key lookups from the
 * static catalogue map. Creation registers the asset types, installs the sprite resolver and
 * starts the read, in that order; the completion callback files the catalogue and then releases
 * the sprite requests that queued meanwhile. Destroying the active manager resets this state for
 * the next one, except for the online address.
 */
#include "toolkit/content/ModManager.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/content/ContentSprites.h"
#include "toolkit/content/ContentTypes.h"

namespace toolkit {

// Defined here because the header only forward-declares ContentSystem, and unique_ptr needs the
// full type to delete it.
ModManager::ModManager() = default;
ModManager::~ModManager() = default;

platform::ContentSystem* ModManager::Content() {
  if (ModManager* manager = Instance(); manager != nullptr && manager->ownContent_ != nullptr) {
    return manager->ownContent_.get();
  }
  return platform::ContentSystem::Current();
}

void ModManager::OnCreate() {
  if (Instance() != nullptr && Instance() != this) {
    runtime().Destroy(gameObject());
    return;
  }
  instance_ = this;
  // An empty field leaves an address already set through SetOnlineModUrl in place.
  if (!OnlineModUrl.empty()) SetOnlineModUrl(OnlineModUrl);
  if (platform::ContentSystem::Current() == nullptr) {
    ownContent_ = std::make_unique<platform::ContentSystem>(runtime());
  }
  platform::ContentSystem& content = *Content();
  ContentTypes::Register(content);
  runtime().KeepAcrossLoads(gameObject());

  ContentSprites::Install();
  init_ = content.InitializeAsync();
  // The handle's own callback must not hold the handle: a manager gone before the
  // catalogue loaded would keep both alive for good.
  init_.OnDone([load = std::weak_ptr<platform::ContentHandle::State>(init_.state())] {
    const std::shared_ptr<platform::ContentHandle::State> state = load.lock();
    if (state == nullptr || Instance() == nullptr) return;  // the manager went first
    const platform::ContentHandle handle(state);
    // Set on failure too, and before the waiting keys are looked up: a key asked for from now on
    // must go straight to the lookup, as one queued after the drain below would be left waiting.
    defaultSettled_ = true;
    if (auto catalog = handle.Result<platform::ContentCatalog>()) {
      Catalogs["Default"] = catalog;
    } else {
      platform::Log::Error("ModManager - the application's catalogue did not load: " + handle.status().message());
    }
    ContentSprites::CatalogueSettled();
  });
}

void ModManager::OnDestroy() {
  // A duplicate that destroyed itself in OnCreate must not wipe the active manager's state.
  if (Instance() != this) return;
  ContentSprites::Uninstall();
  // The registry lives as long as its manager: the run, or a test's runtime.
  Catalogs.clear();
  CurrentCatalog = "Default";
  defaultSettled_ = false;
  onlineRequested_ = false;
  init_ = {};
  ownContent_.reset();
  instance_ = nullptr;
}

void ModManager::SetMod(const std::string& name, std::shared_ptr<const platform::ContentCatalog> catalog) {
  if (catalog == nullptr || catalog->empty()) return;
  Catalogs[name] = std::move(catalog);
  CurrentCatalog = name;
}

std::vector<platform::ContentLocation> ModManager::FindAssetLocations(const std::string& key) {
  for (const std::string& name : {CurrentCatalog, std::string("Default")}) {
    auto found = Catalogs.find(name);
    if (found == Catalogs.end()) continue;
    // The first catalogue with a hit answers alone, without merging: a label with two entries in
    // "Online" and five in "Default" gives two while "Online" is current.
    std::vector<platform::ContentLocation> locations = found->second->Locate(key);
    if (!locations.empty()) return locations;
  }
  return {};
}

std::vector<platform::ContentLocation> ModManager::GetAssetLocations(const std::string& key) {
  std::vector<platform::ContentLocation> locations = FindAssetLocations(key);
  if (locations.empty()) platform::Log::Error("Asset " + key + " not be found in " + CurrentCatalog);
  return locations;
}

std::optional<platform::ContentLocation> ModManager::GetAssetLocation(const std::string& key) {
  std::vector<platform::ContentLocation> locations = GetAssetLocations(key);
  if (locations.empty()) return std::nullopt;
  return locations.front();
}

}  // namespace toolkit
