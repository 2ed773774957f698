// The stand-in ad network: a rewarded ad plays a video full window with a close
// button and reports the reward only when played to its end; no video: no fill;
// events on the network's own thread.
#include <gmock/gmock.h>

#include <mutex>
#include <thread>

#include "platform/core/Runtime.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/VideoDecoder.h"
#include "platform/services/StandInAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/media/SteadyVideos.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

class StandInAdNetworkTest : public ::testing::Test {
 protected:
  // Installing a decoder returns the one it replaces. That one is kept in previous_ so that
  // TearDown can put it back, because the installed decoder is shared state that outlives a single
  // test.
  void SetUp() override {
    UiComponents::Register(runtime_.registry());
    MediaComponents::Register(runtime_.registry());
    previous_ = VideoDecoder::Install(std::make_shared<testing::SteadyVideos>(10));
  }
  void TearDown() override { VideoDecoder::Install(previous_); }

  // The callbacks are attached before Load, so the load's own outcome is recorded too. The Flush
  // at the end means the outcome is already in events_ and in IsLoaded when the test gets the ad
  // back.
  std::shared_ptr<RewardedAd> LoadedAd(StandInAdNetwork& network) {
    auto ad = network.CreateRewardedAd("unit-1");
    Watch(*ad);
    ad->OnUserEarnedReward = Note("reward");
    ad->Load();
    network.Flush();
    return ad;
  }
  void Watch(NetworkAd& ad) {
    ad.OnAdLoaded = Note("loaded");
    ad.OnAdOpening = Note("opening");
    ad.OnAdClosed = Note("closed");
    // A failure is recorded with its text but without its thread, so threads_ holds only the
    // callbacks made by Note.
    ad.OnAdFailedToLoad = [this](const std::string& error) {
      std::lock_guard lock(mutex_);
      events_.push_back("failed: " + error);
    };
  }
  // The text is captured by value because the callback runs long after this call has returned. It
  // runs on the network's thread while the test may be reading, hence the lock around both lists.
  std::function<void()> Note(std::string what) {
    return [this, what] {
      std::lock_guard lock(mutex_);
      events_.push_back(what);
      threads_.push_back(std::this_thread::get_id());
    };
  }
  void Frames(int count) {
    // One step is 0.05 s, so 20 frames make one second of video.
    for (int i = 0; i < count; ++i) runtime_.Step(0.05f);
  }
  void Close() {
    GameObject* close = runtime_.Find("StandInAd/Close");
    // A failed ASSERT leaves only this helper, and the test goes on. The null check still has to
    // come first, because the button is used on the next line.
    ASSERT_NE(close, nullptr);
    close->GetComponent<Button>()->onClick.Invoke();
    Frames(1);
  }
  // Returns a copy made under the lock, so a matcher can walk it while the network's thread is
  // free to add more.
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

  Runtime runtime_;
  std::shared_ptr<VideoDecoder> previous_;
  std::shared_ptr<VideoClip> clip_ = std::make_shared<VideoClip>("Lesson", std::make_shared<std::string>("video"));
  std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

TEST_F(StandInAdNetworkTest, AnAdWatchedToItsEndEarnsTheRewardThenCloses) {
  StandInAdNetwork network("test network", [this] { return clip_; });
  auto ad = LoadedAd(network);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  Frames(1);
  ASSERT_NE(runtime_.Find("StandInAd/Video"), nullptr) << "the video plays over the whole window";
  EXPECT_FALSE(ad->IsLoaded()) << "an ad is shown once";
  Frames(30);  // 1.5 s: past the video's 1 s
  Close();
  // The closing event arrives on another thread, so the list is complete only after this Flush.
  // The order matters: the reward must come before the closing.
  network.Flush();
  EXPECT_THAT(Events(), ElementsAre("loaded", "opening", "reward", "closed"));
  for (const auto& thread : threads_) EXPECT_NE(thread, std::this_thread::get_id());
  EXPECT_EQ(runtime_.Find("StandInAd"), nullptr);
}

TEST_F(StandInAdNetworkTest, AnAdClosedEarlyEarnsNothing) {
  StandInAdNetwork network("test network", [this] { return clip_; });
  auto ad = LoadedAd(network);
  ad->Show();
  // Five steps of 0.05 s stop well before the end, so the close button is pressed while the video
  // is still running.
  Frames(5);  // 0.25 s of the 1 s
  Close();
  network.Flush();
  EXPECT_THAT(Events(), ElementsAre("loaded", "opening", "closed"));
}

TEST_F(StandInAdNetworkTest, WithoutAVideoEveryLoadFailsWithNoFillAndShowDoesNothing) {
  StandInAdNetwork network("test network", [] { return nullptr; });
  auto ad = LoadedAd(network);
  EXPECT_THAT(Events(), ElementsAre(std::string("failed: ") + StandInAdNetwork::kNoFill));
  EXPECT_FALSE(ad->IsLoaded());
  // Showing an ad that did not load must put nothing on the screen, so no StandInAd object may
  // exist after the next frame.
  ad->Show();
  Frames(1);
  EXPECT_EQ(runtime_.Find("StandInAd"), nullptr);
}

TEST_F(StandInAdNetworkTest, ABannerNeverFillsWhileAnInterstitialPlaysWithoutAReward) {
  StandInAdNetwork network("test network", [this] { return clip_; });
  auto banner = network.CreateBannerAd("banner-1");
  Watch(*banner);
  banner->Load();
  network.Flush();
  EXPECT_THAT(Events(), ElementsAre(std::string("failed: ") + StandInAdNetwork::kNoBanners));
  EXPECT_FALSE(banner->IsLoaded());

  auto interstitial = network.CreateInterstitialAd("interstitial-1");
  Watch(*interstitial);
  interstitial->Load();
  network.Flush();
  ASSERT_TRUE(interstitial->IsLoaded());
  interstitial->Show();
  Frames(30);
  Close();
  network.Flush();
  // events_ is not cleared between the two ads, so the banner's failure still stands first. The 30
  // frames make 1.5 s, past the end of the video, and there is still no reward.
  EXPECT_THAT(Events(), ElementsAre(std::string("failed: ") + StandInAdNetwork::kNoBanners, "loaded", "opening", "closed"));
}

}  // namespace
}  // namespace platform
