/*
 * Keeps two separate sprite tables behind one mutex. Get loads files from the sprite folder and
 * remembers the outcome, failures included. Named hands out one shared placeholder per content key
 * at once and fills in its size and texture when the resolver delivers. SetResolver may come
 * before or after the first Named call, since it asks for the keys still without a picture.
 * Resolver calls are made with the mutex released.
 */
#include "platform/ui/Sprite.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {

struct Cache {
  std::mutex mutex;
  std::filesystem::path folder = "content/sprites";
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;  // null: tried and failed
  // Placeholders of content keys, shared by every image showing the key, so the
  // picture reaches all of them when it arrives.
  struct Placeholder {
    std::shared_ptr<Sprite> sprite;
    // True once the current resolver has been asked for this key, so repeated Named calls do not
    // ask again.
    bool asked = false;
  };
  std::map<std::string, Placeholder, std::less<>> named;
  SpriteAssets::Resolver resolver;
};

Cache& TheCache() {
  // Built on first use, so it is ready even for callers that run during static initialization.
  static Cache cache;
  return cache;
}

Status ReadSprite(const std::filesystem::path& file, const std::string& key, std::shared_ptr<const Sprite>& out) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A file that could not be opened leaves the stream failed, which is caught here before
  // decoding.
  if (!in) return Status::Error("SPRITE_UNREADABLE", "cannot read " + file.string());
  auto texture = std::make_shared<Texture>();
  if (Status status = Texture::Decode(bytes.str(), key, *texture); !status) return status;
  out = SpriteAssets::Whole(std::move(texture), key);
  return {};
}

}  // namespace

std::shared_ptr<Sprite> SpriteAssets::Whole(std::shared_ptr<const Texture> texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  // The size is read before the texture is moved away below.
  sprite->size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite->pivot = {0.5f, 0.5f};
  sprite->texture = std::move(texture);
  return sprite;
}

namespace {

void Ask(const SpriteAssets::Resolver& resolver, const std::string& key, const std::shared_ptr<Sprite>& sprite) {
  // The callback holds the sprite weakly, so a pending delivery does not keep it alive. A null
  // texture leaves the placeholder as it was, and `asked` stays set, so Named does not retry until
  // a resolver is set again.
  resolver(key, [weak = std::weak_ptr<Sprite>(sprite)](std::shared_ptr<const Texture> texture) {
    auto placeholder = weak.lock();
    if (placeholder == nullptr || texture == nullptr) return;
    placeholder->size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    placeholder->texture = std::move(texture);
  });
}

}  // namespace

std::shared_ptr<const Sprite> SpriteAssets::Named(std::string key) {
  Cache& cache = TheCache();
  Resolver resolver;
  std::shared_ptr<Sprite> sprite;
  {
    std::lock_guard lock(cache.mutex);
    // Creates an empty entry for a new key; it gets its sprite before the lock is released, so
    // other users of the table find no null sprite in it.
    Cache::Placeholder& placeholder = cache.named[key];
    if (placeholder.sprite == nullptr) {
      placeholder.sprite = std::make_shared<Sprite>();
      placeholder.sprite->name = key;
      placeholder.sprite->pivot = {0.5f, 0.5f};
    }
    sprite = placeholder.sprite;
    // With no resolver yet, `asked` stays false and SetResolver picks the key up later.
    if (sprite->texture != nullptr || placeholder.asked || !cache.resolver) return sprite;
    // Marked before the lock is released, so a second caller for the same key does not ask as
    // well.
    placeholder.asked = true;
    resolver = cache.resolver;
  }
  // Outside the lock: a resolver may deliver at once.
  Ask(resolver, key, sprite);
  return sprite;
}

void SpriteAssets::SetResolver(Resolver resolver) {
  Cache& cache = TheCache();
  std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> unresolved;
  {
    std::lock_guard lock(cache.mutex);
    cache.resolver = resolver;
    // Keys named before (a scene read before the content system started) are asked now.
    for (auto& [key, placeholder] : cache.named) {
      // Keys still without a picture are asked again even if an earlier resolver was asked. An
      // empty resolver resets the flag, leaving them for the next one.
      placeholder.asked = resolver && placeholder.sprite->texture == nullptr;
      if (placeholder.asked) unresolved.emplace_back(key, placeholder.sprite);
    }
  }
  for (const auto& [key, sprite] : unresolved) Ask(resolver, key, sprite);
}

void SpriteAssets::SetFolder(std::filesystem::path folder) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.folder = std::move(folder);
  // Drops remembered failures and sprites added by Put too, so keys are looked up afresh in the
  // new folder. Images holding an old sprite keep it, and content placeholders are untouched.
  cache.sprites.clear();
}

std::filesystem::path SpriteAssets::folder() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.folder;
}

bool SpriteAssets::Has(std::string_view key) {
  {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    // A remembered failure does not count here and falls through to the file check. The lock must
    // end with this block, because folder() below takes the same non-recursive mutex.
    if (auto found = cache.sprites.find(key); found != cache.sprites.end() && found->second) return true;
  }
  const std::filesystem::path base = folder() / std::string(key);
  return std::filesystem::exists(base.string() + ".png") || std::filesystem::exists(base.string() + ".jpg");
}

std::shared_ptr<const Sprite> SpriteAssets::Get(std::string_view key) {
  Cache& cache = TheCache();
  // Held through reading and decoding, so two threads cannot load the same key twice. Nothing
  // called from here may lock the cache again, hence cache.folder rather than folder().
  std::lock_guard lock(cache.mutex);
  if (auto found = cache.sprites.find(key); found != cache.sprites.end()) return found->second;
  std::shared_ptr<const Sprite> sprite;
  Status status = Status::Error("SPRITE_MISSING", "no file " + (cache.folder / (std::string(key) + ".png")).string());
  for (const char* extension : {".png", ".jpg"}) {
    const std::filesystem::path file = cache.folder / (std::string(key) + extension);
    if (std::filesystem::exists(file)) {
      status = ReadSprite(file, std::string(key), sprite);
      // The first file found decides: a .png that does not decode is not replaced by a .jpg of the
      // same name.
      break;
    }
  }
  if (!status) Log::Error("sprite '" + std::string(key) + "' cannot be loaded: " + status.message());
  // A null result is stored too, which keeps a bad key from being read and logged on every call.
  cache.sprites.emplace(std::string(key), sprite);
  return sprite;
}

void SpriteAssets::Put(std::shared_ptr<const Sprite> sprite) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // The name is the key, so `sprite` must not be null; an entry already under that name is
  // replaced.
  const std::string name = sprite->name;
  cache.sprites.insert_or_assign(name, std::move(sprite));
}

}  // namespace platform
