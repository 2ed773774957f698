/*
 * Drives the loading of the gallery's picture lists in a small lobby scene, from the overlay's
 * first frame to its removal or to the retry popup. Each test sets up the hooks and the content
 * first, then loads the lobby and steps the runtime until the lists or a popup appear. It then
 * checks the lists, the progress bar, the overlay and the stack of screens. Hooks, online address
 * and screen stack are static, so they outlast a scene and have to be reset after each test.
 */
#include "toolkit/content/AllGallerySpriteList.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "PeerProcess.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/toolkit/content/ContentFixture.h"
#include "toolkit/screens/UIScreenManager.h"

namespace toolkit {
namespace {

using platform::testing::StepUntil;
using platform::testing::WriteText;

// The tests find objects by their path in this scene, so renaming or moving one breaks them. The
// popups start inactive and appear only when shown. OkButton is the one button with a rectangle,
// because a test clicks it through the event system.
constexpr const char* kLobby = R"({"objects": [
  {"name": "CX_Manager", "components": [{"type": "CX_Manager"}]},
  {"name": "Canvas", "children": [
    {"name": "DailyLoginPopup", "active": false, "components": [{"type": "UIScreen"}]},
    {"name": "PromoPopUp", "active": false, "components": [{"type": "UIScreen"}]},
    {"name": "GenericPopupScreen", "active": false, "components": [{"type": "GenericPopupScreen"}], "children": [
      {"name": "Generic Text", "components": [{"type": "Label"}]},
      {"name": "Button Container", "children": [
        {"name": "OkButton", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [180, 80]},
          {"type": "Image"}, {"type": "Button"}]},
        {"name": "YesButton", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "NoButton", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "CancelButton", "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
    {"name": "Gallery", "components": [{"type": "AllGallerySpriteList"}], "children": [
      {"name": "LoadingScreen", "children": [
        {"name": "ProgressBar", "components": [{"type": "ProgressBar"}], "children": [
          {"name": "Fill", "components": [{"type": "Image", "imageType": "Filled", "raycastTarget": false}]}]}]}]}]},
  {"name": "ModManager", "components": [{"type": "ModManager"}]}
]})";

// Answers for the player in place of the game. Both answers start as false, so the overlay stays
// up until a test says that the player is there.
class Hooks : public GalleryHooks {
 public:
  bool player = false;
  bool canClaim = false;
  bool PlayerIsThere() override { return player; }
  bool PlayerCanClaimNewPlayerReward() override { return canClaim; }
};

class AllGallerySpriteListTest : public testing::ContentFixture {
 protected:
  // The hooks and the scene source have to be in place before LoadLobby, since loading starts as
  // soon as the scene runs.
  void SetUp() override {
    AllGallerySpriteList::SetHooks(hooks_);
    runtime_.AddSceneSource("Lobby", kLobby);
  }
  // All three are static and would otherwise leak into the next test, for example an online
  // address whose server has already stopped.
  void TearDown() override {
    AllGallerySpriteList::SetHooks(nullptr);
    ModManager::SetOnlineModUrl("");
    UIScreenManager::ResetScreenStack();
  }

  // A failed ASSERT leaves only this helper, which is why the tests wrap the call in
  // ASSERT_NO_FATAL_FAILURE. Without that they would go on to use a gallery that does not exist.
  void LoadLobby() {
    ASSERT_TRUE(runtime_.LoadScene("Lobby"));
    runtime_.Step(0.016f);
    runtime_.Step(0.016f);
  }
  // Usable only after LoadLobby, because the instance comes with the scene.
  AllGallerySpriteList& Gallery() const { return *AllGallerySpriteList::Instance(); }
  float FillAmount() const {
    const platform::GameObject* fill = runtime_.Find("Canvas/Gallery/LoadingScreen/ProgressBar/Fill");
    // The bar goes away with the overlay, so a missing one gives -1, which is no possible fill,
    // rather than a null access.
    return fill != nullptr ? fill->GetComponent<platform::Image>()->fillAmount() : -1.0f;
  }
  bool ListsLoaded() {
    // FeaturedSets stands for all the lists: the tests read the others directly after this returns
    // true.
    return StepUntil(runtime_, [&] { return Gallery().FeaturedSets != nullptr; });
  }
  bool OverlayUp() const { return runtime_.Find("Canvas/Gallery/LoadingScreen") != nullptr; }
  static std::vector<std::string> Names(const std::vector<platform::Sprite>& sprites) {
    std::vector<std::string> names;
    for (const auto& sprite : sprites) names.push_back(sprite.name);
    return names;
  }
  // The names are in stack order, with the screen in front last.
  static std::vector<std::string> StackNames() {
    std::vector<std::string> names;
    for (UIScreen* screen : UIScreenManager::ScreenStack()) names.push_back(screen->gameObject().name());
    return names;
  }

