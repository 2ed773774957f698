// content_gen: makes the game's generated art and its catalogue.
//
//   content_gen OUT --boards Forest,Crimson --sets ,Persian,Siamese [--bundles ID:BOARD:SET,...]
//               [--include media/catalog.json]
//
// Writes into OUT: the store and gallery pictures with each item's name drawn on
// them and the four picture lists, the lobby's preview pictures, a piece set per
// set name (an empty name is the plain set) with white and black models, the
// board scenes' models (the checkered squares and their frame among them), the
// match scene's sprites, the menu's and the store's pictures, a featured tile per
// bundle, and catalog.json listing all of it and the entries of
// each included catalogue (written last).
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GlbWriter.h"
#include "MatchScreenArt.h"
#include "MenuArt.h"
#include "PurchaseArt.h"
#include "Mesh.h"
#include "Palette.h"
#include "Picture.h"
#include "PieceShapes.h"
#include "StoreArt.h"

namespace contentgen {
namespace {

using Json = nlohmann::ordered_json;
using Colour = std::array<float, 4>;

struct SetColours {
  Colour white;
  Colour black;
};

// Each set its own colours; unknown names get a colour made from the name.
SetColours ColoursOf(const std::string& set) {
  static const std::map<std::string, SetColours> known = {
      {"", {{0.92f, 0.90f, 0.86f, 1}, {0.15f, 0.15f, 0.17f, 1}}},
      {"Persian", {{0.96f, 0.88f, 0.74f, 1}, {0.36f, 0.22f, 0.14f, 1}}},
      {"Siamese", {{0.85f, 0.90f, 0.96f, 1}, {0.22f, 0.17f, 0.20f, 1}}},
      {"Bengal", {{0.95f, 0.72f, 0.42f, 1}, {0.28f, 0.18f, 0.10f, 1}}},
      {"Sphynx", {{0.96f, 0.78f, 0.80f, 1}, {0.28f, 0.24f, 0.30f, 1}}},
      {"Ragdoll", {{0.88f, 0.86f, 0.98f, 1}, {0.20f, 0.22f, 0.38f, 1}}},
  };
  if (auto found = known.find(set); found != known.end()) return found->second;
  const float h = static_cast<float>(std::hash<std::string>{}(set) % 100) / 100.0f;
  return {{0.8f + 0.2f * h, 0.85f, 0.9f - 0.2f * h, 1}, {0.3f * h, 0.2f, 0.3f - 0.2f * h, 1}};
}

Rgba ToRgba(Colour c) {
  auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
  return {byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])};
}

// A board's look: its squares in the cat theme's colours, the ground it lies on
// plainly apart from them, and its trees' leaves.
struct BoardColours {
  Rgba light;
  Rgba dark;
  Rgba ground;
  Rgba leaves;
};

BoardColours ColoursOfBoard(const std::string& board) {
  if (board == "Forest") return {palette::kSand, palette::kGinger, {104, 150, 72, 255}, {70, 110, 60, 255}};
  if (board == "Crimson") return {palette::kSand, palette::kCrimson, {120, 70, 72, 255}, {140, 30, 40, 255}};
  if (board == "Desert") return {palette::kSand, palette::kGinger, {180, 140, 90, 255}, {190, 135, 75, 255}};
  if (board == "Moonlit") return {{190, 200, 230, 255}, {40, 50, 100, 255}, {96, 104, 124, 255}, {50, 70, 96, 255}};
  if (board == "Meadow") return {{240, 230, 150, 255}, {120, 160, 60, 255}, {140, 110, 70, 255}, {80, 140, 50, 255}};
  const auto h = static_cast<std::uint8_t>(std::hash<std::string>{}(board) % 128);
  return {palette::kSand, {60, h, 90, 255}, {90, static_cast<std::uint8_t>(60 + h), 70, 255}, {60, h, 90, 255}};
}

Colour ToColour(Rgba c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// A featured bundle: its offer id, the board and the piece set it gives.
struct Bundle {
  std::string id, board, set;
};

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(item);
  if (!text.empty() && text.back() == ',') out.push_back("");
  return out;
}

