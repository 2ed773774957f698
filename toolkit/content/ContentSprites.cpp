#include "toolkit/content/ContentSprites.h"

#include <utility>

#include "platform/content/ContentHandle.h"
#include "platform/content/ContentSystem.h"
#include "platform/ui/Sprite.h"
#include "toolkit/content/ModManager.h"

namespace toolkit {

void ContentSprites::Install() { platform::SpriteAssets::SetResolver(&ContentSprites::Resolve); }

void ContentSprites::Uninstall() {
  platform::SpriteAssets::SetResolver(nullptr);
  waiting_.clear();
}

void ContentSprites::CatalogueSettled() {
  std::vector<Waiting> waiting = std::exchange(waiting_, {});
  for (const Waiting& entry : waiting) Load(entry.key, entry.deliver);
}

void ContentSprites::Resolve(const std::string& key, Deliver deliver) {
  if (!ModManager::DefaultSettled()) {
    waiting_.push_back({key, std::move(deliver)});
    return;
  }
  Load(key, deliver);
}

void ContentSprites::Load(const std::string& key, const Deliver& deliver) {
  platform::ContentSystem* content = ModManager::Content();
  // Quietly: a sprite key need not be a catalogue key (an image may get its picture
  // from a screen's own load), so a miss is not an error here.
  const std::vector<platform::ContentLocation> locations = ModManager::FindAssetLocations(key);
  if (content == nullptr || locations.empty() || locations.front().type != "Texture") {
    deliver(nullptr);
    return;
  }
  platform::ContentHandle handle = content->LoadAssetAsync(locations.front());
  // Weakly: the load's own state holds this call, and a load the content system drops
  // (its runtime ends first) must not keep itself alive.
  handle.OnDone([load = std::weak_ptr<platform::ContentHandle::State>(handle.state()), deliver] {
    deliver(platform::ContentHandle(load.lock()).Result<platform::Texture>());
  });
}

}  // namespace toolkit
