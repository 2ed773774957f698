/*
 * Loads the gallery's four picture lists behind a loading overlay and lifts the overlay once they
 * and the player are there. Init starts the LoadAll routine, which waits for the catalogues, loads
 * the lists and publishes them in the list members. OnFixedUpdate runs alongside, polling those
 * members and moving the bar. On a failure the lists are released and a popup offers to run
 * LoadAll again, so the members, loads_, failed_ and FullyLoaded must be left ready for another
 * run.
 */
#include "toolkit/content/AllGallerySpriteList.h"

#include <algorithm>

#include "platform/content/ContentSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "toolkit/content/ModManager.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace toolkit {

GalleryHooks& AllGallerySpriteList::Hooks() {
  if (hooks_ == nullptr) hooks_ = std::make_shared<GalleryHooks>();
  return *hooks_;
}

ProgressBar* AllGallerySpriteList::Bar() const { return FindChild<ProgressBar>(gameObject(), "ProgressBar"); }

float AllGallerySpriteList::Progress() const {
  const ProgressBar* bar = Bar();
  return bar != nullptr ? bar->Progress() : 0.0f;
}

void AllGallerySpriteList::PreInit() {
  instance_ = this;
  ChildDict::PreInit();
}

void AllGallerySpriteList::Init() {
  ChildDict::Init();
  StartRoutine(LoadAll());
}

void AllGallerySpriteList::StartLoading() {
  FullyLoaded = false;
  failed_ = false;
  if (platform::GameObject* overlay = Get("LoadingScreen")) overlay->SetActive(true);
  if (ProgressBar* bar = Bar()) bar->SetProgress(0.0f);
}

platform::Routine AllGallerySpriteList::LoadAll() {
  StartLoading();
  // The second condition ends the wait when there is no content system; the routine then goes on
  // to the list loads, whose failure leads to the retry offer.
  co_await platform::WaitUntil{[] { return ModManager::DefaultSettled() || ModManager::Content() == nullptr; }};
  platform::ContentSystem* content = ModManager::Content();
  if (content != nullptr && ModManager::Catalogs.count("Online") == 0 && !ModManager::OnlineRequested()) {
    // Marked before the load is awaited, so a retry skips this block and goes straight to the
    // lists, even if the online catalogue failed.
    ModManager::MarkOnlineRequested();
    platform::Log::Info("load mpd: " + ModManager::GetModURL());
    if (!ModManager::HasOnlineAddress()) {
      // No content server is a setting, not a fault: the application carries the lists.
      platform::Log::Info("AllGallerySpriteList - no content server is set; the lists come from Default");
    } else {
      platform::ContentHandle catalog = content->LoadCatalogAsync(ModManager::GetModURL(), "Online");
      co_await catalog;
      if (auto online = catalog.Result<platform::ContentCatalog>()) {
        ModManager::SetMod("Online", online);
      } else {
        platform::Log::Error("AllGallerySpriteList - the online catalogue did not load (" + catalog.status().message() +
                             "); the lists come from Default");
      }
    }
  }

  static constexpr const char* kNames[] = {"BoardThumbnails", "BoardRenders", "SkinThumbnails", "FeaturedSets"};
  loads_.clear();
  for (const char* name : kNames) loads_.push_back(AddressableAssetList::Load(name));
  // All four loads were started above, so waiting for them in turn takes about as long as the
  // slowest. The local copy keeps the awaited handle apart from loads_, which ReleaseLists clears.
  for (std::size_t i = 0; i < loads_.size(); ++i) {
    platform::ContentHandle load = loads_[i];
    co_await load;
  }
  for (std::size_t i = 0; i < loads_.size(); ++i) {
    std::string why;
    if (!loads_[i].succeeded()) {
      why = std::string(kNames[i]) + ": " + loads_[i].status().message();
    } else if (loads_[i].Result<AddressableAssetList>() == nullptr) {
      // A damaged or hostile catalogue can name another type under a list's key.
      why = std::string(kNames[i]) + ": the catalogue's entry is not a picture list";
    }
    if (!why.empty()) {
      platform::Log::Error("AllGallerySpriteList - a list did not load: " + why);
      ReleaseLists();
      OfferRetry(why);
      co_return;
    }
  }
  // The indices follow the order of kNames, so a change there must be matched here. The members
  // are assigned only after every load has passed the checks, with no co_await from here to the
  // end.
  auto list = [this](std::size_t i) { return loads_[i].Result<AddressableAssetList>(); };
  BoardThumbnails = list(0);
  BoardRenders = list(1);
  SkinThumbnails = list(2);
  FeaturedSets = list(3);
  BoardThumbnails->GenerateSpriteList("board_btn_", "");
  BoardRenders->GenerateSpriteList("board_", "");
  SkinThumbnails->GenerateSpriteList("skin_", "");
  FeaturedSets->GenerateSpriteList("", "");
  platform::Log::Info("All Gallery Sprite List Loaded Successfully ");
}

void AllGallerySpriteList::OfferRetry(const std::string& why) {
  failed_ = true;
  GenericPopupScreen* popup = UIScreenManager::TryFind<GenericPopupScreen>();
  if (popup == nullptr) {
    platform::Log::Error("AllGallerySpriteList - no message box to offer a retry in (" + why + ")");
    return;
  }
  // The popup can outlive this component. The Ref then reads as null, and the button only closes
  // the popup.
  platform::Ref<AllGallerySpriteList> self(this);
  popup->SetUp("Could not load the content.", [self] {
    UIScreenManager::PopScreen();
    if (AllGallerySpriteList* gallery = self.get()) gallery->StartRoutine(gallery->LoadAll());
  });
}

// Serves both a failed load, where the members may still be null, and destruction. A repeated call
// finds null members and an empty loads_, and does nothing.
void AllGallerySpriteList::ReleaseLists() {
  for (auto* list : {&BoardRenders, &BoardThumbnails, &SkinThumbnails, &FeaturedSets}) {
    if (*list != nullptr) (*list)->Release();
    list->reset();
  }
  for (auto& load : loads_) load.Release();
  loads_.clear();
}

void AllGallerySpriteList::OnFixedUpdate() {
  if (FullyLoaded) return;
  if (ProgressBar* bar = Bar()) {
    // The bar shows no measured progress: each step adds a random 0 to 0.01, so going from 0 to 1
    // takes at least about 100 steps. After a failure the cap also pulls back a bar that had
    // already passed it.
    float progress = bar->Progress() + runtime().random().Range(0.0f, 0.01f);
    if (failed_) progress = std::min(progress, kFailedBarLimit);
    bar->SetProgress(progress);
  }
  // Null means not loaded yet. FeaturedSets needs no test, as LoadAll sets it in the same
  // uninterrupted stretch as the other three.
  if (BoardRenders == nullptr || BoardThumbnails == nullptr || SkinThumbnails == nullptr) return;
  if (!Hooks().PlayerIsThere()) return;
  // Set before the overlay and reward calls, so that later steps return at the top and these run
  // once per completed load; StartLoading clears it again.
  FullyLoaded = true;
  if (platform::GameObject* overlay = Get("LoadingScreen")) overlay->SetActive(false);
  if (Hooks().PlayerCanClaimNewPlayerReward()) Hooks().OpenNewPlayerRewardScreens();
}

void AllGallerySpriteList::OnDestroy() {
  ReleaseLists();
  ChildDict::OnDestroy();
}

}  // namespace toolkit