class Generator {
 public:
  explicit Generator(std::filesystem::path out) : out_(std::move(out)) {}

  bool Pictures(const std::vector<std::string>& boards, const std::vector<std::string>& sets,
                const std::vector<Bundle>& bundles);
  bool PieceSets(const std::vector<std::string>& sets);
  bool BoardModels(const std::vector<std::string>& boards);
  bool Menu();
  // The match scene's sprites: the piece legends, the pieces' shadow, the particles' paw.
  bool MatchArt();
  // Adds the entries of another catalogue made into OUT (its locations taken from
  // its own folder), labels and all.
  bool Include(const std::string& relative);
  bool Catalogue();

 private:
  bool Save(const Picture& picture, const std::string& relative) {
    std::filesystem::create_directories((out_ / relative).parent_path());
    if (picture.SavePng((out_ / relative).string())) return true;
    std::cerr << "content_gen: cannot write " << (out_ / relative).string() << "\n";
    return false;
  }
  bool SaveJson(const Json& json, const std::string& relative) {
    std::filesystem::create_directories((out_ / relative).parent_path());
    const std::filesystem::path path = out_ / relative;
    const std::filesystem::path part = path.string() + ".part";
    std::ofstream(part) << json.dump(1) << "\n";
    std::error_code error;
    std::filesystem::rename(part, path, error);
    if (error) std::cerr << "content_gen: cannot write " << path.string() << "\n";
    return !error;
  }
  bool SaveModel(const Mesh& mesh, Colour colour, const std::string& name, const std::string& relative) {
    std::filesystem::create_directories((out_ / relative).parent_path());
    return GlbWriter::Write(mesh, colour, name, (out_ / relative).string());
  }
  void Entry(const std::string& key, const std::string& type, const std::string& location) {
    entries_.push_back({{"key", key}, {"type", type}, {"location", location}});
  }
  // A gallery picture that is also a catalogue texture of its own name, so that a
  // scene can show it before any list is loaded (the lobby's default choices).
  bool GalleryTexture(const Picture& picture, const std::string& name) {
    Entry(name, "Texture", "gallery/" + name + ".png");
    return Save(picture, "gallery/" + name + ".png");
  }
  bool List(const std::string& key, const std::vector<std::string>& files) {
    Json list = {{"assets", files}};
    Entry(key, "AddressableAssetList", "gallery/" + key + ".json");
    return SaveJson(list, "gallery/" + key + ".json");
  }

  std::filesystem::path out_;
  Json entries_ = Json::array();
};

// A named card: a background, a pattern, and the name in a dark band.
Picture Card(int width, int height, Rgba background, const std::string& name) {
  Picture card(width, height, background);
  const int scale = std::max(2, std::min(6, (width - 24) / std::max(1, Picture::TextWidth(name, 1))));
  card.FillRect(0, height - 22 - 7 * scale, width, 14 + 7 * scale, {20, 20, 30, 220});
  card.DrawTextCentred(name, width / 2, height - 15 - 7 * scale / 2, scale, {255, 255, 255, 255});
  return card;
}

// One side of the lobby's board preview: a row of cats' heads in the set's colour on
// a clear strip, so that the board picture shows around them.
Picture PreviewRow(Rgba fur, Rgba detail) {
  Picture row(700, 200, {0, 0, 0, 0});
  for (int cat = 0; cat < 4; ++cat) MenuArt::CatFace(row, 20 + cat * 170, 20, 150, fur, detail);
  return row;
}

