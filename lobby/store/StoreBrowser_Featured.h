#pragma once
// StoreBrowser_Featured: the store's first tab: one tile per featured offer (its
// direct children, cloned from the first when too few), each named after its offer
// with the offer's picture, an "Owned" mark or the price. A tap opens the offer's
// detail view: a bundle's, a board's or a piece set's.
#include "model/Player.h"
#include "model/config/ConfigCurrency.h"
#include "toolkit/ChildDict.h"

namespace lobby {

class StoreBrowser_Featured : public toolkit::ChildDict {
 public:
  bool populated = false;

  void Init() override;
  // Builds the tiles when not built yet, or always when forced; without offers the
  // tiles stay as they are.
  void Populate(bool forceUpdate);
  void PlayerUpdated(const model::Ref<model::Player>& player);

 private:
  void Tapped(platform::GameObject& tile, const model::Ref<model::ConfigCurrency::Exchange>& offer);
};

}  // namespace lobby
