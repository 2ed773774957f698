/*
 * Models chess pieces from hard-coded outlines. The round ones share a foot, continue it with
 * their own profile and are turned into a solid by Mesh::Lathe; the knight sets an extruded head
 * on the same foot. Profile points are (radius, height) pairs running from the underside's centre
 * up to the axis again, which closes the solid and keeps its normals outward.
 */
#include "PieceShapes.h"

#include <vector>

namespace contentgen {

namespace {

// Steps in a full turn, 15 degrees each.
constexpr int kSegments = 24;

// The foot every piece stands on, from the centre of its underside outwards and up.
std::vector<Vec2> Foot() { return {{0, 0}, {0.32f, 0}, {0.32f, 0.06f}, {0.26f, 0.09f}, {0.2f, 0.12f}}; }

// `above` carries on from the foot's last point, radius 0.2 at height 0.12, and should end at
// radius 0 to close the top.
Mesh Turned(std::vector<Vec2> above) {
  std::vector<Vec2> profile = Foot();
  profile.insert(profile.end(), above.begin(), above.end());
  return Mesh::Lathe(profile, kSegments);
}

Mesh Ear(float side) {
  // A cone on the crown's rim, leaning outwards.
  Mesh ear = Mesh::Lathe({{0, 0}, {0.075f, 0}, {0, 0.17f}}, 12);
  // `side` is 1 or -1. The ear must turn before it moves, because Rotate works about the origin;
  // the negative angle tips the ear at +x further towards +x. It stands at height 0.78, where the
  // king's crown is widest.
  ear.Rotate(-side * 15.0f, 0).Translate({side * 0.12f, 0.78f, 0});
  return ear;
}

}  // namespace

// Any name not matched below produces the knight.
Mesh PieceShapes::Make(const std::string& piece) {
  if (piece == "pawn") {
    return Turned({{0.12f, 0.3f}, {0.16f, 0.33f}, {0.1f, 0.36f}, {0.14f, 0.4f}, {0.15f, 0.45f}, {0.13f, 0.5f},
                   {0.08f, 0.54f}, {0, 0.55f}});
  }
  if (piece == "rook") {
    // The profile rises to the rim at 0.62, drops inside it to 0.57 and then runs to the axis,
    // leaving the tower's top hollow.
    return Turned({{0.17f, 0.14f}, {0.17f, 0.48f}, {0.22f, 0.5f}, {0.22f, 0.62f}, {0.16f, 0.62f}, {0.16f, 0.57f},
                   {0, 0.57f}});
  }
  if (piece == "bishop") {
    return Turned({{0.12f, 0.35f}, {0.17f, 0.38f}, {0.1f, 0.42f}, {0.14f, 0.5f}, {0.15f, 0.58f}, {0.11f, 0.66f},
                   {0.04f, 0.72f}, {0.05f, 0.75f}, {0, 0.78f}});
  }
  if (piece == "queen") {
    return Turned({{0.13f, 0.45f}, {0.19f, 0.5f}, {0.12f, 0.55f}, {0.2f, 0.72f}, {0.14f, 0.74f}, {0.07f, 0.76f},
                   {0.05f, 0.8f}, {0, 0.82f}});
  }
  if (piece == "king") {
    Mesh king = Turned({{0.14f, 0.5f}, {0.2f, 0.55f}, {0.13f, 0.6f}, {0.2f, 0.78f}, {0.12f, 0.8f}, {0, 0.81f}});
    king.Append(Ear(1));
    king.Append(Ear(-1));
    return king;
  }
  // The knight: a short foot and a horse's head in profile, facing +x.
  std::vector<Vec2> foot = Foot();
  // Closes the foot with a flat top, as no turned profile follows.
  foot.push_back({0, 0.12f});
  Mesh knight = Mesh::Lathe(foot, kSegments);
  // The outline must stay counter-clockwise for Extrude. It starts at height 0.1, just under the
  // foot's top at 0.12, so the head sinks in and no gap shows.
  knight.Append(Mesh::Extrude({{-0.17f, 0.1f},
                               {0.15f, 0.1f},
                               {0.1f, 0.3f},
                               {0.21f, 0.42f},
                               {0.22f, 0.5f},
                               {0.12f, 0.6f},
                               {0.02f, 0.66f},
                               {-0.04f, 0.76f},
                               {-0.08f, 0.65f},
                               {-0.16f, 0.52f}},
                              0.2f));
  return knight;
}

}  // namespace contentgen