bool Generator::Pictures(const std::vector<std::string>& boards, const std::vector<std::string>& sets,
                         const std::vector<Bundle>& bundles) {
  bool ok = true;
  std::vector<std::string> thumbnails, renders, skins, featured;
  for (const std::string& board : boards) {
    const BoardColours colours = ColoursOfBoard(board);
    Picture thumbnail = Card(256, 256, colours.light, board);
    thumbnail.Checker(64, 32, 128, 4, colours.light, colours.dark);
    ok = ok && GalleryTexture(thumbnail, "board_btn_" + board);
    thumbnails.push_back("board_btn_" + board + ".png");

    Picture render = Card(512, 512, colours.dark, board);
    render.Checker(64, 16, 384, 8, colours.light, colours.dark);
    ok = ok && GalleryTexture(render, "board_" + board);
    renders.push_back("board_" + board + ".png");

    std::string id = "BOARD_SKIN_" + board;
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ok = ok && Save(Card(384, 256, colours.light, board), "gallery/" + id + ".png");
    featured.push_back(id + ".png");
  }
  for (const std::string& set : sets) {
    if (set.empty()) continue;  // the plain set is not sold
    const SetColours colours = ColoursOf(set);
    Picture skin = Card(256, 256, ToRgba(colours.white), set);
    skin.FillRect(128, 0, 128, 180, ToRgba(colours.black));
    ok = ok && GalleryTexture(skin, "skin_" + set);
    skins.push_back("skin_" + set + ".png");

    std::string id = "PIECE_SKIN_" + set;
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ok = ok && Save(Card(384, 256, ToRgba(colours.white), set), "gallery/" + id + ".png");
    featured.push_back(id + ".png");

    // The lobby's previews of both sides: "Opponent_" / "Yourself_" + set + "_" + colour.
    for (const char* who : {"Opponent_", "Yourself_"}) {
      for (const char* colour : {"White", "Black"}) {
        const std::string key = who + set + "_" + colour;
        const bool white = std::string(colour) == "White";
        ok = ok && Save(PreviewRow(ToRgba(white ? colours.white : colours.black),
                                   ToRgba(white ? colours.black : colours.white)),
                        "previews/" + key + ".png");
        Entry(key, "Texture", "previews/" + key + ".png");
      }
    }
  }
  for (const Bundle& bundle : bundles) {
    const SetColours colours = ColoursOf(bundle.set);
    const BoardColours squares = ColoursOfBoard(bundle.board);
    ok = ok && Save(StoreArt::BundleTile(bundle.board, squares.light, squares.dark, bundle.set, ToRgba(colours.white),
                                         ToRgba(colours.black)),
                    "gallery/" + bundle.id + ".png");
    featured.push_back(bundle.id + ".png");
  }
  return ok && List("BoardThumbnails", thumbnails) && List("BoardRenders", renders) &&
         List("SkinThumbnails", skins) && List("FeaturedSets", featured);
}

bool Generator::PieceSets(const std::vector<std::string>& sets) {
  static const char* kPieces[] = {"bishop", "king", "knight", "pawn", "queen", "rook"};
  std::map<std::string, Mesh> meshes;
  for (const char* piece : kPieces) meshes[piece] = PieceShapes::Make(piece);
  bool ok = true;
  for (const std::string& set : sets) {
    const std::string folder = "pieces/" + (set.empty() ? std::string("Plain") : set);
    const SetColours colours = ColoursOf(set);
    Json bundle = Json::object();
    for (const char* colour : {"white", "black"}) {
      Json pieces = Json::object();
      for (const char* piece : kPieces) {
        const std::string file = folder + "/" + colour + "_" + piece + ".glb";
        const Mesh& mesh = meshes[piece];
        ok = ok && SaveModel(mesh, std::string(colour) == "white" ? colours.white : colours.black,
                             std::string(colour) + " " + piece, file);
        // No collider: a tap on a piece goes through to the tile beneath it.
        pieces[piece] = {{"name", std::string(piece)},
                         {"components", {{{"type", "MeshRenderer"}, {"mesh", "generated/" + file}}}}};
      }
      bundle[colour] = pieces;
    }
    ok = ok && SaveJson(bundle, folder + "/set.json");
    Entry("ChessPieceSet_" + set, "ChessPieceSetBundle", folder + "/set.json");
  }
  return ok;
}

