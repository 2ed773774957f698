/*
 * Loading goes through the reader that RegisterType installs: its first step parses the JSON, then
 * fetches and decodes each picture, and its second moves the results into shared textures in a new
 * list. Load starts such a load and, when it is done, stores the handle in the list it produced,
 * so the list and its handle hold each other until Release parts them. Sprites are made from the
 * textures on request, by GetSprite or GenerateSpriteList.
 */
#include "toolkit/content/AddressableAssetList.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentSystem.h"
#include "toolkit/content/ModManager.h"
#include "toolkit/util/Cleanbox.h"

namespace toolkit {

namespace {

// The texture must not be null; both callers test it first. A 200 by 100 texture gives a sprite of
// size {200, 100}.
platform::Sprite WholeSprite(const std::shared_ptr<const platform::Texture>& texture) {
  platform::Sprite sprite;
  sprite.name = texture->name;
  sprite.texture = texture;
  sprite.origin = {0, 0};
  sprite.size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite.pivot = {0, 0};
  return sprite;
}

}  // namespace

platform::ContentHandle AddressableAssetList::Load(const std::string& addressablename) {
  platform::ContentSystem* content = ModManager::Content();
  std::optional<platform::ContentLocation> location = ModManager::GetAssetLocation(addressablename);
  if (content == nullptr || !location) {
    // A missing content system and an unknown key both end in a failed handle, so the caller can
    // wait on it and read its status as for a real load.
    return platform::ContentHandle::Failed(
        platform::Status::Error("CONTENT_NOT_FOUND", "no location for " + addressablename));
  }
  platform::ContentHandle handle = content->LoadAssetAsync(*location);
  // The callback is registered on the very state it needs, so it holds that state weakly; a strong
  // pointer would let the state keep itself alive.
  handle.OnDone([weak = std::weak_ptr<platform::ContentHandle::State>(handle.state())] {
    platform::ContentHandle done(weak.lock());
    if (auto list = done.Result<AddressableAssetList>()) list->AddressableHandle = done;
  });
  return handle;
}

std::shared_ptr<const platform::Texture> AddressableAssetList::Get(const std::string& name) const {
  for (const auto& texture : AssetList) {
    // Empty entries are skipped, and of two textures with the same name the first wins.
    if (texture != nullptr && texture->name == name) return texture;
  }
  return nullptr;
}

std::optional<platform::Sprite> AddressableAssetList::GetSprite(const std::string& name) const {
  auto texture = Get(name);
  if (texture == nullptr) return std::nullopt;
  return WholeSprite(texture);
}

void AddressableAssetList::GenerateSpriteList(const std::string& trimprefix, const std::string& trimsuffix) {
  // Starts from a fresh list, so a second call replaces the earlier sprites instead of adding to
  // them.
  SpriteList.emplace();
  for (const auto& texture : AssetList) {
    if (texture != nullptr) SpriteList->push_back(WholeSprite(texture));
  }
  // With nothing to trim, ClientAvailableSpriteList stays as it was and only SpriteList is filled.
  if (trimprefix.empty() && trimsuffix.empty()) return;
  // The cut goes by length: a prefix of 10 characters, "board_btn_", turns "board_btn_Forest" into
  // "Forest".
  for (platform::Sprite& sprite : *SpriteList) sprite.name = Cleanbox::TrimText(sprite.name, trimprefix, trimsuffix);
  ClientAvailableSpriteList = *SpriteList;
}

void AddressableAssetList::Release() {
  if (SpriteList) SpriteList.reset();
  // The handle holds this list: take it out first, then give it back.
  platform::ContentHandle handle = std::exchange(AddressableHandle, {});
  // Giving the handle back can destroy this list, so no member may be used after this. A second
  // call finds an empty handle and skips it.
  if (handle.valid()) handle.Release();
}

void AddressableAssetList::RegisterType(platform::ContentSystem& content) {
  using Textures = std::vector<platform::Texture>;
  content.RegisterType<AddressableAssetList, Textures>(
      kTypeName,
      [](const std::string& bytes, const platform::ContentLocation& at, const platform::ContentFetcher& fetcher,
         Textures& out) -> platform::Status {
        // Parsing without exceptions marks bad JSON as discarded, which the next test turns into
        // an error status.
        nlohmann::json list = nlohmann::json::parse(bytes, nullptr, false);
        if (list.is_discarded() || !list.is_object() || !list.contains("assets") || !list["assets"].is_array()) {
          return platform::Status::Error("CONTENT_BAD_ASSET", at.key + ": an asset list is {\"assets\": [files]}");
        }
        for (const auto& file : list["assets"]) {
          if (!file.is_string()) return platform::Status::Error("CONTENT_BAD_ASSET", at.key + ": a file name is a text");
          std::string picture;
          platform::Status status = fetcher.FetchRelative(file.get<std::string>(), picture);
          platform::Texture texture;
          // Fetching and decoding share one status, so a picture that was not fetched is never
          // decoded. The first failure of either kind ends the whole load; there are no partial
          // lists.
          if (status) {
            const std::string name = std::filesystem::path(file.get<std::string>()).stem().string();
            status = platform::Texture::Decode(picture, name, texture);
          }
          if (!status) return platform::Status::Error(status.name(), at.key + ": " + status.message());
          out.push_back(std::move(texture));
        }
        return {};
      },
      [](Textures& textures, const platform::ContentLocation&, std::shared_ptr<AddressableAssetList>& out) {
        out = std::make_shared<AddressableAssetList>();
        // Keeps the order of the file, which GenerateSpriteList then follows.
        for (auto& texture : textures) out->AssetList.push_back(std::make_shared<platform::Texture>(std::move(texture)));
        return platform::Status{};
      });
}

}  // namespace toolkit
