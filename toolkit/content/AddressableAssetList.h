#pragma once
// AddressableAssetList: a content asset holding a list of pictures (textures named
// after their files), and the sprites made from them. Its file lists the pictures
// beside it:  {"assets": ["board_btn_Forest.png", "board_btn_Crimson.png"]}
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentHandle.h"
#include "platform/content/Texture.h"

namespace platform {
class ContentSystem;
}

namespace toolkit {

class AddressableAssetList {
 public:
  static constexpr const char* kTypeName = "AddressableAssetList";

  std::vector<std::shared_ptr<const platform::Texture>> AssetList;
  platform::ContentHandle AddressableHandle;  // the load that brought it, set by Load
  std::optional<std::vector<platform::Sprite>> SpriteList;
  std::vector<platform::Sprite> ClientAvailableSpriteList;  // names trimmed; what the lobby reads

  // Starts loading the list of that key (found through ModManager); a key found
  // nowhere gives a failed handle.
  static platform::ContentHandle Load(const std::string& addressablename);

  std::shared_ptr<const platform::Texture> Get(const std::string& name) const;
  // A sprite over the whole texture of that name, pivot at the lower-left corner.
  std::optional<platform::Sprite> GetSprite(const std::string& name) const;
  // Sprites over every texture, in order; with a prefix or suffix to trim, each is
  // renamed by cutting that many characters and copied to ClientAvailableSpriteList.
  void GenerateSpriteList(const std::string& trimprefix, const std::string& trimsuffix);
  void Release();

  // The content system's reader for this type.
  static void RegisterType(platform::ContentSystem& content);
};

}  // namespace toolkit
