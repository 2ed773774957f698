#include "toolkit/content/ContentComponents.h"

#include "platform/core/Runtime.h"
#include "toolkit/content/AllGallerySpriteList.h"
#include "toolkit/content/AtlasObjectDictionary.h"
#include "toolkit/content/ChessPieceSetLoader.h"
#include "toolkit/content/ChessPieceThumbnail.h"
#include "toolkit/content/ChessPiecesDisplayContainer.h"
#include "toolkit/content/ModManager.h"

namespace toolkit {

void ContentComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<ModManager>("ModManager").Field("OnlineModUrl", &ModManager::OnlineModUrl);
  registry.Register<AllGallerySpriteList>("AllGallerySpriteList");
  registry.Register<ChessPieceSetLoader>("ChessPieceSetLoader");
  registry.Register<ChessPiecesDisplayContainer>("ChessPiecesDisplayContainer");
  registry.Register<ChessPieceThumbnail>("ChessPieceThumbnail")
      .Field("Image", &ChessPieceThumbnail::Image)
      .Field("Button", &ChessPieceThumbnail::Button);
  registry.Register<AtlasObjectDictionary>("AtlasObjectDictionary")
      .Field("AtlasObjectsInInspector", &AtlasObjectDictionary::AtlasObjectsInInspector);
}

void ContentComponents::SetExecutionOrders(platform::Runtime& runtime) {
  runtime.SetExecutionOrder("ModManager", ModManager::kExecutionOrder);
}

}  // namespace toolkit
