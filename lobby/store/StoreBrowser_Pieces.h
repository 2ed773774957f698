#pragma once
// StoreBrowser_Pieces: the store's piece-set tab: a list "Pieces" of every set
// picture that has a piece-set offer, each marked "Owned" and "Sale"; the selected
// set turns in "ChessPiecesDisplayContainer", and "Btn Detailed View" opens its
// detail view, which sells it. The server and the content may spell a set in other
// letter cases: every lookup goes through one key, the name lower-cased.
#include <map>
#include <memory>
#include <string>

#include "model/Player.h"
#include "model/config/ConfigCurrency.h"
#include "platform/content/Texture.h"
#include "platform/core/Ref.h"
#include "toolkit/ChildDict.h"

namespace lobby {

class StoreBrowser_Pieces : public toolkit::ChildDict {
 public:
  // By StoreOffer::Key of the option's name.
  std::map<std::string, std::shared_ptr<const platform::Sprite>> pieceNameToSprite;
  std::map<std::string, model::Ref<model::ConfigCurrency::Exchange>> pieceNameToExchange;
  // The set as the selected option's offer spells it.
  std::string CurrentSelected;

  void Init() override;
  void FirstLoad();
  void Clicked(platform::GameObject* option);
  void PurchasePopup();
  void PlayerUpdated(const model::Ref<model::Player>& player);
  // A tab faded in shows the selected set, which could not load while it was out.
  void OnEnable() override;

 private:
  void OpenDetail();
  void ShowInShowcase();
  platform::Ref<platform::GameObject> selected_;
  bool listFilled_ = false;
};

}  // namespace lobby
