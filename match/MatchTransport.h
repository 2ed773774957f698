#pragma once
// MatchTransport: where a match session's actions go and how its replies come back.
// Online, through the network layer to the server; locally, to the referee, whose
// answers come straight back to the session without touching the network layer.
#include <cstdint>
#include <string>

#include "model/Match.h"
#include "model/codec/Types.h"

namespace match {

class MatchSession;

class MatchTransport {
 public:
  virtual ~MatchTransport() = default;

  virtual bool IsLocal() const = 0;
  // The action "MOVE" at `moveIndex` of the session's current prompt. The answer
  // reaches `session.Receive`; a move that could not leave reaches `session.MoveNotSent`.
  virtual void SendMove(MatchSession& session, std::int32_t moveIndex, const model::Text& promotion) = 0;
  // The match as the server holds it is wanted again (the replies were lost).
  virtual void Resynchronise() = 0;
  // Undo and restart are the referee's: an online transport refuses both.
  virtual bool Undo(MatchSession& session) = 0;
  virtual bool Restart(MatchSession& session) = 0;
  // The local player gives up; a local match ends here and is reported.
  virtual void Resign(MatchSession& session) = 0;
};

}  // namespace match
