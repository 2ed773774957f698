/*
 * Offers rewarded, interstitial and banner ads that play local video clips. The Create methods
 * return an Ad that refers back to the network, so the network must outlive its ads. Load picks a
 * clip on the caller's thread and posts the outcome to thread_; Show hands that clip to
 * StandInAdOverlay, whose close callback posts the reward and close events to the same thread.
 */
#include "platform/services/StandInAdNetwork.h"

#include <atomic>
#include <future>

#include "platform/core/Log.h"
#include "platform/services/StandInAdOverlay.h"

namespace platform {

// One ad: loaded and shown once. Its events go out on the network's thread.
class StandInAdNetwork::Ad final : public RewardedAd, public std::enable_shared_from_this<Ad> {
 public:
  enum class Kind { Rewarded, Interstitial, Banner };
  Ad(StandInAdNetwork& network, std::string unit, Kind kind)
      : network_(network), unit_(std::move(unit)), rewarded_(kind == Kind::Rewarded), banner_(kind == Kind::Banner) {}

  void Load() override {
    // A banner skips the video source, so its clip_ is null and the posted step reports
    // kNoBanners. An empty videos_ also gives a null clip, reported as kNoFill.
    clip_ = network_.videos_ && !banner_ ? network_.videos_() : nullptr;
    // The posted step owns a reference, so the ad lives until its event has gone out even if the
    // game lets go of it.
    auto self = shared_from_this();
    network_.thread_.Post([self] {
      if (!self->clip_) {
        if (self->OnAdFailedToLoad) self->OnAdFailedToLoad(self->banner_ ? kNoBanners : kNoFill);
        return;
      }
      self->loaded_ = true;
      if (self->OnAdLoaded) self->OnAdLoaded();
    });
  }

  bool IsLoaded() const override { return loaded_; }

  void Show() override {
    // Takes the flag in one step: of two calls after one load, the second finds false and returns.
    // Showing again needs another Load.
    if (!loaded_.exchange(false)) return;
    auto self = shared_from_this();
    const bool opened = StandInAdOverlay::Open(clip_, rewarded_, [self](bool watchedToEnd) {
      self->network_.thread_.Post([self, watchedToEnd] {
        // The reward goes out ahead of the close, and an interstitial watched to its end gives
        // none.
        if (watchedToEnd && self->rewarded_ && self->OnUserEarnedReward) self->OnUserEarnedReward();
        if (self->OnAdClosed) self->OnAdClosed();
      });
    });
    if (!opened) return;
    Log::Info(network_.name_ + " - showing a stand-in ad for " + unit_);
    network_.thread_.Post([self] {
      if (self->OnAdOpening) self->OnAdOpening();
    });
  }

 private:
  StandInAdNetwork& network_;
  const std::string unit_;
  const bool rewarded_;
  const bool banner_;
  std::shared_ptr<VideoClip> clip_;  // main thread
  std::atomic<bool> loaded_{false};
};

// thread_ is declared after name_, so the name is already built when the thread receives it.
StandInAdNetwork::StandInAdNetwork(std::string name, VideoSource videos)
    : name_(std::move(name)), videos_(std::move(videos)), thread_(name_) {}

StandInAdNetwork::~StandInAdNetwork() = default;

void StandInAdNetwork::Initialize(std::function<void()> onComplete) {
  thread_.Post([this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    Log::Info(name_ + " - initialised (stand-in: no ads leave this machine)");
    if (onComplete) onComplete();
  });
}

std::shared_ptr<RewardedAd> StandInAdNetwork::CreateRewardedAd(const std::string& unitID) {
  return std::make_shared<Ad>(*this, unitID, Ad::Kind::Rewarded);
}

std::shared_ptr<NetworkAd> StandInAdNetwork::CreateInterstitialAd(const std::string& unitID) {
  return std::make_shared<Ad>(*this, unitID, Ad::Kind::Interstitial);
}

std::shared_ptr<NetworkAd> StandInAdNetwork::CreateBannerAd(const std::string& unitID) {
  return std::make_shared<Ad>(*this, unitID, Ad::Kind::Banner);
}

void StandInAdNetwork::Flush() {
  // Waiting here on the network's own thread would block the very thread that has to run the
  // posted step.
  if (thread_.IsCurrent()) return;
  std::promise<void> done;
  thread_.Post([&done] { done.set_value(); });
  done.get_future().wait();
}

}  // namespace platform
