#pragma once
// AllGallerySpriteList: loads the lobby's four picture lists behind a loading
// overlay (child "LoadingScreen", with a creeping bar: the ProgressBar of the child
// "ProgressBar"). The online
// catalogue is fetched first, once per run; if it cannot be had the lists come from
// "Default". The overlay lifts once "BoardRenders", "BoardThumbnails" and
// "SkinThumbnails" are there and the logged-in player too; then, for a player who
// may claim the new-player reward, the reward screens open.
// A list that fails to load, or a catalogue entry of a list's name that is not a
// picture list, gives back what loaded and offers a retry in the message box; the
// bar stays short of full meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentHandle.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "toolkit/ChildDict.h"
#include "toolkit/content/AddressableAssetList.h"
#include "toolkit/content/GalleryHooks.h"
#include "toolkit/widgets/ProgressBar.h"

namespace toolkit {

class AllGallerySpriteList : public ChildDict {
 public:
  static constexpr float kFailedBarLimit = 0.95f;

  static AllGallerySpriteList* Instance() { return instance_.get(); }
  // Installed by the lobby; the default one knows of no player.
  static void SetHooks(std::shared_ptr<GalleryHooks> hooks) { hooks_ = std::move(hooks); }

  std::shared_ptr<AddressableAssetList> BoardRenders;
  std::shared_ptr<AddressableAssetList> BoardThumbnails;
  std::shared_ptr<AddressableAssetList> SkinThumbnails;
  std::shared_ptr<AddressableAssetList> FeaturedSets;
  bool FullyLoaded = false;

  // The loading bar's value; 0 without a bar.
  float Progress() const;

  void PreInit() override;
  void Init() override;
  void OnFixedUpdate() override;
  void OnDestroy() override;

 private:
  void StartLoading();
  platform::Routine LoadAll();
  void OfferRetry(const std::string& why);
  void ReleaseLists();
  static GalleryHooks& Hooks();
  ProgressBar* Bar() const;

  bool failed_ = false;

  static inline platform::Ref<AllGallerySpriteList> instance_;
  static inline std::shared_ptr<GalleryHooks> hooks_;
  std::vector<platform::ContentHandle> loads_;  // given back when this goes
};

}  // namespace toolkit
