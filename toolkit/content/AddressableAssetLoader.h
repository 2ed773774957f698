#pragma once
// AddressableAssetLoader<T>: loads every asset of type T under a label (the current
// catalogue first), adding each to AssetList as it arrives, then calls back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentHandle.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "toolkit/content/ModManager.h"

namespace toolkit {

template <class T>
class AddressableAssetLoader {
 public:
  using Callback = std::function<void(AddressableAssetLoader&)>;

  std::string AddressableAssetLabel;
  platform::ContentHandle AddressableLoadHandle;
  std::vector<std::shared_ptr<T>> AssetList;
  Callback callback;

  // The loader must stay where it is until the callback ran (or Unload).
  void Load(const std::string& labelname, Callback done) {
    AddressableAssetLabel = labelname;
    callback = std::move(done);
    platform::ContentSystem* content = ModManager::Content();
    std::vector<platform::ContentLocation> locations = ModManager::GetAssetLocations(labelname);
    if (content == nullptr || locations.empty()) {
      AddressableLoadHandle = platform::ContentHandle::Failed(
          platform::Status::Error("CONTENT_NOT_FOUND", "nothing under " + labelname));
      return;
    }
    AddressableLoadHandle = content->LoadAssetsAsync(locations, [this](const platform::ContentHandle::Item& item) {
      if (item.type == typeid(T)) AssetList.push_back(std::static_pointer_cast<T>(item.value));
    });
    AddressableLoadHandle.OnDone([this] {
      if (!AddressableLoadHandle.succeeded()) return;
      platform::Log::Info("All loaded");
      if (callback) callback(*this);
    });
  }

  void Unload() {
    AssetList.clear();
    AddressableLoadHandle.Release();
  }
};

}  // namespace toolkit
