#include "MatchScreenArt.h"

#include <algorithm>

#include "MenuArt.h"
#include "Palette.h"

namespace contentgen {
namespace {

using namespace palette;

constexpr Rgba kDarkBrown{60, 38, 24, 255};
constexpr Rgba kGold{250, 200, 60, 255};
constexpr Rgba kGrey{150, 150, 160, 255};
constexpr Rgba kBlue{110, 150, 200, 255};

// Rows widening from `topWidth` to `bottomWidth`, centred on cx.
void Trapezoid(Picture& picture, int cx, int top, int height, int topWidth, int bottomWidth, Rgba colour) {
  for (int row = 0; row < height; ++row) {
    const int w = topWidth + (bottomWidth - topWidth) * row / std::max(1, height - 1);
    picture.FillRect(cx - w / 2, top + row, w, 1, colour);
  }
}

void Ears(Picture& picture, int cx, int bottom, int spread, int size, Rgba colour) {
  for (const int x : {cx - spread, cx + spread}) Trapezoid(picture, x, bottom - size, size, 2, size, colour);
}

// A pawn with a cat's ears on a transparent square: a player's colour.
Picture CatPawn(Rgba body, Rgba outline) {
  Picture pawn(128, 128, kClear);
  Trapezoid(pawn, 64, 100, 20, 84, 100, outline);
  Trapezoid(pawn, 64, 104, 14, 76, 92, body);
  Trapezoid(pawn, 64, 56, 48, 30, 70, outline);
  Trapezoid(pawn, 64, 60, 44, 22, 62, body);
  Ears(pawn, 64, 24, 20, 18, outline);
  pawn.FillDisc(64.5f, 38.5f, 24, 24, outline);
  pawn.FillDisc(64.5f, 38.5f, 20, 20, body);
  pawn.FillRect(55, 34, 5, 6, outline);  // eyes
  pawn.FillRect(68, 34, 5, 6, outline);
  return pawn;
}

// A chess piece's outline, drawn with a cat's face on it: one promotion choice.
Picture PromotionPiece(const std::string& piece) {
  Picture picture(200, 200, kCream);
  const int cx = 100;
  Trapezoid(picture, cx, 150, 30, 110, 140, kBrown);  // the base every piece stands on
  if (piece == "Queen") {
    Trapezoid(picture, cx, 70, 80, 50, 100, kOrange);
    for (int i = -2; i <= 2; ++i) picture.FillDisc(cx + i * 22 + 0.5f, 58.5f, 9, 9, kGold);  // the crown's points
  } else if (piece == "Rook") {
    picture.FillRect(cx - 45, 60, 90, 90, kOrange);
    for (int i = -1; i <= 1; ++i) picture.FillRect(cx - 12 + i * 34, 40, 24, 22, kOrange);  // battlements
  } else if (piece == "Bishop") {
    Trapezoid(picture, cx, 80, 70, 40, 90, kOrange);
    picture.FillDisc(cx + 0.5f, 65.5f, 30, 30, kOrange);
    picture.FillRect(cx - 3, 40, 6, 40, kBrown);  // the mitre's cut
  } else {  // Knight: a cat's head in profile on a neck
    Trapezoid(picture, cx, 90, 60, 50, 90, kOrange);
    picture.FillRect(cx - 40, 50, 90, 50, kOrange);
    Ears(picture, cx - 5, 52, 22, 24, kOrange);
  }
  MenuArt::CatFace(picture, cx - 30, 80, 60, kCream, kBrown);
  picture.DrawTextCentred(piece == "Knight" ? "N" : piece.substr(0, 1), 30, 30, 4, kBrown);
  return picture;
}

Picture Coin() {
  Picture coin(128, 128, kClear);
  coin.FillDisc(64.5f, 64.5f, 60, 60, kBrown);
  coin.FillDisc(64.5f, 64.5f, 54, 54, kGold);
  MenuArt::CatFace(coin, 24, 26, 80, kOrange, kBrown);
  return coin;
}

// A banner: a cat on the result's colour (the screen writes the result's word under it),
// crowned for a victory, with a tear for a defeat.
Picture Banner(Rgba ground, Rgba fur, bool crowned, bool tear) {
  Picture banner(800, 400, ground);
  MenuArt::CatFace(banner, 250, 60, 300, fur, kDarkBrown);
  if (crowned) {
    banner.FillRect(320, 40, 160, 44, kGold);
    for (int i = 0; i < 3; ++i) Trapezoid(banner, 335 + i * 65, 6, 34, 2, 34, kGold);
  }
  if (tear) banner.FillDisc(355.5f, 250.5f, 12, 12, kBlue);
  for (int x = 40; x < 760; x += 120) banner.FillDisc(x + 0.5f, 360.5f, 14, 14, kCream);  // paw prints along the bottom
  return banner;
}

}  // namespace

std::vector<std::pair<std::string, Picture>> MatchScreenArt::All() {
  std::vector<std::pair<std::string, Picture>> art;
  art.emplace_back("MatchPawnWhite", CatPawn(kCream, kBrown));
  art.emplace_back("MatchPawnBlack", CatPawn(kDarkBrown, kCream));

  Picture pause(128, 128, kClear);
  pause.FillRect(34, 28, 22, 72, kCream);
  pause.FillRect(72, 28, 22, 72, kCream);
  art.emplace_back("MatchPauseIcon", std::move(pause));
  Picture legend(128, 128, kClear);  // a page with a cat's face and lines of text
  legend.FillRect(24, 14, 80, 100, kCream);
  MenuArt::CatFace(legend, 40, 20, 48, kOrange, kBrown);
  for (int i = 0; i < 3; ++i) legend.FillRect(36, 74 + i * 12, 56, 5, kBrown);
  art.emplace_back("MatchLegendIcon", std::move(legend));

  for (const char* piece : {"Queen", "Rook", "Bishop", "Knight"}) {
    art.emplace_back(std::string("Promote") + piece, PromotionPiece(piece));
  }

  Picture waiting(220, 220, kCream);
  MenuArt::CatFace(waiting, 10, 10, 200, kOrange, kBrown);
  waiting.DrawTextCentred("...", 110, 200, 4, kBrown);
  art.emplace_back("MatchWaitingCat", std::move(waiting));
  Picture paused(220, 220, kCream);
  MenuArt::CatFace(paused, 10, 10, 200, kGrey, kDarkBrown);
  paused.DrawTextCentred("ZZZ", 180, 30, 4, kBlue);
  art.emplace_back("MatchPausedCat", std::move(paused));

  art.emplace_back("MatchCoin", Coin());
  art.emplace_back("ResultVictory", Banner(kOrange, kCream, true, false));
  art.emplace_back("ResultDraw", Banner(kBlue, kCream, false, false));
  art.emplace_back("ResultDefeat", Banner(kGrey, kOrange, false, true));
  return art;
}

}  // namespace contentgen
