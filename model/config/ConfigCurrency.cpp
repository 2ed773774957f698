/*
 * Answers shop questions from the loaded currency section. Board and piece lookups build an id
 * from a prefix and the upper-cased name, then go through GetExchange; an offer's board and skin
 * come from a scan of its obtained currencies. Absent lists, maps and entries give null or false
 * instead of an error.
 */
#include "model/config/ConfigCurrency.h"

namespace model {
namespace {

// Item names are ASCII; other bytes pass unchanged.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

Text ConfigCurrency::Exchange::GetCurrencyObtainedByType(std::string_view currencyType) const {
  if (!currenciesObtained) return std::nullopt;
  for (const auto& currency : *currenciesObtained) {
    // The list, its entries and their types can each be null on the wire, so both pointer and text
    // are checked before the comparison.
    if (currency && currency->currencyType && *currency->currencyType == currencyType) {
      return currency->currencyTypeDetail;
    }
  }
  return std::nullopt;
}

Text ConfigCurrency::Exchange::GetCurrencyObtainedByType(GameCurrency::CurrencyType currencyType) const {
  // Currency types are stored as text, so the enum is compared by its member name.
  return GetCurrencyObtainedByType(EnumName(currencyType));
}

Text ConfigCurrency::Exchange::GetBoard() const { return GetCurrencyObtainedByType("BOARD_SKIN"); }

Text ConfigCurrency::Exchange::GetSkin() const { return GetCurrencyObtainedByType("PIECE_SKIN"); }

bool ConfigCurrency::Exchange::IsBundle() const {
  if (!categories) return false;
  for (const auto& category : *categories) {
    if (category && category->find("bundle") != std::string::npos) return true;
  }
  return false;
}

Ref<ConfigCurrency::Exchange> ConfigCurrency::GetExchange(std::string_view exchangeID) const {
  if (!configCurrencyExchanges) return nullptr;
  // This map's default ordering takes only std::string keys, hence the copy of the view.
  const auto it = configCurrencyExchanges->find(std::string(exchangeID));
  return it == configCurrencyExchanges->end() ? nullptr : it->second;
}

Ref<ConfigCurrency::Exchange> ConfigCurrency::GetBoardExchange(std::string_view boardName) const {
  // "Wood" looks up "BOARD_SKIN_WOOD"; the id in the map must match exactly.
  return GetExchange("BOARD_SKIN_" + Upper(boardName));
}

Ref<ConfigCurrency::Exchange> ConfigCurrency::GetPieceExchange(std::string_view pieceName) const {
  return GetExchange("PIECE_SKIN_" + Upper(pieceName));
}

}  // namespace model