bool Generator::BoardModels(const std::vector<std::string>& boards) {
  bool ok = true;
  for (const std::string& board : boards) {
    const std::string folder = "boards/" + board;
    const BoardColours colours = ColoursOfBoard(board);
    // A tree: a trunk and two cones of leaves; a rock: a squat turned lump.
    Mesh trunk = Mesh::Lathe({{0, 0}, {0.18f, 0}, {0.14f, 1.0f}, {0, 1.0f}}, 10);
    Mesh leaves = Mesh::Lathe({{0, 0.7f}, {0.9f, 0.7f}, {0, 2.2f}}, 12);
    leaves.Append(Mesh::Lathe({{0, 1.5f}, {0.7f, 1.5f}, {0, 2.8f}}, 12));
    Mesh rock = Mesh::Lathe({{0, 0}, {0.5f, 0}, {0.55f, 0.2f}, {0.35f, 0.45f}, {0, 0.5f}}, 7);
    rock.Scale({1.3f, 1, 0.9f});
    Mesh ground = Mesh::Lathe({{0, -0.02f}, {14, -0.02f}, {14, 0}, {0, 0}}, 32);
    // The squares: tile (c, r) is centred on (c - 3.5, r - 3.5) of the game's world and
    // dark when c + r is even (a1 is dark whichever way the board faces), with a frame
    // around them. The game mirrors a model's x, so the file holds x the other way.
    Mesh light, dark, frame;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        const float x = 3 - static_cast<float>(column), z = static_cast<float>(row) - 4;
        ((column + row) % 2 == 0 ? dark : light).Append(Mesh::Box({x, -0.02f, z}, {x + 1, 0.01f, z + 1}));
      }
    }
    frame.Append(Mesh::Box({-4.45f, -0.02f, -4.45f}, {4.45f, 0.05f, -4}));
    frame.Append(Mesh::Box({-4.45f, -0.02f, 4}, {4.45f, 0.05f, 4.45f}));
    frame.Append(Mesh::Box({-4.45f, -0.02f, -4}, {-4, 0.05f, 4}));
    frame.Append(Mesh::Box({4, -0.02f, -4}, {4.45f, 0.05f, 4}));
    ok = ok && SaveModel(trunk, {0.4f, 0.27f, 0.15f, 1}, board + " trunk", folder + "/trunk.glb");
    ok = ok && SaveModel(leaves, ToColour(colours.leaves), board + " leaves", folder + "/leaves.glb");
    ok = ok && SaveModel(rock, {0.5f, 0.5f, 0.52f, 1}, board + " rock", folder + "/rock.glb");
    ok = ok && SaveModel(ground, ToColour(colours.ground), board + " ground", folder + "/ground.glb");
    ok = ok && SaveModel(light, ToColour(colours.light), board + " light squares", folder + "/squares_light.glb");
    ok = ok && SaveModel(dark, ToColour(colours.dark), board + " dark squares", folder + "/squares_dark.glb");
    ok = ok && SaveModel(frame, ToColour(palette::kBrown), board + " frame", folder + "/frame.glb");
  }
  return ok;
}

bool Generator::Include(const std::string& relative) {
  std::ifstream in(out_ / relative);
  const Json other = Json::parse(in, nullptr, false);
  if (!other.is_object() || !other.contains("entries") || !other["entries"].is_array()) {
    std::cerr << "content_gen: cannot read the catalogue " << (out_ / relative).string() << "\n";
    return false;
  }
  const std::string folder = std::filesystem::path(relative).parent_path().generic_string();
  for (Json entry : other["entries"]) {
    if (!entry.is_object() || !entry.contains("location") || !entry["location"].is_string()) continue;
    if (!folder.empty()) entry["location"] = folder + "/" + entry["location"].get<std::string>();
    entries_.push_back(std::move(entry));
  }
  return true;
}

bool Generator::Menu() {
  bool ok = true;
  for (const auto& [key, picture] : MenuArt::All()) {
    ok = ok && Save(picture, "menu/" + key + ".png");
    Entry(key, "Texture", "menu/" + key + ".png");
  }
  for (const auto& [key, picture] : StoreArt::All()) {
    ok = ok && Save(picture, "store/" + key + ".png");
    Entry(key, "Texture", "store/" + key + ".png");
  }
  for (const auto& [key, picture] : MatchScreenArt::All()) {
    ok = ok && Save(picture, "match/" + key + ".png");
    Entry(key, "Texture", "match/" + key + ".png");
  }
  for (const auto& [key, picture] : PurchaseArt::All()) {
    ok = ok && Save(picture, "store/" + key + ".png");
    Entry(key, "Texture", "store/" + key + ".png");
  }
  return ok;
}

