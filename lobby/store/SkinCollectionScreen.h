#pragma once
// SkinCollectionScreen: the gallery's piece sets. "Btn Detailed View" opens the
// current set in the showcase, never with a price.
#include "lobby/store/ItemListScreen.h"
#include "platform/core/Ref.h"

namespace lobby {

class SkinCollectionScreen : public ItemListScreen {
 public:
  platform::Ref<platform::GameObject> CurrentlySelected;

  void Clicked(platform::GameObject* option) override;

 protected:
  Layout layout() const override {
    return {GalleryPictures::List::SkinThumbnails, true, "Image", "Skin Name", "piece_skin", false,
            "Btn Detailed View"};
  }
  void BeforeFilter(toolkit::ChoiceListing& list) override;
  void OnAction() override;
};

}  // namespace lobby
