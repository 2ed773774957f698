#pragma once
// GalleryPictures: the lobby's four picture lists as the content loader holds them
// (AllGallerySpriteList), each empty until it has loaded. Pictures are looked up by
// their untrimmed file names, exactly: "board_" + a board name in the renders.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Texture.h"

namespace toolkit {
class AddressableAssetList;
}

namespace lobby {

class GalleryPictures {
 public:
  enum class List { BoardRenders, BoardThumbnails, SkinThumbnails, FeaturedSets };

  // The list's sprites (names trimmed where the loader trims them); empty until loaded.
  static const std::vector<platform::Sprite>& Sprites(List list);
  static const std::vector<platform::Sprite>& ClientAvailable(List list);
  // The sprite over the texture of exactly that file name; null when there is none.
  static std::shared_ptr<const platform::Sprite> Find(List list, const std::string& fileName);
  static std::shared_ptr<const platform::Sprite> BoardRender(const std::string& board) {
    return Find(List::BoardRenders, "board_" + board);
  }

 private:
  static const toolkit::AddressableAssetList* Of(List list);
};

}  // namespace lobby