bool Generator::MatchArt() {
  bool ok = true;
  // A cat's head with the piece's letter: the legend over each piece.
  static const std::pair<const char*, const char*> kLegends[] = {
      {"PAWN", "P"}, {"KNIGHT", "N"}, {"BISHOP", "B"}, {"ROOK", "R"}, {"QUEEN", "Q"}, {"KING", "K"}};
  const Rgba fur{245, 170, 80, 255}, ink{70, 40, 20, 255}, clear{0, 0, 0, 0};
  for (const auto& [type, letter] : kLegends) {
    Picture legend(128, 128, clear);
    legend.FillTriangle({14, 60}, {30, 6}, {60, 34}, fur);
    legend.FillTriangle({114, 60}, {98, 6}, {68, 34}, fur);
    legend.FillDisc(64, 72, 52, 51, fur);
    legend.FillDisc(64, 74, 40, 39, {255, 240, 215, 255});
    legend.DrawTextCentred(letter, 64, 76, 7, ink);
    const std::string key = std::string("Legend_") + type;
    ok = ok && Save(legend, "match/" + key + ".png");
    Entry(key, "Texture", "match/" + key + ".png");
  }
  Picture shadow(64, 64, clear);
  shadow.FillDisc(32, 32, 31, 12, {0, 0, 0, 255});
  ok = ok && Save(shadow, "match/PieceShadow.png");
  Entry("PieceShadow", "Texture", "match/PieceShadow.png");
  // A white paw print, tinted by each effect.
  Picture paw(64, 64, clear);
  const Rgba white{255, 255, 255, 255};
  paw.FillDisc(32, 42, 15, 14, white);
  for (const auto& [x, y] : {std::pair{13.0f, 26.0f}, {24.0f, 15.0f}, {40.0f, 15.0f}, {51.0f, 26.0f}}) {
    paw.FillDisc(x, y, 7, 6, white);
  }
  ok = ok && Save(paw, "match/Paw.png");
  Entry("Paw", "Texture", "match/Paw.png");
  return ok;
}

bool Generator::Catalogue() { return SaveJson({{"entries", entries_}}, "catalog.json"); }

}  // namespace
}  // namespace contentgen

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: content_gen OUT --boards A,B --sets ,C,D [--bundles ID:BOARD:SET,...] [--include CATALOGUE]\n";
    return 2;
  }
  std::vector<std::string> boards, sets, includes;
  std::vector<contentgen::Bundle> bundles;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--boards") boards = contentgen::SplitList(argv[i + 1]);
    else if (option == "--sets") sets = contentgen::SplitList(argv[i + 1]);
    else if (option == "--include") includes.push_back(argv[i + 1]);
    else if (option == "--bundles") {
      for (const std::string& item : contentgen::SplitList(argv[i + 1])) {
        const auto first = item.find(':');
        const auto second = first == std::string::npos ? first : item.find(':', first + 1);
        if (second == std::string::npos) {
          std::cerr << "content_gen: a bundle is ID:BOARD:SET, not " << item << "\n";
          return 2;
        }
        bundles.push_back({item.substr(0, first), item.substr(first + 1, second - first - 1), item.substr(second + 1)});
      }
    }
    else {
      std::cerr << "content_gen: unknown option " << option << "\n";
      return 2;
    }
  }
  contentgen::Generator generator(argv[1]);
  bool ok = generator.Pictures(boards, sets, bundles) && generator.PieceSets(sets) && generator.BoardModels(boards) &&
            generator.MatchArt() && generator.Menu();
  for (const std::string& include : includes) ok = ok && generator.Include(include);
  ok = ok && generator.Catalogue();
  return ok ? 0 : 1;
}
