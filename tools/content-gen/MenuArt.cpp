/*
 * Paints the menu's pictures with plain rectangles, discs, triangles, checkers and text, and
 * returns them paired with their content keys. MenuArt::All builds the larger pictures itself and
 * asks Icon for the small square ones; both lean on CatFace, which in turn uses Ear. Later shapes
 * overwrite earlier ones instead of blending, so the order of the calls decides what ends up in
 * front.
 */
#include "MenuArt.h"

#include <algorithm>
#include <cmath>

#include "Palette.h"

namespace contentgen {
namespace {

using namespace palette;

constexpr Rgba kPink{250, 200, 190, 255};

// A triangle pointing up, as rows of shrinking width.
void Ear(Picture& picture, int cx, int bottom, int width, int height, Rgba colour) {
  // Rows are laid from the base upwards, since y grows downwards in a picture. For the roof
  // (bottom 60, width 110, height 44) row 0 is 110 wide at y = 60 and row 43 is 110 * 1 / 44 = 2
  // wide at y = 17. The minimum of 1 keeps a narrow tip from vanishing.
  for (int row = 0; row < height; ++row) {
    const int w = std::max(1, width * (height - row) / height);
    picture.FillRect(cx - w / 2, bottom - row, w, 1, colour);
  }
}

// A glyph on a transparent square: a bottom-bar item's picture, or a small button's.
Picture Icon(const std::string& item) {
  Picture icon(128, 128, kClear);
  if (item == "HomeButton") {
    Ear(icon, 64, 60, 110, 44, kCream);  // the roof
    icon.FillRect(24, 60, 80, 52, kCream);
    icon.FillRect(54, 80, 20, 32, kBrown);
  } else if (item == "StoreButton") {
    icon.FillRect(20, 44, 88, 64, kCream);
    icon.FillRect(40, 24, 8, 24, kCream);
    icon.FillRect(80, 24, 8, 24, kCream);
    icon.FillRect(40, 20, 48, 8, kCream);
    icon.FillRect(52, 64, 24, 24, kOrange);  // a coin
  } else if (item == "GalleryButton") {
    icon.FillRect(16, 24, 96, 80, kCream);
    icon.Checker(28, 36, 72, 4, kCream, kBrown);
  } else if (item == "Friends") {  // two cats side by side
    MenuArt::CatFace(icon, 0, 20, 80, kCream, kBrown);
    // Drawn second, so this cat covers the first where the two squares overlap, from x = 48 to 80.
    MenuArt::CatFace(icon, 48, 28, 80, kBrown, kCream);
  } else if (item == "Bonus") {  // a present with a ribbon
    icon.FillRect(20, 48, 88, 64, kCream);
    icon.FillRect(14, 36, 100, 18, kCream);
    icon.FillRect(58, 36, 12, 76, kBrown);
    icon.FillDisc(48, 26, 12, 12, kCream);
    icon.FillDisc(80, 26, 12, 12, kCream);
  } else if (item == "Learn") {  // an open book
    icon.FillRect(12, 28, 50, 76, kCream);
    icon.FillRect(66, 28, 50, 76, kCream);
    for (int line = 0; line < 4; ++line) {
      icon.FillRect(20, 42 + line * 14, 34, 4, kBrown);
      icon.FillRect(74, 42 + line * 14, 34, 4, kBrown);
    }
  } else if (item == "Settings") {  // a cog
    for (int tooth = 0; tooth < 8; ++tooth) {
      // Eighths of a full turn. The tooth centres lie 40 from the middle and the teeth reach 14
      // further in, so the hub of radius 42 joins them without gaps.
      const float angle = static_cast<float>(tooth) * 3.14159265f / 4.0f;
      icon.FillDisc(64 + 40 * std::cos(angle), 64 + 40 * std::sin(angle), 14, 14, kCream);
    }
    icon.FillDisc(64, 64, 42, 42, kCream);
    // Punches the hole: the disc writes transparent pixels over the hub, which works only because
    // drawing replaces pixels.
    icon.FillDisc(64, 64, 18, 18, kClear);
  } else if (item == "Back") {  // an arrow pointing left
    icon.FillTriangle({16, 64}, {64, 20}, {64, 108}, kCream);
    // The shaft starts 4 pixels inside the head's base at x = 64, so no gap shows between them.
    icon.FillRect(60, 50, 52, 28, kCream);
  } else {  // PlayButton: a cat's face
    // This branch also takes any name not matched above, so a misspelt item yields a cat instead
    // of an error.
    MenuArt::CatFace(icon, 8, 8, 112, kCream, kBrown);
  }
  return icon;
}

}  // namespace

// Measures are integer fractions of `size`, multiplied before dividing to keep precision. The
// ears' base lies at 2/5 of the side, below the head's top at 3/10, so ears and head overlap. The
// fur goes down before the eyes, nose and whiskers, which would otherwise be painted over.
void MenuArt::CatFace(Picture& picture, int x, int y, int size, Rgba fur, Rgba detail) {
  const int s = size;
  Ear(picture, x + s / 4, y + s * 2 / 5, s / 3, s / 3, fur);
  Ear(picture, x + s * 3 / 4, y + s * 2 / 5, s / 3, s / 3, fur);
  picture.FillRect(x + s / 10, y + s * 3 / 10, s * 8 / 10, s * 6 / 10, fur);
  picture.FillRect(x + s * 3 / 10, y + s / 2, s / 10, s / 8, detail);      // eyes
  picture.FillRect(x + s * 6 / 10, y + s / 2, s / 10, s / 8, detail);
  picture.FillRect(x + s * 9 / 20, y + s * 27 / 40, s / 10, s / 16, kPink);  // nose
  for (int i = 0; i < 2; ++i) {                                             // whiskers
    // The second whisker sits size / 14 lower: for size 112 at y = 8 the rows are 86 and 94. The
    // thickness is size / 60, held to at least 1 so that faces under 60 pixels keep their
    // whiskers.
    const int wy = y + s * 7 / 10 + i * s / 14;
    picture.FillRect(x, wy, s / 4, std::max(1, s / 60), detail);
    picture.FillRect(x + s * 3 / 4, wy, s / 4, std::max(1, s / 60), detail);
  }
}

std::vector<std::pair<std::string, Picture>> MenuArt::All() {
  std::vector<std::pair<std::string, Picture>> art;

  Picture logo(720, 360, kOrange);
  CatFace(logo, 40, 30, 220, kCream, kBrown);
  logo.Checker(300, 40, 160, 4, kCream, kBrown);
  logo.DrawTextCentred("TABBY CHESS", 360, 300, 6, kCream);
  art.emplace_back("MenuLogo", std::move(logo));

  Picture avatar(128, 128, kPink);
  CatFace(avatar, 8, 8, 112, kOrange, kBrown);
  art.emplace_back("MenuAvatar", std::move(avatar));

  // The mode choice: a cat against the engine's board, two cats against each other.
  Picture engine(800, 320, kOrange);
  CatFace(engine, 60, 40, 240, kCream, kBrown);
  engine.Checker(480, 40, 240, 6, kCream, kBrown);
  art.emplace_back("ModeEngine", std::move(engine));
  Picture versus(800, 320, kBrown);
  CatFace(versus, 60, 40, 240, kOrange, kBrown);
  CatFace(versus, 500, 40, 240, kCream, kBrown);
  versus.DrawTextCentred("VS", 400, 160, 8, kCream);
  art.emplace_back("ModeVersus", std::move(versus));

  // The promotion: the store's new cats around a board, room for its caption below.
  Picture promo(430, 550, kOrange);
  // The board spans x = 95 to 335 of 430, leaving equal margins. It is painted first because the
  // cats overlap its edges; the lowest cat's square ends at y = 460, which leaves 90 rows free.
  promo.Checker(95, 150, 240, 6, kCream, kBrown);
  CatFace(promo, 20, 30, 130, kCream, kBrown);
  CatFace(promo, 280, 30, 130, kBrown, kCream);
  CatFace(promo, 150, 330, 130, kPink, kBrown);
  art.emplace_back("PromoSkins", std::move(promo));

  // The item name both selects the drawing in Icon and, after "Icon_", forms the content key. A
  // new name needs its own branch in Icon as well.
  for (const char* item : {"HomeButton", "StoreButton", "GalleryButton", "PlayButton", "Settings", "Back", "Friends", "Bonus", "Learn"}) {
    art.emplace_back(std::string("Icon_") + item, Icon(item));
  }
  return art;
}

}  // namespace contentgen
