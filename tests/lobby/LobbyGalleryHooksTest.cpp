// The menu scene's content lists behind their loading strip, with the lobby's hooks:
// the strip lifts once the lists are loaded and the client model has its player.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "LobbyFixture.h"
#include "lobby/LobbyGalleryHooks.h"
#include "platform/ui/Image.h"
#include "toolkit/content/AllGallerySpriteList.h"

namespace lobby {
namespace {

// Runs the menu scene with the lobby's hooks installed, and reads the loading strip through its
// path in the scene.
class LobbyGalleryHooksTest : public testing::LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    // The hooks go in before a test loads the menu, so the content lists have them from their
    // first frame.
    toolkit::AllGallerySpriteList::SetHooks(std::make_shared<LobbyGalleryHooks>());
  }
  void TearDown() override {
    // The hooks are held statically and would otherwise stay in place for the next test.
    toolkit::AllGallerySpriteList::SetHooks(nullptr);
    LobbyFixture::TearDown();
  }
  // False both when the strip is hidden and when the scene has none, so a test that expects false
  // should first have seen it true or know that the gallery exists.
  bool StripUp() const {
    const platform::GameObject* strip = runtime_->Find("Canvas/AllGallerySpriteList/LoadingScreen");
    return strip != nullptr && strip->activeInHierarchy();
  }
  // A missing fill gives -1, which fails the check for more than 0 instead of passing as an empty
  // bar.
  float BarFill() const {
    const platform::GameObject* fill = runtime_->Find("Canvas/AllGallerySpriteList/LoadingScreen/ProgressBar/Fill");
    return fill != nullptr ? fill->GetComponent<platform::Image>()->fillAmount() : -1.0f;
  }
};

TEST_F(LobbyGalleryHooksTest, TheStripWaitsForThePlayerAndLiftsWithIt) {
  ASSERT_NO_FATAL_FAILURE(LoadMenu());
  toolkit::AllGallerySpriteList* gallery = toolkit::AllGallerySpriteList::Instance();
  ASSERT_NE(gallery, nullptr) << "the menu scene has its content lists";
  // Waits for the lists first, so that the player is what the strip still waits for in the checks
  // that follow.
  ASSERT_TRUE(RunUntil([&] { return gallery->SkinThumbnails != nullptr && gallery->BoardRenders != nullptr; }));
  Frames(10);
  EXPECT_TRUE(StripUp()) << "no player yet";
  EXPECT_FALSE(gallery->FullyLoaded);
  EXPECT_GT(BarFill(), 0.0f) << "the bar creeps";
  EXPECT_LT(BarFill(), 1.0f);

  GivePlayer("p1", "Whiskers");
  ASSERT_TRUE(RunUntil([&] { return gallery->FullyLoaded; }));
  EXPECT_FALSE(StripUp());
  const std::vector<std::string> stack = StackNames();
  EXPECT_EQ(std::count(stack.begin(), stack.end(), "PromoPopUp"), 0) << "this player has no reward to claim";
}

TEST_F(LobbyGalleryHooksTest, ARewardablePlayerMeetsTheCalendarWithThePromotionOverIt) {
  ASSERT_NO_FATAL_FAILURE(LoadMenu());
  toolkit::AllGallerySpriteList* gallery = toolkit::AllGallerySpriteList::Instance();
  ASSERT_NE(gallery, nullptr);
  // No frame runs between giving the player and setting the flag, so the frames that lift the
  // strip already see a player with a reward to claim.
  GivePlayer("p1", "Whiskers")->playerCanClaimNewPlayerReward = true;
  ASSERT_TRUE(RunUntil([&] { return gallery->FullyLoaded; }));
  const std::vector<std::string> stack = StackNames();
  // The size is unsigned, so size() - 2 would wrap round on a shorter stack; this has to end the
  // test.
  ASSERT_GE(stack.size(), 2u);
  EXPECT_EQ(stack[stack.size() - 2], "DailyLoginPopup");
  EXPECT_EQ(stack.back(), "PromoPopUp");
  EXPECT_EQ(std::count(stack.begin(), stack.end(), "PromoPopUp"), 1) << "opened once";
  EXPECT_FALSE(log_.ContainsSubstring("Could not find screen"));
}

TEST_F(LobbyGalleryHooksTest, WithoutTheDailyLoginScreenTheRewardWaits) {
  // Calls the hooks directly with no menu loaded. They must notice the absent screen themselves
  // and log their own message, not try a push that logs "Could not find screen".
  LobbyGalleryHooks hooks;
  hooks.OpenNewPlayerRewardScreens();
  EXPECT_TRUE(StackNames().empty()) << "no scene, no screens";
  EXPECT_TRUE(log_.ContainsSubstring("no daily-login screen in this scene; the new-player reward waits"));
  EXPECT_FALSE(log_.ContainsSubstring("Could not find screen"));
}

TEST_F(LobbyGalleryHooksTest, TheHooksReadTheClientModelsPlayer) {
  LobbyGalleryHooks hooks;
  EXPECT_FALSE(hooks.PlayerIsThere());
  EXPECT_FALSE(hooks.PlayerCanClaimNewPlayerReward());
  model::Ref<model::Player> player = GivePlayer("p1", "Whiskers");
  EXPECT_TRUE(hooks.PlayerIsThere());
  EXPECT_FALSE(hooks.PlayerCanClaimNewPlayerReward());
  // Changes the object already handed to the model, with no second update; the hooks must read the
  // player at the time of the call and keep no copy of the flag.
  player->playerCanClaimNewPlayerReward = true;
  EXPECT_TRUE(hooks.PlayerCanClaimNewPlayerReward());
}

}  // namespace
}  // namespace lobby
