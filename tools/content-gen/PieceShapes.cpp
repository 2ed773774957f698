#include "PieceShapes.h"

#include <cmath>
#include <vector>

namespace contentgen {

namespace {

constexpr int kSegments = 28;
constexpr float kPi = 3.14159265358979f;

// The foot every piece stands on, from the centre of its underside outwards and up.
std::vector<Vec2> Foot() {
  return {{0, 0}, {0.34f, 0}, {0.34f, 0.06f}, {0.3f, 0.09f}, {0.24f, 0.11f}, {0.2f, 0.14f}};
}

// `above` carries on from the foot's last point, radius 0.2 at height 0.12, and should end at
// radius 0 to close the top.
Mesh Turned(std::vector<Vec2> above) {
  std::vector<Vec2> profile = Foot();
  profile.insert(profile.end(), above.begin(), above.end());
  return Mesh::Lathe(profile, kSegments);
}

// The profile of a ball of `radius` around height `centre`, from `fromDegrees` below
// its equator (where it meets what carries it) to its top.
std::vector<Vec2> Ball(float centre, float radius, float fromDegrees) {
  std::vector<Vec2> arc;
  constexpr int kSteps = 10;
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = (fromDegrees + (90.0f - fromDegrees) * static_cast<float>(i) / kSteps) * kPi / 180.0f;
    arc.push_back({radius * std::cos(angle), centre + radius * std::sin(angle)});
  }
  arc.back().x = 0;
  return arc;
}

Mesh Sphere(Vec3 centre, float radius) {
  Mesh ball = Mesh::Lathe(Ball(0, radius, -90), 16);
  ball.Translate(centre);
  return ball;
}

Mesh Ear(float side, float height) {
  // A cone on the crown's rim, leaning outwards.
  Mesh ear = Mesh::Lathe({{0, 0}, {0.08f, 0}, {0, 0.2f}}, 12);
  ear.Rotate(-side * 18.0f, 0).Translate({side * 0.14f, height, 0});
  return ear;
}

// Points standing on a rim: a coronet of `count` cones.
Mesh Coronet(int count, float radius, float base, float tip) {
  Mesh coronet;
  for (int i = 0; i < count; ++i) {
    Mesh point = Mesh::Lathe({{0, 0}, {0.05f, 0}, {0, tip - base}}, 10);
    const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(count);
    point.Rotate(-12.0f, 0).Translate({radius, base, 0}).Rotate(0, angle);
    coronet.Append(point);
  }
  return coronet;
}

// Battlements: `count` blocks on the tower's rim with gaps between them.
Mesh Battlements(int count, float inner, float outer, float base, float top) {
  Mesh battlements;
  const float width = 2 * kPi * outer / static_cast<float>(count) * 0.5f;
  for (int i = 0; i < count; ++i) {
    Mesh block = Mesh::Box({inner, base, -width / 2}, {outer, top, width / 2});
    block.Rotate(0, 360.0f * static_cast<float>(i) / static_cast<float>(count) + 45.0f);
    battlements.Append(block);
  }
  return battlements;
}

std::vector<Vec2> Join(std::vector<Vec2> first, const std::vector<Vec2>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

Mesh PieceShapes::Make(const std::string& piece) {
  if (piece == "pawn") {
    // A short stem, a collar and a round head.
    return Turned(Join({{0.15f, 0.2f}, {0.11f, 0.32f}, {0.1f, 0.38f}, {0.19f, 0.41f}, {0.19f, 0.44f}, {0.1f, 0.46f}},
                       Ball(0.58f, 0.15f, -55)));
  }
  if (piece == "rook") {
    // A broad tower with battlements, flat between them.
    Mesh rook = Turned({{0.21f, 0.2f}, {0.18f, 0.32f}, {0.17f, 0.56f}, {0.21f, 0.6f}, {0.26f, 0.63f},
                        {0.26f, 0.74f}, {0, 0.74f}});
    rook.Append(Battlements(4, 0.15f, 0.26f, 0.74f, 0.86f));
    return rook;
  }
  if (piece == "bishop") {
    // A slender body and a tall pointed mitre with a bead on its tip.
    Mesh bishop = Turned({{0.15f, 0.2f}, {0.11f, 0.44f}, {0.1f, 0.56f}, {0.18f, 0.59f}, {0.18f, 0.62f},
                          {0.1f, 0.64f}, {0.14f, 0.7f}, {0.17f, 0.8f}, {0.165f, 0.9f}, {0.14f, 0.99f},
                          {0.09f, 1.07f}, {0.03f, 1.12f}, {0, 1.13f}});
    bishop.Append(Sphere({0, 1.17f, 0}, 0.05f));
    return bishop;
  }
  if (piece == "queen") {
    // A tall body flaring into a cup ringed by a coronet of points, a bead on top.
    Mesh queen = Turned({{0.17f, 0.2f}, {0.12f, 0.5f}, {0.1f, 0.72f}, {0.19f, 0.75f}, {0.19f, 0.78f},
                         {0.11f, 0.8f}, {0.14f, 0.92f}, {0.23f, 1.09f}, {0.2f, 1.11f}, {0.11f, 1.12f},
                         {0.09f, 1.18f}, {0, 1.21f}});
    queen.Append(Coronet(8, 0.21f, 1.08f, 1.27f));
    queen.Append(Sphere({0, 1.26f, 0}, 0.06f));
    return queen;
  }
  if (piece == "king") {
    // The tallest: a broad crown with a cross on top and the cat's ears on its rim.
    Mesh king = Turned({{0.18f, 0.2f}, {0.13f, 0.55f}, {0.11f, 0.8f}, {0.21f, 0.83f}, {0.21f, 0.86f},
                        {0.12f, 0.88f}, {0.15f, 1.0f}, {0.23f, 1.16f}, {0.23f, 1.22f}, {0.14f, 1.24f},
                        {0.1f, 1.28f}, {0, 1.3f}});
    king.Append(Mesh::Box({-0.04f, 1.26f, -0.04f}, {0.04f, 1.75f, 0.04f}));
    king.Append(Mesh::Box({-0.13f, 1.52f, -0.04f}, {0.13f, 1.61f, 0.04f}));
    king.Append(Ear(1, 1.2f));
    king.Append(Ear(-1, 1.2f));
    return king;
  }
  // The knight: a plinth and a horse's head in profile, facing +x: muzzle, ear and mane.
  Mesh knight = Turned({{0.22f, 0.18f}, {0.22f, 0.2f}, {0, 0.2f}});
  knight.Append(Mesh::Extrude({{-0.2f, 0.18f},
                               {0.19f, 0.18f},
                               {0.13f, 0.36f},
                               {0.07f, 0.5f},
                               {0.18f, 0.56f},
                               {0.33f, 0.6f},
                               {0.37f, 0.68f},
                               {0.31f, 0.77f},
                               {0.13f, 0.87f},
                               {0.07f, 0.99f},
                               {0.01f, 1.05f},
                               {-0.04f, 0.91f},
                               {-0.15f, 0.85f},
                               {-0.23f, 0.67f},
                               {-0.25f, 0.42f}},
                              0.26f));
  return knight;
}

}  // namespace contentgen
