#pragma once
// DetailedViewScreen_Pieces: one piece set in the turning showcase
// "ChessPiecesDisplayContainer", with the piece filter "Piece Selection Btn
// Container" (buttons "Btn " + a piece, and "Btn All") that brings one piece to the
// front, the colour tabs "Skin Color Tab Container", and "Btn Buy" with the price
// when the set is for sale. Opened from a bundle it shows "Board Skin Tab
// Container", and its back button runs the bundle's close callback instead.
#include <functional>
#include <string>

#include "model/config/ConfigCurrency.h"
#include "toolkit/screens/UIScreen.h"

namespace toolkit {
class ChessPiecesDisplayContainer;
}

namespace lobby {

class DetailedViewScreen_Pieces : public toolkit::UIScreen {
 public:
  static constexpr float kFocusSeconds = 0.25f;
  static constexpr float kFocusedScale = 1.3f;
  static constexpr float kOthersScale = 0.5f;

  std::function<void()> buyItemCallback;
  std::function<void()> closeCallback;
  std::string skinname;

  void Init() override;
  // Always opens in white, whatever `white` says; a bundle shows the bundle's price.
  void ShowSet(const model::ConfigCurrency::Exchange& exchange, bool white, std::function<void()> callback,
               std::function<void()> closeCallback);
  void ShowSet(const std::string& skinname, bool white, std::function<void()> callback,
               std::function<void()> closeCallback);
  // An empty cost: not for sale.
  void ShowSet(const std::string& skinname, bool white, const std::string& costAmount, bool isBundle,
               std::function<void()> callback, std::function<void()> closeCallback);
  // The change events of the piece filter and the colour tabs (btn: the pressed button).
  void SelectDisplayPiece(platform::GameObject* btn);
  void SelectDisplayColor(platform::GameObject* btn);
  void SetPrice(const std::string& price);
  void UpdatePurchasedState();

 protected:
  void OnHide() override;

 private:
  void FocusPiece(const std::string& buttonName);
  toolkit::ChessPiecesDisplayContainer* Showcase();
  void SelectFirst(const std::string& listing);

  // The colour last asked of the showcase: a second tap while it still loads is the same.
  bool requestedWhite_ = true;
};

}  // namespace lobby
