/*
 * Registers the asset types with the given content system, skipping the picture list and piece set
 * types when it already knows them by their type names.
 */
#include "toolkit/content/ContentTypes.h"

#include "platform/content/ContentSystem.h"
#include "toolkit/content/AddressableAssetList.h"
#include "toolkit/content/ChessPieceSetBundle.h"
#include "toolkit/media/MediaServiceComponents.h"

namespace toolkit {

void ContentTypes::Register(platform::ContentSystem& content) {
  if (!content.HasType(AddressableAssetList::kTypeName)) AddressableAssetList::RegisterType(content);
  if (!content.HasType(ChessPieceSetBundle::kTypeName)) ChessPieceSetBundle::RegisterType(content);
  MediaServiceComponents::RegisterTypes(content);
}

}  // namespace toolkit
