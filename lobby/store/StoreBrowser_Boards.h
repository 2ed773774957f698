#pragma once
// StoreBrowser_Boards: the store's board tab: a list "Boards" of every board picture
// that has a board offer (the others are hidden), each marked "Owned" and "Sale";
// the selected one large in "Items Display" with "Btn Detailed View" into its detail
// view, which sells it. Names of offers and pictures compare exactly.
#include <map>
#include <string>

#include "model/Player.h"
#include "model/config/ConfigCurrency.h"
#include "platform/core/Ref.h"
#include "toolkit/ChildDict.h"

namespace lobby {

class StoreBrowser_Boards : public toolkit::ChildDict {
 public:
  std::map<std::string, model::Ref<model::ConfigCurrency::Exchange>> boardNameToExchange;
  platform::Ref<platform::GameObject> CurrentlySelected;

  void Init() override;
  // Builds the option list from the board offers held now.
  void FirstLoad();
  void Clicked(platform::GameObject* option);
  // The detail view's buy.
  void PurchasePopup();
  void PlayerUpdated(const model::Ref<model::Player>& player);

 private:
  void OpenDetail();
  bool listFilled_ = false;
};

}  // namespace lobby
