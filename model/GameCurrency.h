/*
 * Holds an amount together with its kind and origin, both kept as text: the constructors convert
 * the CurrencyType and CurrencySource values with EnumName, and MODEL_RECORD lists the fields
 * under the record's full type name.
 */
#pragma once
// An amount of one currency or one item (a board or piece-set skin).
#include <cstdint>

#include "model/codec/Model.h"

namespace model {

class GameCurrency : public Model {
 public:
  MODEL_NESTED_ENUM(CurrencyType, USCENTS, ADS_WATCHED, COINS, GEMS, CASH_GEMS, EXP, BOARD_SKIN, PIECE_SKIN,
                    HIGHEST_LOBBY, LEVEL, MATCHES_PLAYED, MATCHES_WON)
  MODEL_NESTED_ENUM(CurrencySource, NEW_PLAYER, LOGIN, REGEN, LEVEL_UP, FREE_GIFT, MAIL, NEW_PLAYER_REWARD, RENAME,
                    TOPUP, WATCH_AD, CURRENCY_EXCHANGE, SHOW_POPUP_PACK, PLAY_MATCH, MATCH_WINNINGS,
                    LEADERBOARD_REWARD, LEADERBOARD_MILESTONE_REWARD, LEADERBOARD_RESET, GM_CONSOLE)

  GameCurrency() = default;
  // Leaves currencyTypeDetail, capped and expiry at their defaults, so for a skin the caller must
  // still set its name.
  GameCurrency(CurrencyType type, CurrencySource source, Text sourceDetail, std::int64_t amount)
      : currencyType(EnumName(type)),
        currencySource(EnumName(source)),
        currencySourceDetail(std::move(sourceDetail)),
        currencyAmount(amount) {}
  // For an amount without a named source: currencySource keeps its default and only the detail is
  // filled.
  GameCurrency(CurrencyType type, Text sourceDetail, std::int64_t amount)
      : currencyType(EnumName(type)), currencySourceDetail(std::move(sourceDetail)), currencyAmount(amount) {}

  // Being Text, this accepts other strings too; the compiler does not hold it to the enum.
  Text currencyType;        // a CurrencyType name
  Text currencyTypeDetail;  // the board or piece-set name of a skin
  Text currencySource;      // a CurrencySource name
  Text currencySourceDetail;
  std::int64_t currencyAmount = 0;
  bool capped = false;
  OptDate expiry;

  MODEL_RECORD(GameCurrency, Model, "com.orvek.tabby.game.model.GameCurrency", currencyType, currencyTypeDetail,
               currencySource, currencySourceDetail, currencyAmount, capped, expiry)
};

}  // namespace model
