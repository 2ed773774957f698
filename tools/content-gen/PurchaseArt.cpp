/*
 * Paints coin pictures from plain shapes and returns each paired with its content key. One routine
 * draws every coin, sizing the paw by the radius, and later shapes cover earlier ones, so drawing
 * order matters.
 */
#include "PurchaseArt.h"

#include "Palette.h"

namespace contentgen {
namespace {

using namespace palette;

constexpr Rgba kGold{250, 196, 60, 255};
constexpr Rgba kGoldEdge{196, 132, 30, 255};

// A coin with a paw print, centred on (cx, cy).
void Coin(Picture& picture, int cx, int cy, int radius) {
  picture.FillDisc(cx, cy, radius, radius, kGoldEdge);
  picture.FillDisc(cx, cy, radius * 0.82f, radius * 0.82f, kGold);
  picture.FillDisc(cx, cy + radius * 0.18f, radius * 0.3f, radius * 0.3f, kGoldEdge);
  // The middle toe sits 0.08 of the radius higher than its neighbours, which arches the row.
  for (int toe = -1; toe <= 1; ++toe) {
    picture.FillDisc(cx + toe * radius * 0.3f, cy - radius * 0.28f - (toe == 0 ? radius * 0.08f : 0.0f),
                     radius * 0.12f, radius * 0.12f, kGoldEdge);
  }
}

}  // namespace

std::vector<std::pair<std::string, Picture>> PurchaseArt::All() {
  std::vector<std::pair<std::string, Picture>> art;

  Picture coin(128, 128, kClear);
  Coin(coin, 64, 64, 60);
  art.emplace_back("Icon_Coin", std::move(coin));

  Picture pile(256, 256, kClear);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column <= row; ++column) {
      // Row r holds r + 1 coins centred on x = 128. The last row lands at 44, 128 and 212, so
      // radius 44 just fills the 256 width.
      Coin(pile, 128 + (column * 2 - row) * 42, 200 - (2 - row) * 70, 44);
    }
  }
  art.emplace_back("Store_CoinPack", std::move(pile));

  Picture ad(256, 256, kClear);
  ad.FillRect(16, 40, 224, 150, kBrown);
  ad.FillRect(28, 52, 200, 126, kCream);
  ad.FillTriangle({104, 76}, {104, 154}, {168, 115}, kOrange);
  ad.FillRect(100, 190, 56, 20, kBrown);
  Coin(ad, 200, 206, 40);
  art.emplace_back("Store_WatchAd", std::move(ad));
  return art;
}

}  // namespace contentgen
