/*
 * Runs the three store tabs as canvas groups that stay in place and are faded in or out, so a tab
 * change rebuilds nothing. Showing the screen fills the tabs, then starts the routine that brings
 * in the featured tiles one after another. FirstLoad_Completed links one show to the next: while
 * it is false, the board and piece tabs are loaded again.
 */
#include "lobby/store/StoreScreen.h"

#include <vector>

#include "lobby/store/StoreBrowser_Boards.h"
#include "lobby/store/StoreBrowser_Featured.h"
#include "lobby/store/StoreBrowser_Pieces.h"
#include "net/GameClientModel.h"
#include "toolkit/TweenPresets.h"
#include "toolkit/widgets/ChoiceListing.h"

namespace lobby {

namespace {
constexpr const char* kFeatured = "StoreBrowser_Featured";
constexpr const char* kBoards = "StoreBrowser_Boards";
constexpr const char* kPieces = "StoreBrowser_Pieces";
}  // namespace

void StoreScreen::Init() {
  if (auto* tabs = Get<toolkit::ChoiceListing>("Tab Btns")) {
    tabs->SubscribeToChangedEvent([this](platform::GameObject* btn) { TopBarPressed(btn); });
  }
}

void StoreScreen::Reset() {
  // Zero seconds of fading puts the featured tab in front at once, whichever tab was open before.
  for (const auto& [tab, alpha] : {std::pair{kPieces, 0.0f}, std::pair{kFeatured, 1.0f}, std::pair{kBoards, 0.0f}}) {
    if (platform::GameObject* object = Get(tab)) toolkit::TweenPresets::FadeCanvasGroup(*object, alpha, 0.0f);
  }
  UIScreen::Reset();
}

void StoreScreen::OnShow() {
  if (!FirstLoad_Completed) {
    // Offers not there yet (the first exchange reply comes after the login): the
    // tabs are built again at the next show.
    const net::GameClientModel* model = net::GameClientModel::Instance();
    // The flag is set from the offers present now, before the tabs load. With an empty list it
    // stays false, and the next show calls both FirstLoad methods again.
    FirstLoad_Completed = model != nullptr && !model->playerExchanges().empty();
    if (auto* pieces = Get<StoreBrowser_Pieces>(kPieces)) pieces->FirstLoad();
    if (auto* boards = Get<StoreBrowser_Boards>(kBoards)) boards->FirstLoad();
  }
  if (platform::GameObject* featured = Get(kFeatured)) {
    if (auto* tab = featured->GetComponent<StoreBrowser_Featured>()) tab->Populate(false);
    featured->SetActive(true);
  }
  gameObject().SetActive(true);
  StartRoutine(FancyIntro());
}

void StoreScreen::TopBarPressed(platform::GameObject* btn) {
  if (btn == nullptr) return;
  const std::string& name = btn->name();
  // An unknown button name gives null, and the tabs stay as they are.
  const char* shown = name == "Btn Featured" ? kFeatured : name == "Btn Boards" ? kBoards : name == "Btn Pieces" ? kPieces : nullptr;
  if (shown == nullptr) return;
  for (const char* tab : {kPieces, kFeatured, kBoards}) {
    if (platform::GameObject* object = Get(tab)) {
      // This compares addresses, not text. It works because `shown` is one of the same three
      // constants the loop runs over; a name built elsewhere would not match.
      toolkit::TweenPresets::FadeCanvasGroup(*object, tab == shown ? 1.0f : 0.0f, kTabFadeSeconds);
    }
  }
}

platform::Routine StoreScreen::FancyIntro() {
  platform::GameObject* featured = Get(kFeatured);
  if (featured == nullptr) co_return;
  // The routine is suspended between tiles, and a tile may be destroyed meanwhile. The list
  // therefore holds Refs, tested again before each use, instead of walking the live children.
  std::vector<platform::Ref<platform::GameObject>> tiles;
  for (platform::Transform* child : featured->transform().children()) tiles.emplace_back(&child->gameObject());
  for (const auto& tile : tiles) {
    if (!tile || !tile->activeSelf()) continue;
    tile->transform().SetLocalScale({1, 1, 1});
    toolkit::TweenPresets::SlamIn(*tile.get(), 1.15f, 0.25f);
    // The wait follows only tiles that slam in, so inactive ones leave no gap: the fourth active
    // tile starts about 0.15 seconds after the first.
    co_await platform::WaitForSeconds{kTileGapSeconds};
  }
}

}  // namespace lobby