  std::shared_ptr<Hooks> hooks_ = std::make_shared<Hooks>();
};

TEST_F(AllGallerySpriteListTest, TheListsLoadWithTrimmedNames) {
  ASSERT_NO_FATAL_FAILURE(LoadLobby());
  ASSERT_TRUE(ListsLoaded());
  AllGallerySpriteList& gallery = Gallery();
  EXPECT_EQ(Names(gallery.BoardThumbnails->ClientAvailableSpriteList), (std::vector<std::string>{"Forest", "Crimson"}));
  EXPECT_EQ(Names(gallery.BoardRenders->ClientAvailableSpriteList), (std::vector<std::string>{"Forest", "Crimson"}));
  EXPECT_EQ(Names(gallery.SkinThumbnails->ClientAvailableSpriteList), (std::vector<std::string>{"Persian", "Siamese"}));
  ASSERT_TRUE(gallery.FeaturedSets->SpriteList.has_value());
  // This list keeps its full names and fills SpriteList, while the other lists are read from
  // ClientAvailableSpriteList with their prefix removed.
  EXPECT_EQ(Names(*gallery.FeaturedSets->SpriteList), (std::vector<std::string>{"Featured_Persian"}));
  EXPECT_TRUE(gallery.FeaturedSets->ClientAvailableSpriteList.empty());
  // The lobby asks by untrimmed names.
  auto sprite = gallery.BoardRenders->GetSprite("board_Forest");
  ASSERT_TRUE(sprite.has_value());
  EXPECT_EQ(sprite->size.x, 2.0f);
  EXPECT_EQ(sprite->pivot.x, 0.0f);
  // Lookup goes by the full name only: "board_Forest" is found, but the trimmed "Forest" that the
  // list displays is not.
  EXPECT_FALSE(gallery.BoardRenders->GetSprite("Forest").has_value());
}

TEST_F(AllGallerySpriteListTest, TheOverlayStaysUpUntilThePlayerIsThere) {
  ASSERT_NO_FATAL_FAILURE(LoadLobby());
  ASSERT_TRUE(ListsLoaded());
  EXPECT_TRUE(OverlayUp());
  const float before = Gallery().Progress();
  // 30 steps of 0.02 s are 0.6 s, in which the lists are loaded and only the player is missing.
  // The bar has to move in that time without ever being full.
  for (int i = 0; i < 30; ++i) runtime_.Step(0.02f);
  EXPECT_TRUE(OverlayUp());
  EXPECT_FALSE(Gallery().FullyLoaded);
  EXPECT_GT(Gallery().Progress(), before);  // still creeping
  EXPECT_FLOAT_EQ(FillAmount(), Gallery().Progress()) << "the bar shows it";
  EXPECT_LT(FillAmount(), 1.0f);

  // With the lists already there, the player was the last condition, so a single step must finish
  // the loading and remove the overlay.
  hooks_->player = true;
  runtime_.Step(0.02f);
  EXPECT_TRUE(Gallery().FullyLoaded);
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(StackNames().empty());  // this player has no reward to claim
}

TEST_F(AllGallerySpriteListTest, ARewardablePlayerSeesThePromotionInFrontOfTheDailyReward) {
  hooks_->player = true;
  hooks_->canClaim = true;
  ASSERT_NO_FATAL_FAILURE(LoadLobby());
  ASSERT_TRUE(StepUntil(runtime_, [&] { return Gallery().FullyLoaded; }));
  // The promotion stands last in the stack, so it covers the daily reward until it is closed.
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"DailyLoginPopup", "PromoPopUp"}));
}

