/*
 * Maps a List value to the loader's asset list and reads sprites from it. The lookups go through
 * Of, whose null means that the list is not there, and turn that into an empty vector or a null
 * sprite, so callers need not check the loader themselves.
 */
#include "lobby/store/GalleryPictures.h"

#include "toolkit/content/AddressableAssetList.h"
#include "toolkit/content/AllGallerySpriteList.h"

namespace lobby {

namespace {
// Sprites and ClientAvailable return references to this, so it has to outlive their calls.
const std::vector<platform::Sprite> kNone;
}  // namespace

const toolkit::AddressableAssetList* GalleryPictures::Of(List list) {
  const toolkit::AllGallerySpriteList* gallery = toolkit::AllGallerySpriteList::Instance();
  if (gallery == nullptr) return nullptr;
  switch (list) {
    case List::BoardRenders: return gallery->BoardRenders.get();
    case List::BoardThumbnails: return gallery->BoardThumbnails.get();
    case List::SkinThumbnails: return gallery->SkinThumbnails.get();
    case List::FeaturedSets: return gallery->FeaturedSets.get();
  }
  // Reached by a value without a case above; a new List entry needs its own case, or it reads as
  // an empty list.
  return nullptr;
}

const std::vector<platform::Sprite>& GalleryPictures::Sprites(List list) {
  const toolkit::AddressableAssetList* assets = Of(list);
  return assets != nullptr && assets->SpriteList ? *assets->SpriteList : kNone;
}

const std::vector<platform::Sprite>& GalleryPictures::ClientAvailable(List list) {
  const toolkit::AddressableAssetList* assets = Of(list);
  return assets != nullptr ? assets->ClientAvailableSpriteList : kNone;
}

std::shared_ptr<const platform::Sprite> GalleryPictures::Find(List list, const std::string& fileName) {
  const toolkit::AddressableAssetList* assets = Of(list);
  if (assets == nullptr) return nullptr;
  std::optional<platform::Sprite> sprite = assets->GetSprite(fileName);
  // The sprite goes into a new shared object, so the result does not depend on the list's
  // lifetime, and two lookups of one name give different pointers.
  return sprite ? std::make_shared<const platform::Sprite>(std::move(*sprite)) : nullptr;
}

}  // namespace lobby
