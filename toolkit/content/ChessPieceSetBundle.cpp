/*
 * Turns one JSON description into a set of piece templates, built by the runtime and owned by the
 * bundle. The reader's first step checks that both colours name every piece in kPieceOrder; the
 * second builds them in that order. GetPiece relies on this order when it maps a type number to a
 * list position through kIndexOfType, so the two must change together. The destructor hands the
 * templates back to the runtime.
 */
#include "toolkit/content/ChessPieceSetBundle.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace toolkit {

namespace {

// List index of each piece type, by the type's number (0 and beyond 6: none).
constexpr std::array<int, 7> kIndexOfType = {-1, /*PAWN*/ 3, /*KNIGHT*/ 2, /*BISHOP*/ 0,
                                             /*ROOK*/ 5, /*QUEEN*/ 4, /*KING*/ 1};

// Components of types this runtime does not have yet (the 3D renderer, say) are
// left out, so the set still loads and shows what it can.
void DropUnknownComponents(nlohmann::json& object, const platform::ComponentRegistry& registry) {
  if (object.contains("components") && object["components"].is_array()) {
    auto& components = object["components"];
    // Runs from the back, so erasing an entry does not shift those still to be visited.
    for (std::size_t i = components.size(); i-- > 0;) {
      const auto& type = components[i].value("type", "");
      if (registry.Find(type) == nullptr) {
        platform::Log::Debug("ChessPieceSetBundle - no component type " + type + " here; left out");
        components.erase(i);
      }
    }
  }
  if (object.contains("children") && object["children"].is_array()) {
    // Nested objects are filtered as well, down to the deepest child.
    for (auto& child : object["children"]) DropUnknownComponents(child, registry);
  }
}

}  // namespace

ChessPieceSetBundle::~ChessPieceSetBundle() {
  for (auto* pieces : {&WhitePieces, &BlackPieces}) {
    for (auto& piece : *pieces) {
      // Pieces whose object is already gone are skipped. This also cleans up a bundle dropped
      // halfway through building.
      if (platform::GameObject* object = piece.get()) object->runtime().DiscardTemplate(*object);
    }
  }
}

platform::GameObject* ChessPieceSetBundle::GetPiece(bool isWhite, int type) const {
  // The range is tested before the table is read. Type 6, the king, gives position 1 and type 2,
  // the knight, position 2; type 0 gives -1 and so null.
  if (type < 0 || type >= static_cast<int>(kIndexOfType.size()) || kIndexOfType[type] < 0) return nullptr;
  const auto& pieces = isWhite ? WhitePieces : BlackPieces;
  const auto index = static_cast<std::size_t>(kIndexOfType[type]);
  return index < pieces.size() ? pieces[index].get() : nullptr;
}

void ChessPieceSetBundle::RegisterType(platform::ContentSystem& content) {
  content.RegisterType<ChessPieceSetBundle, nlohmann::json>(
      kTypeName,
      [](const std::string& bytes, const platform::ContentLocation& at, const platform::ContentFetcher&,
         nlohmann::json& out) -> platform::Status {
        // Bad JSON does not throw here; it comes back discarded and fails the first test in the
        // loop.
        out = nlohmann::json::parse(bytes, nullptr, false);
        for (const char* colour : {"white", "black"}) {
          if (out.is_discarded() || !out.is_object() || !out.contains(colour) || !out[colour].is_object()) {
            return platform::Status::Error("CONTENT_BAD_ASSET", at.key + ": a piece set names \"white\" and \"black\"");
          }
          // Checking every piece now means that nothing is built from an incomplete description,
          // and that the second step can index it without further tests.
          for (const char* piece : kPieceOrder) {
            if (!out[colour].contains(piece) || !out[colour][piece].is_object()) {
              return platform::Status::Error("CONTENT_BAD_ASSET",
                                             at.key + ": no " + std::string(colour) + " " + piece);
            }
          }
        }
        return {};
      },
      [&content](nlohmann::json& description, const platform::ContentLocation& at,
                 std::shared_ptr<ChessPieceSetBundle>& out) -> platform::Status {
        platform::Runtime& runtime = content.runtime();
        auto bundle = std::make_shared<ChessPieceSetBundle>();
        for (const char* colour : {"white", "black"}) {
          auto& pieces = std::string(colour) == "white" ? bundle->WhitePieces : bundle->BlackPieces;
          for (const char* piece : kPieceOrder) {
            // A copy, so dropping components leaves the parsed description as it was.
            nlohmann::json object = description[colour][piece];
            DropUnknownComponents(object, runtime.registry());
            platform::GameObject* made = runtime.BuildTemplate(object, at.address);
            if (made == nullptr) {
              // Returning here destroys the local bundle, and with it the templates built so far;
              // the caller's pointer is left unset.
              return platform::Status::Error("CONTENT_BAD_ASSET",
                                             at.key + ": the " + std::string(colour) + " " + piece + " cannot be built");
            }
            // Stored as soon as it is built, so that the bundle's destructor covers it if a later
            // piece fails.
            pieces.emplace_back(made);
          }
        }
        out = std::move(bundle);
        return {};
      });
}

}  // namespace toolkit
