/*
 * Reads names, sale flags and prices out of exchange offers and compares item names without regard
 * to letter case. The functions keep no state and answer missing data with an empty or false
 * result.
 */
#include "lobby/store/StoreOffer.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace lobby {

// Only the first obtained currency names the offer; further ones are ignored.
std::string StoreOffer::ItemName(const model::ConfigCurrency::Exchange& exchange) {
  const auto& obtained = exchange.currenciesObtained;
  if (!obtained || obtained->empty() || !obtained->front()) return {};
  return obtained->front()->currencyTypeDetail.value_or("");
}

bool StoreOffer::IsOnSale(const model::Text& displayJson) {
  if (!displayJson || displayJson->empty()) return false;
  // With exceptions switched off, malformed text gives a discarded value, which the object test
  // below turns into false.
  const nlohmann::json parsed = nlohmann::json::parse(*displayJson, nullptr, false);
  if (!parsed.is_object()) return false;
  const auto found = parsed.find("onSale");
  if (found == parsed.end()) return false;
  // Accepts true as a boolean or as the exact string "true"; "True" or 1 do not count.
  return (found->is_boolean() && found->get<bool>()) || (found->is_string() && found->get<std::string>() == "true");
}

bool StoreOffer::IsRealMoney(const model::ConfigCurrency::Exchange& exchange) {
  return exchange.costType.value_or("") == "USCENTS";
}

std::string StoreOffer::PriceText(const model::ConfigCurrency::Exchange& exchange) {
  if (!IsRealMoney(exchange)) return std::to_string(exchange.costAmount);
  // Whole cents: no binary fraction can round 4.99 into 4.98.
  const std::int64_t cents = exchange.costAmount;
  const std::int64_t magnitude = cents < 0 ? -cents : cents;
  // Appended, not prefixed: g++ 12 in Release warns falsely of an overlap in "$" + text.
  std::string text = cents < 0 ? "-$" : "$";
  text += std::to_string(magnitude / 100);
  // A trailing zero is dropped and a leading one kept: 499 gives $4.99, 405 gives $4.05, 450 gives
  // $4.5 and 500 gives $5.
  if (const std::int64_t rest = magnitude % 100; rest != 0) {
    text += rest % 10 == 0 ? "." : (rest < 10 ? ".0" : ".");
    text += std::to_string(rest % 10 == 0 ? rest / 10 : rest);
  }
  return text;
}

std::string StoreOffer::Key(std::string_view name) {
  std::string key(name);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

bool StoreOffer::Contains(const model::List<model::Text>& names, std::string_view name) {
  if (!names) return false;
  const std::string key = Key(name);
  for (const model::Text& entry : *names) {
    if (entry && Key(*entry) == key) return true;
  }
  return false;
}

std::vector<std::string> StoreOffer::Names(const model::List<model::Text>& names) {
  return names ? Names(*names) : std::vector<std::string>{};
}

std::vector<std::string> StoreOffer::Names(const std::vector<model::Text>& names) {
  std::vector<std::string> out;
  for (const model::Text& name : names) {
    // Null entries are dropped; order and duplicates are kept.
    if (name) out.push_back(*name);
  }
  return out;
}

}  // namespace lobby