TEST_F(AllGallerySpriteListTest, TheOnlineCatalogueIsDownloadedOncePerRunAndWinsOverDefault) {
  testpeer::PeerOptions options;
  options.script = "content_peer.js";
  testpeer::PeerProcess peer(options);
  ASSERT_EQ(peer.StartError(), "");
  const std::string base = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/mods";
  // The file description is taken by value because the command name is added to it before it is
  // sent to the server.
  auto serve = [&](nlohmann::json file) {
    file["cmd"] = "file";
    ASSERT_FALSE(peer.Command(file).is_null());
  };
  // The online catalogue has an entry for FeaturedSets alone, so the other lists must still come
  // from the default one. Locations are relative: the list is served below /mods, and its picture
  // beside the list.
  serve({{"path", "/mods/tabby_online.json"},
         {"body", R"({"entries": [{"key": "FeaturedSets", "type": "AddressableAssetList", "location": "lists/featured.json"}]})"}});
  serve({{"path", "/mods/lists/featured.json"}, {"body", R"({"assets": ["Online_Featured.png"]})"}});
  std::string png = platform::testing::PngBytes(1, 1, 1, 2, 3);
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string base64;
  // The picture is binary and the command is JSON, so it travels as base64. Three bytes form 24
  // bits, which are cut into four digits of 6 bits. If one byte is left at the end, it gives two
  // digits and two padding signs; two bytes give three digits and one.
  for (std::size_t i = 0; i < png.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(png[i]) << 16;
    if (i + 1 < png.size()) v |= static_cast<unsigned char>(png[i + 1]) << 8;
    if (i + 2 < png.size()) v |= static_cast<unsigned char>(png[i + 2]);
    base64 += digits[(v >> 18) & 63];
    base64 += digits[(v >> 12) & 63];
    base64 += i + 1 < png.size() ? digits[(v >> 6) & 63] : '=';
    base64 += i + 2 < png.size() ? digits[v & 63] : '=';
  }
  serve({{"path", "/mods/lists/Online_Featured.png"}, {"base64", base64}});
  // Set only after the files are on the server, and before the first lobby load, which fetches the
  // catalogue.
  ModManager::SetOnlineModUrl(base);

  // The second visit loads the scene anew within the same run. It has to show the same lists
  // without asking for the catalogue again.
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_NO_FATAL_FAILURE(LoadLobby());
    ASSERT_TRUE(ListsLoaded()) << "visit " << visit;
    // Both catalogues have a FeaturedSets entry. The online one must win, so the default
    // "Featured_Persian" may not appear.
    EXPECT_EQ(Names(*Gallery().FeaturedSets->SpriteList), (std::vector<std::string>{"Online_Featured"}));
    EXPECT_EQ(Names(Gallery().BoardRenders->ClientAvailableSpriteList), (std::vector<std::string>{"Forest", "Crimson"}));
    EXPECT_TRUE(OverlayUp()) << "each lobby load shows the overlay again";
  }
  EXPECT_EQ(ModManager::CurrentCatalog, "Online");
  int catalogueRequests = 0;
  // The comparison adds 1 for each request of the catalogue. Events without a path give an empty
  // string and add nothing.
  for (const auto& event : peer.Events()) catalogueRequests += event.value("path", "") == "/mods/tabby_online.json";
  EXPECT_EQ(catalogueRequests, 1);
}

TEST_F(AllGallerySpriteListTest, AFailedCatalogueDownloadGoesOnWithDefault) {
  testpeer::PeerOptions options;
  options.script = "content_peer.js";
  testpeer::PeerProcess peer(options);
  ASSERT_EQ(peer.StartError(), "");
  // The server runs but has no file at this address, so the download fails with an answer rather
  // than with a refused connection.
  ModManager::SetOnlineModUrl("http://127.0.0.1:" + std::to_string(peer.Port()) + "/nothing-here");
  platform::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(LoadLobby());
  ASSERT_TRUE(ListsLoaded());
  EXPECT_EQ(ModManager::CurrentCatalog, "Default");
  EXPECT_TRUE(log.ContainsSubstring("the online catalogue did not load"));
  EXPECT_EQ(Names(*Gallery().FeaturedSets->SpriteList), (std::vector<std::string>{"Featured_Persian"}));
}

