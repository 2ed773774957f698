/*
 * Binds component classes to the type names, and their members to the field names, by which scene
 * data refers to them. Members not bound here, such as the display's CurrentSetName, cannot be set
 * through this registration.
 */
#include "toolkit/content/ContentComponents.h"

#include "toolkit/content/AllGallerySpriteList.h"
#include "toolkit/content/AtlasObjectDictionary.h"
#include "toolkit/content/ChessPieceSetLoader.h"
#include "toolkit/content/ChessPieceThumbnail.h"
#include "toolkit/content/ChessPiecesDisplayContainer.h"
#include "toolkit/content/ModManager.h"

namespace toolkit {

void ContentComponents::Register(platform::ComponentRegistry& registry) {
  // ModManager runs before every other component.
  registry.Register<ModManager>("ModManager")
      .ExecutionOrder(ModManager::kExecutionOrder)
      .Field("OnlineModUrl", &ModManager::OnlineModUrl);
  registry.Register<AllGallerySpriteList>("AllGallerySpriteList");
  // No fields are bound for the loader or the display: both start without a set and get one
  // through LoadSet, and the display finds its loader by object name.
  registry.Register<ChessPieceSetLoader>("ChessPieceSetLoader");
  registry.Register<ChessPiecesDisplayContainer>("ChessPiecesDisplayContainer");
  registry.Register<ChessPieceThumbnail>("ChessPieceThumbnail")
      .Field("Image", &ChessPieceThumbnail::Image)
      .Field("Button", &ChessPieceThumbnail::Button);
  registry.Register<AtlasObjectDictionary>("AtlasObjectDictionary")
      .Field("AtlasObjectsInInspector", &AtlasObjectDictionary::AtlasObjectsInInspector);
}

}  // namespace toolkit
