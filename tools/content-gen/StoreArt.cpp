/*
 * Draws the store's marks and bundle tiles from flat shapes and text, with no image files read.
 * The fixed marks come back together as key and picture pairs, while a bundle tile is built on
 * request from the caller's names and colours. Each picture is painted back to front.
 */
#include "StoreArt.h"

#include "Palette.h"

namespace contentgen {
namespace {

using namespace palette;

constexpr Rgba kSaleRed{214, 60, 52, 255};
constexpr Rgba kOwnedGreen{70, 150, 80, 255};
constexpr Rgba kShade{40, 30, 25, 170};

Picture Lock() {
  Picture lock(128, 128, kClear);
  lock.FillDisc(64, 64, 62, 60, kShade);
  // The shackle: a ring with its lower half covered by the body.
  lock.FillDisc(64, 52, 26, 26, kCream);
  // Uses the backdrop's colour to hollow the disc into a ring 10 pixels thick; the body must come
  // after it to hide the lower part.
  lock.FillDisc(64, 52, 16, 16, kShade);
  lock.FillRect(30, 56, 68, 46, kOrange);
  lock.FillDisc(64, 74, 8, 8, kBrown);
  lock.FillRect(61, 76, 6, 14, kBrown);
  return lock;
}

Picture Ribbon(const std::string& text, Rgba colour, int width) {
  Picture ribbon(width, 56, kClear);
  ribbon.FillRect(0, 4, width, 48, colour);
  ribbon.FillRect(0, 0, width, 4, kBrown);
  ribbon.FillRect(0, 52, width, 4, kBrown);
  // The band spans y = 4 to 52 between its two borders, so 28 is its middle.
  ribbon.DrawTextCentred(text, width / 2, 28, 5, kCream);
  return ribbon;
}

// A frame four pixels wide round a clear middle, stretched over the option.
Picture Highlight() {
  Picture frame(64, 64, kClear);
  frame.FillRect(0, 0, 64, 6, kOrange);
  frame.FillRect(0, 58, 64, 6, kOrange);
  frame.FillRect(0, 0, 6, 64, kOrange);
  frame.FillRect(58, 0, 6, 64, kOrange);
  return frame;
}

}  // namespace

std::vector<std::pair<std::string, Picture>> StoreArt::All() {
  return {
      {"StoreLock", Lock()},
      {"StoreOwned", Ribbon("OWNED", kOwnedGreen, 200)},
      {"StoreSale", Ribbon("SALE", kSaleRed, 160)},
      {"StoreHighlight", Highlight()},
  };
}

Picture StoreArt::BundleTile(const std::string& board, Rgba boardLight, Rgba boardDark, const std::string& set,
                             Rgba setWhite, Rgba setBlack) {
  Picture tile(384, 256, boardLight);
  tile.Checker(16, 24, 160, 4, boardLight, boardDark);
  // Covers the right half, which the base fill had left in the board's light colour.
  tile.FillRect(192, 0, 192, 256, setWhite);
  tile.FillRect(288, 24, 80, 160, setBlack);
  // Drawn after both halves so the caption strip crosses them; it spans y = 196 to 256, which puts
  // the text's centre at 226.
  tile.FillRect(0, 196, 384, 60, {20, 20, 30, 220});
  tile.DrawTextCentred(board + "+" + set, 192, 226, 4, {255, 255, 255, 255});
  return tile;
}

}  // namespace contentgen
