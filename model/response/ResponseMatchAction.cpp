/*
 * Builds local answers to a match action and reads the board back. The success form stores the
 * board as JSON text, so later changes to the live board do not reach the reply.
 */
#include "model/response/ResponseMatchAction.h"

#include "model/MatchPlayer.h"
#include "model/codec/JsonUtil.h"
#include "model/request/RequestMatchAction.h"

namespace model {

ResponseMatchAction::ResponseMatchAction(const RequestMatchAction& request, const MatchPlayer* player,
                                         Ref<MatchMove> move, Text promotion, const Board& matchBoard)
    : matchBoardJson(JsonUtil::ToJson(matchBoard)),
      responseActionAction(request.requestActionAction),
      responseMove(std::move(move)),
      responsePromotion(std::move(promotion)) {
  responseStatus = "SUCCESS";
  requestID = request.requestID;
  // Without a player the seat keeps its default of -1.
  if (player) responseActionPlayerSeat = player->matchPlayerSeat;
}

// The board text stays null here, so MatchBoard returns nothing.
ResponseMatchAction::ResponseMatchAction(Text errorCode, const RequestMatchAction& request) {
  responseStatus = std::move(errorCode);
  requestID = request.requestID;
}

std::optional<Board> ResponseMatchAction::MatchBoard() const {
  if (!matchBoardJson) return std::nullopt;
  return JsonUtil::FromJson<Board>(*matchBoardJson);
}

}  // namespace model
