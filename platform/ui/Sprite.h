#pragma once
// SpriteAssets: the sprites scene descriptions name by key ("sprite": "Board_Forest"),
// read from "content/sprites/<key>.png" (or .jpg) once per key and kept for the run.
// A file that is missing or does not decode is one error line naming it; the key
// then has no sprite (an image without a sprite draws its tint). Sprites loaded
// through the content system are set on images directly.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/Texture.h"
#include "platform/core/FieldCodec.h"

namespace platform {

class SpriteAssets {
 public:
  static void SetFolder(std::filesystem::path folder);
  static std::filesystem::path folder();
  // Whether that key has a sprite already (put or loaded) or a file in the sprite folder.
  static bool Has(std::string_view key);
  // The sprite of that key; null (logged once per key) when no file decodes.
  static std::shared_ptr<const Sprite> Get(std::string_view key);
  // Makes `sprite` the one returned for its name (tests, generated art).
  static void Put(std::shared_ptr<const Sprite> sprite);
  // The sprite of a content key, one per key. Its picture comes from the resolver
  // (the content system installs one) and appears on every image showing the key
  // when it arrives; until then, and when no picture comes, an image draws its tint.
  static std::shared_ptr<const Sprite> Named(std::string key);
  // Brings the picture of a content key: calls `deliver` once, now or later on the
  // main thread, with the texture (or null when the key has none).
  using Resolver = std::function<void(const std::string& key, std::function<void(std::shared_ptr<const Texture>)> deliver)>;
  static void SetResolver(Resolver resolver);
  // The whole texture as one sprite, pivot at its centre.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<const Texture> texture, std::string name);
};

// A sprite field of a scene description: its key ("" for none). A key with a file in the
// sprite folder is that picture (a broken file is logged and drawn as the tint); any other
// key is a content key whose picture the content system brings, kept by name meanwhile.
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> : FieldCopyByValue<std::shared_ptr<const Sprite>> {
  static Status Read(const nlohmann::json& value, std::shared_ptr<const Sprite>& out, FieldContext& context) {
    std::string key;
    Status status = FieldCodec<std::string>::Read(value, key, context);
    if (status) out = key.empty() ? nullptr : SpriteAssets::Has(key) ? SpriteAssets::Get(key) : SpriteAssets::Named(key);
    return status;
  }
};

}  // namespace platform
