/*
 * Registers the practice board's component types under the names scene descriptions use, together
 * with the fields a description may set. Type has its own reader and copier, since it arrives as
 * text and is stored as a piece type; the other fields bind straight to a member.
 */
#include "match/tutorial/TutorialComponents.h"

#include "match/tutorial/TutorialBoard.h"
#include "match/tutorial/TutorialMoveIndicator.h"
#include "match/tutorial/TutorialPiece.h"
#include "match/tutorial/TutorialSequence.h"
#include "platform/core/ComponentRegistry.h"

namespace match {

void TutorialComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<TutorialBoard>("TutorialBoard").Field("CurrentTutorial", &TutorialBoard::CurrentTutorial);
  registry.Register<TutorialSequence>("TutorialSequence");
  registry.Register<TutorialPiece>("TutorialPiece")
      .Field(
          "Type",
          [](const nlohmann::json& value, TutorialPiece& piece, platform::FieldContext&) {
            // A non-string value such as 3 and an unknown name both end as nullopt, so one test
            // rejects them and piece.Type keeps its former value.
            const auto type = value.is_string() ? ChessPieceTypeNamed(value.get<std::string>()) : std::nullopt;
            if (!type) return platform::FieldTypeError("a piece type name (PAWN .. KING)");
            piece.Type = *type;
            return platform::Status::Ok();
          },
          [](const TutorialPiece& from, TutorialPiece& to, const platform::CloneMap&) { to.Type = from.Type; })
      .Field("Side", &TutorialPiece::Side);
  registry.Register<TutorialMoveIndicator>("TutorialMoveIndicator")
      .Field("EncourageSelect", &TutorialMoveIndicator::EncourageSelect);
}

}  // namespace match
