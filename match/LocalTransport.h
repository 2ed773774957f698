#pragma once
// LocalTransport: a match against the engine, judged by the local referee. Its
// answers go straight back to the session; only the finished match goes to the
// server, which grants the coins.
#include "match/MatchTransport.h"
#include "match/rules/LocalMatchHost.h"

namespace match {

class LocalTransport : public MatchTransport {
 public:
  bool IsLocal() const override { return true; }
  void SendMove(MatchSession& session, std::int32_t moveIndex, const model::Text& promotion) override;
  void Resynchronise() override;
  bool Undo(MatchSession& session) override;
  bool Restart(MatchSession& session) override;
  void Resign(MatchSession& session) override;

 private:
  static LocalMatchHost Host(MatchSession& session);
  // The own seat's result, reported to the server once.
  void ReportEnd(MatchSession& session);

  bool endReported_ = false;
};

}  // namespace match