TEST_F(AllGallerySpriteListTest, AFailedListOffersARetryAndKeepsTheBarShortOfFull) {
  // The list itself stays intact and only one of its pictures is missing, which must be enough to
  // fail the whole list.
  std::filesystem::remove(folder_ / "pictures/skin_Siamese.png");
  platform::LogCapture log;
  // The player is there from the start, so it can only be the failed list that keeps the overlay
  // up.
  hooks_->player = true;
  ASSERT_NO_FATAL_FAILURE(LoadLobby());
  ASSERT_TRUE(StepUntil(runtime_, [] { return !UIScreenManager::ScreenStack().empty(); }));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"GenericPopupScreen"}));
  EXPECT_TRUE(log.ContainsSubstring("AllGallerySpriteList - a list did not load: SkinThumbnails"));
  EXPECT_EQ(Gallery().BoardRenders, nullptr);  // what loaded was given back
  EXPECT_EQ(content_.cachedCount(), 0u);
  // 400 steps of 0.02 s are 8 s, enough time for a bar that only creeps upwards to pass the limit
  // if nothing held it back.
  for (int i = 0; i < 400; ++i) runtime_.Step(0.02f);
  EXPECT_LE(Gallery().Progress(), AllGallerySpriteList::kFailedBarLimit);
  EXPECT_TRUE(OverlayUp());

  // The picture has to be back before the click, because the click starts the loading again at
  // once.
  WriteText(folder_ / "pictures/skin_Siamese.png", platform::testing::PngBytes(2, 2, 1, 1, 1));
  auto& events = platform::EventSystem::Of(runtime_);
  // A real click by path, so it also checks that the popup's button can be hit and that the
  // overlay does not swallow the click.
  ASSERT_TRUE(events.Click("Canvas/GenericPopupScreen/Button Container/OkButton").handled());
  ASSERT_TRUE(StepUntil(runtime_, [&] { return Gallery().FullyLoaded; }));
  EXPECT_FALSE(OverlayUp());
  // The retry must also have closed its own popup, and no reward screen follows, since canClaim is
  // still false.
  EXPECT_TRUE(StackNames().empty());
}

TEST_F(AllGallerySpriteListTest, AListOfAnotherTypeInTheCatalogueIsRefusedAsAFailedList) {
  // A damaged or hostile catalogue: the thumbnails' key names a picture.
  WriteText(folder_ / "catalog.json", R"({"entries": [
    {"key": "BoardThumbnails", "type": "Texture", "location": "pictures/board_btn_Forest.png"},
    {"key": "BoardRenders", "type": "AddressableAssetList", "location": "pictures/BoardRenders.json"},
    {"key": "SkinThumbnails", "type": "AddressableAssetList", "location": "pictures/SkinThumbnails.json"},
    {"key": "FeaturedSets", "type": "AddressableAssetList", "location": "pictures/FeaturedSets.json"}]})");
  platform::LogCapture log;
  hooks_->player = true;
  ASSERT_NO_FATAL_FAILURE(LoadLobby());
  ASSERT_TRUE(StepUntil(runtime_, [] { return !UIScreenManager::ScreenStack().empty(); }));
  // The log names the list and the reason, which tells a wrong entry type apart from a missing
  // file. For the player both end in the same retry popup.
  EXPECT_TRUE(log.ContainsSubstring(
      "AllGallerySpriteList - a list did not load: BoardThumbnails: the catalogue's entry is not a picture list"));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"GenericPopupScreen"}));
  EXPECT_EQ(Gallery().BoardThumbnails, nullptr);
  // The entry for BoardRenders is valid, yet its list is empty too: one failed list makes the
  // gallery give back the ones that did load.
  EXPECT_EQ(Gallery().BoardRenders, nullptr);
  // Another 0.6 s without a click must change nothing, even though the player is there.
  for (int i = 0; i < 30; ++i) runtime_.Step(0.02f);
  EXPECT_FALSE(Gallery().FullyLoaded);
  EXPECT_TRUE(OverlayUp());
}

}  // namespace
}  // namespace toolkit
