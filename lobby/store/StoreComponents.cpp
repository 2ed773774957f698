/*
 * Ties the names under which scenes refer to the gallery and store components to the C++ classes
 * that implement them, in one call on the registry it is given.
 */
#include "lobby/store/StoreComponents.h"

#include "lobby/store/BoardCollectionScreen.h"
#include "lobby/store/BoardSelectionScreen.h"
#include "lobby/store/DetailedViewScreen_Board.h"
#include "lobby/store/DetailedViewScreen_Pieces.h"
#include "lobby/store/DetailedViewScreen_Set.h"
#include "lobby/store/GalleryScreen.h"
#include "lobby/store/SkinCollectionScreen.h"
#include "lobby/store/SkinSelectionScreen.h"
#include "lobby/store/StoreBrowser_Boards.h"
#include "lobby/store/StoreBrowser_Featured.h"
#include "lobby/store/StoreBrowser_Pieces.h"
#include "lobby/store/StoreScreen.h"
#include "platform/core/ComponentRegistry.h"

namespace lobby {

// The template argument chooses the class and the string is the name it is found by, so the two
// can differ. Renaming a class must leave its string alone, or scenes that use the old name no
// longer find it. A new component of these screens needs its own entry here.
void StoreComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<GalleryScreen>("GalleryScreen");
  registry.Register<SkinCollectionScreen>("SkinCollectionScreen");
  registry.Register<BoardCollectionScreen>("BoardCollectionScreen");
  registry.Register<SkinSelectionScreen>("SkinSelectionScreen");
  registry.Register<BoardSelectionScreen>("BoardSelectionScreen");
  registry.Register<DetailedViewScreen_Board>("DetailedViewScreen_Board");
  registry.Register<DetailedViewScreen_Pieces>("DetailedViewScreen_Pieces");
  registry.Register<DetailedViewScreen_Set>("DetailedViewScreen_Set");
  registry.Register<StoreScreen>("StoreScreen");
  registry.Register<StoreBrowser_Featured>("StoreBrowser_Featured");
  registry.Register<StoreBrowser_Boards>("StoreBrowser_Boards");
  registry.Register<StoreBrowser_Pieces>("StoreBrowser_Pieces");
}

}  // namespace lobby
