#pragma once
// One applied match action: the server's reply or push, or the local referee's answer.
#include <cstdint>
#include <optional>

#include "model/MatchActionPrompt.h"
#include "model/MatchMove.h"
#include "model/Piece.h"
#include "model/response/ResponseMessage.h"

namespace model {

class MatchPlayer;
class RequestMatchAction;

class ResponseMatchAction : public ResponseMessage {
 public:
  ResponseMatchAction() = default;
  // The local referee's success form: board as JSON text in matchBoardJson; "_class",
  // responseID and the server time stay unset (these replies never travel).
  ResponseMatchAction(const RequestMatchAction& request, const MatchPlayer* player, Ref<MatchMove> move,
                      Text promotion, const Board& matchBoard);
  // The local referee's error form: status and request id only.
  ResponseMatchAction(Text errorCode, const RequestMatchAction& request);

  Text matchBoardJson;
  std::int32_t responseSequence = 0;
  bool responseTimeoutAction = false;
  std::int32_t responseActionPlayerSeat = -1;
  Text responseActionAction;  // a Match::Action name
  Ref<MatchMove> responseMove;
  Text responsePromotion;
  std::int64_t responsePlayerCountdownRemaining = 0;  // milliseconds
  List<std::vector<Ref<Piece>>> responseMatchBoard;
  Ref<MatchActionPrompt> responseMatchActionPrompt;
  std::int32_t responseMatchActionsCount = -1;

  // The board parsed from matchBoardJson; nothing when it holds no text. Not a field.
  std::optional<Board> MatchBoard() const;

  MODEL_RECORD(ResponseMatchAction, ResponseMessage, "com.orvek.tabby.game.model.response.ResponseMatchAction",
               matchBoardJson, responseSequence, responseTimeoutAction, responseActionPlayerSeat,
               responseActionAction, responseMove, responsePromotion, responsePlayerCountdownRemaining,
               responseMatchBoard, responseMatchActionPrompt, responseMatchActionsCount)
};

}  // namespace model
