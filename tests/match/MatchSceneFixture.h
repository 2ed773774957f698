#pragma once
// A match scene built from a small description: the match, the board with its
// two template children (tiles 1 apart, tile (0, 0) at (-3.5, 0, -3.5)) and an
// inactive piece template with its shadow and legend children. Frames step at
// 1/30 s on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "match/ChessBoard.h"
#include "match/ChessMatch.h"
#include "match/ChessPiece.h"
#include "match/MatchComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Scene3DComponents.h"
#include "toolkit/ToolkitComponents.h"

namespace match {

class MatchSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  MatchSceneFixture() {
    platform::Scene3DComponents::Register(runtime_.registry());
    MatchComponents::Register(runtime_.registry());
    toolkit::ToolkitComponents::Register(runtime_.registry());
    runtime_.AddSceneSource("MatchTest", R"({"objects": [
      {"name": "CX_Manager", "components": [{"type": "CX_Manager"}]},
      {"name": "ChessMatch", "components": [{"type": "ChessMatch", "ChessPiecePrefab": "Templates/ChessPiece"}]},
      {"name": "ChessBoard", "components": [{"type": "ChessBoard"}], "children": [
        {"name": "Tile", "position": [-3.5, 0, -3.5], "components": [{"type": "BoardTile"}, {"type": "BoxCollider"}]},
        {"name": "TopRight", "position": [3.5, 0, 3.5]}]},
      {"name": "Templates", "active": false, "children": [
        {"name": "ChessPiece", "components": [{"type": "ChessPiece"}], "children": [
          {"name": "Shadow", "components": [{"type": "SpriteRenderer", "color": [0, 0, 0, 0.5]}]},
          {"name": "Legend", "children": [{"name": "Icon", "components": [{"type": "SpriteRenderer"}]}]}]}]}
    ]})");
    EXPECT_TRUE(runtime_.LoadScene("MatchTest").ok());
    Step(3);  // the switch, the start hooks, and the scene's own match entry (which finds no flow)
    match_ = ChessMatch::Instance();
    board_ = ChessBoard::Instance();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_.Step(kFrame);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Pieces written as "Ke1", "pe7" (upper case white) on the board, unmoved.
  std::vector<ChessPiece*> Place(std::initializer_list<const char*> pieces) {
    std::vector<ChessPiece*> out;
    for (const char* text : pieces) {
      const char letter = text[0];
      const std::string types = "PNBRQK";
      const auto index = types.find(static_cast<char>(std::toupper(letter)));
      const bool white = std::isupper(letter) != 0;
      out.push_back(match_->CreateChessPiece(static_cast<ChessPieceTypes>(index + 1), white, At(text + 1)));
    }
    Step();
    return out;
  }
  static Square At(const char* name) { return Square{name[0] - 'a', name[1] - '1'}; }

  void PlaceOpening() {
    Place({"Ra1", "Nb1", "Bc1", "Qd1", "Ke1", "Bf1", "Ng1", "Rh1", "ra8", "nb8", "bc8", "qd8", "ke8", "bf8", "ng8", "rh8"});
    for (char file = 'a'; file <= 'h'; ++file) {
      const std::string white = std::string("P") + file + "2";
      const std::string black = std::string("p") + file + "7";
      Place({white.c_str(), black.c_str()});
    }
  }

  platform::Runtime runtime_;
  ChessMatch* match_ = nullptr;
  ChessBoard* board_ = nullptr;
};

}  // namespace match
