/*
 * Owns the sandbox store and two ad networks and registers them as the platform's current services
 * for its own lifetime. The networks receive a function instead of a clip, so the choice of video
 * is made whenever that function is called.
 */
#include "app/PurchaseServices.h"

#include "toolkit/media/VideoSystem.h"

namespace app {
namespace {

// What the sandbox sells: the game's six coin packs, as a store's console lists them.
std::vector<platform::StoreProduct> Catalogue() {
  return {{"iap_wk_64_coins", "64 coins", 99},        {"iap_wk_320_coins", "320 coins", 499},
          {"iap_wk_640_coins", "640 coins", 999},     {"iap_wk_1280_coins", "1280 coins", 1999},
          {"iap_wk_1920_coins", "1920 coins", 2999},  {"iap_wk_3200_coins", "3200 coins", 4999}};
}

// The first video the game's video service has loaded; none while it has none.
std::shared_ptr<platform::VideoClip> AnyGameVideo() {
  const toolkit::VideoSystem* videos = toolkit::VideoSystem::Instance();
  if (videos == nullptr) return nullptr;
  for (const auto& [name, item] : videos->VideoClipList) {
    // The pointer cast checks nothing at run time, so the recorded type is compared first. Entries
    // of another type are passed over.
    if (item.type == typeid(platform::VideoClip)) return std::static_pointer_cast<platform::VideoClip>(item.value);
  }
  return nullptr;
}

}  // namespace

PurchaseServices::PurchaseServices(const std::filesystem::path& ledger, platform::SandboxStore::Mode mode)
    : store_(ledger, Catalogue(), mode),
      firstNetwork_("StandInAdNetwork", &AnyGameVideo),
      secondNetwork_("StandInAdNetwork (second)", &AnyGameVideo) {
  // The members are registered by address, so this object has to stay where it is until the
  // destructor has run.
  platform::StoreService::SetCurrent(&store_);
  platform::AdNetwork::SetCurrent(&firstNetwork_, platform::AdNetworkSlot::First);
  platform::AdNetwork::SetCurrent(&secondNetwork_, platform::AdNetworkSlot::Second);
}

PurchaseServices::~PurchaseServices() {
  // Withdraws a service only while it is still the registered one, so a replacement installed in
  // the meantime stays in place.
  if (platform::StoreService::Current() == &store_) platform::StoreService::SetCurrent(nullptr);
  if (platform::AdNetwork::Current() == &firstNetwork_) platform::AdNetwork::SetCurrent(nullptr);
  if (platform::AdNetwork::Current(platform::AdNetworkSlot::Second) == &secondNetwork_) {
    platform::AdNetwork::SetCurrent(nullptr, platform::AdNetworkSlot::Second);
  }
}

}  // namespace app
