/*
 * Shows a piece set in the showcase, lets the player single out a piece or switch colour, and
 * offers the set for sale. The shorter ShowSet overloads end in the six-argument one, which resets
 * both listings, pushes the screen and only then loads the set. The listings' change events lead
 * to FocusPiece, which scales and moves the pieces, and to SelectDisplayColor, which reloads the
 * set. Both rely on skinname and requestedWhite_ or on the slots of the showcase as the last load
 * left them.
 */
#include "lobby/store/DetailedViewScreen_Pieces.h"

#include "lobby/store/ShowcaseView.h"
#include "lobby/store/StoreOffer.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "toolkit/content/ChessPiecesDisplayContainer.h"
#include "toolkit/screens/UIScreenManager.h"
#include "toolkit/widgets/ChoiceListing.h"

namespace lobby {

namespace {
constexpr const char* kPieceFilter = "Piece Selection Btn Container";
constexpr const char* kColourTabs = "Skin Color Tab Container";
// Cut off a button's name to get its piece: "Btn All" leaves "All".
constexpr std::size_t kButtonPrefix = 4;  // "Btn "
}  // namespace

void DetailedViewScreen_Pieces::Init() {
  if (auto* filter = Get<toolkit::ChoiceListing>(kPieceFilter)) {
    filter->SubscribeToChangedEvent([this](platform::GameObject* btn) { SelectDisplayPiece(btn); });
  }
  if (auto* tabs = Get<toolkit::ChoiceListing>(kColourTabs)) {
    tabs->SubscribeToChangedEvent([this](platform::GameObject* btn) { SelectDisplayColor(btn); });
  }
  BindButton("Btn Back", [this] {
    if (closeCallback) {
      closeCallback();
      return;
    }
    toolkit::UIScreenManager::PopScreen();
  });
  // Unlike the back button, this pops one screen even when closeCallback is set, so a bundle's
  // view is not closed along with it.
  BindButton("Btn Boards", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("Btn Buy", [this] {
    if (buyItemCallback) buyItemCallback();
  });
  auto* window = Get<platform::Image>("Showcase Window");
  if (toolkit::ChessPiecesDisplayContainer* showcase = Showcase(); showcase != nullptr && window != nullptr) {
    ShowcaseView::Attach(gameObject(), showcase->transform(), *window);
  }
}

toolkit::ChessPiecesDisplayContainer* DetailedViewScreen_Pieces::Showcase() {
  return Get<toolkit::ChessPiecesDisplayContainer>("ChessPiecesDisplayContainer");
}

void DetailedViewScreen_Pieces::SelectFirst(const std::string& listing) {
  auto* list = Get<toolkit::ChoiceListing>(listing);
  // An empty listing has no entry 0 to select, so it is left alone.
  if (list != nullptr && list->transform().childCount() > 0) list->SetSelected(0);
}

void DetailedViewScreen_Pieces::ShowSet(const model::ConfigCurrency::Exchange& exchange, bool /*white*/,
                                        std::function<void()> callback, std::function<void()> close) {
  ShowSet(exchange.GetSkin().value_or(""), true, StoreOffer::PriceText(exchange), exchange.IsBundle(),
          std::move(callback), std::move(close));
}

void DetailedViewScreen_Pieces::ShowSet(const std::string& name, bool white, std::function<void()> callback,
                                        std::function<void()> close) {
  // No cost is passed on, so the buy button is hidden and the buy callback is not kept.
  ShowSet(name, white, "", false, std::move(callback), std::move(close));
}

void DetailedViewScreen_Pieces::ShowSet(const std::string& name, bool white, const std::string& costAmount,
                                        bool isBundle, std::function<void()> callback, std::function<void()> close) {
  skinname = name;
  SetLabel("Chess Set Name", name + " Pieces");
  SelectFirst(kPieceFilter);
  SelectFirst(kColourTabs);
  toolkit::UIScreenManager::PushScreen(this);
  // Once pushed: the showcase's load runs as a routine of an active object.
  requestedWhite_ = white;
  if (toolkit::ChessPiecesDisplayContainer* showcase = Showcase()) showcase->LoadSet(name, white);
  const auto& player = net::OuterGameOptions::Player;
  // The nullopt leaves the board out, so the question is about the piece set alone. Without a
  // player record the set counts as not owned.
  const bool owned = player != nullptr && player->IsPlayerOwnItems(std::nullopt, name);
  if (owned || costAmount.empty()) {
    if (platform::GameObject* buy = Get("Btn Buy")) buy->SetActive(false);
  } else {
    // SetPrice also switches the button on, which undoes the SetActive(false) of a set shown
    // earlier.
    SetPrice(costAmount);
    buyItemCallback = std::move(callback);
  }
  if (platform::GameObject* tab = Get("Board Skin Tab Container")) tab->SetActive(isBundle);
  closeCallback = std::move(close);
}

void DetailedViewScreen_Pieces::SetPrice(const std::string& price) {
  SetLabel("Btn Buy/Amount", price);
  if (platform::GameObject* buy = Get("Btn Buy")) buy->SetActive(!price.empty());
}

void DetailedViewScreen_Pieces::UpdatePurchasedState() {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const auto& player = model != nullptr ? model->player() : nullptr;
  if (player == nullptr || !player->IsPlayerOwnItems(std::nullopt, skinname)) return;
  if (platform::GameObject* buy = Get("Btn Buy")) buy->SetActive(false);
}

void DetailedViewScreen_Pieces::OnHide() {
  // Done while the pieces are still in their slots: they are sent back to full size and to their
  // own places before the set is unloaded.
  FocusPiece("Btn All");
  if (toolkit::ChessPiecesDisplayContainer* showcase = Showcase()) showcase->UnloadSet();
  closeCallback = nullptr;
}

void DetailedViewScreen_Pieces::SelectDisplayPiece(platform::GameObject* btn) {
  if (btn != nullptr) FocusPiece(btn->name());
}

void DetailedViewScreen_Pieces::FocusPiece(const std::string& buttonName) {
  toolkit::ChessPiecesDisplayContainer* showcase = Showcase();
  if (showcase == nullptr) return;
  // Slots are matched by object name, "store_" plus the piece's key. The "store_all" case below
  // depends on StoreOffer::Key turning "All" into "all". The size check keeps substr from throwing
  // on a name shorter than the prefix.
  const std::string key =
      "store_" + StoreOffer::Key(buttonName.size() > kButtonPrefix ? buttonName.substr(kButtonPrefix) : "");
  const float centre = showcase->transform().position().x;
  for (platform::Transform* slot : showcase->transform().children()) {
    // GetChild(0) needs a child, so a slot without a piece is passed over.
    if (slot->childCount() == 0) continue;
    platform::Transform& piece = slot->GetChild(0);
    if (key == "store_all") {
      platform::Tweens::LocalScale(piece, {1, 1, 1}, kFocusSeconds)->SetEase(platform::Ease::OutBack);
      // Local x 0 is the slot's own position, so the piece returns home from whatever world x it
      // was moved to.
      platform::Tweens::LocalMoveX(piece, 0.0f, kFocusSeconds)->SetEase(platform::Ease::OutExpo);
    } else if (slot->gameObject().name() == key) {
      platform::Tweens::LocalScale(piece, {kFocusedScale, kFocusedScale, kFocusedScale}, kFocusSeconds)
          ->SetEase(platform::Ease::OutBack);
      platform::Tweens::MoveX(piece, centre, kFocusSeconds)->SetEase(platform::Ease::OutExpo);
    } else {
      platform::Tweens::LocalScale(piece, {kOthersScale, kOthersScale, kOthersScale}, kFocusSeconds)
          ->SetEase(platform::Ease::OutBack);
      // Measured from the slot, not from the piece, so repeated selections do not creep towards
      // the centre. With the centre at 2 and a slot at 6, the piece goes to 2 + 4 * 0.5 = 4 each
      // time.
      const float halfway = centre + (slot->position().x - centre) * 0.5f;
      platform::Tweens::MoveX(piece, halfway, kFocusSeconds)->SetEase(platform::Ease::OutExpo);
    }
  }
}

void DetailedViewScreen_Pieces::SelectDisplayColor(platform::GameObject* btn) {
  toolkit::ChessPiecesDisplayContainer* showcase = Showcase();
  if (btn == nullptr || showcase == nullptr) return;
  // A tab with any other name counts as not white. After opening in white, the white tab does
  // nothing, while another one sets requestedWhite_ to false and reloads.
  const bool white = btn->name() == "Btn White Skins";
  if (white == requestedWhite_) return;
  requestedWhite_ = white;
  // The view's own set: the showcase forgets its name while a load is under way.
  showcase->UnloadSet();
  showcase->LoadSet(skinname, white);
  // Puts the filter back on its first entry, so that the piece picked in the old colour does not
  // stay selected over the new set.
  SelectFirst(kPieceFilter);
}

}  // namespace lobby
