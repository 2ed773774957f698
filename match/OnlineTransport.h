#pragma once
// OnlineTransport: a match judged by the server. Moves go out through the network
// controller with the session's own match and prompt ids; the answers come back
// through the reply router to the session.
#include "match/MatchTransport.h"
#include "platform/core/Ref.h"

namespace match {

class InnerGame_Network;

class OnlineTransport : public MatchTransport {
 public:
  // `flow` hears of moves that did not leave, on the main thread.
  explicit OnlineTransport(platform::Ref<InnerGame_Network> flow) : flow_(std::move(flow)) {}

  bool IsLocal() const override { return false; }
  void SendMove(MatchSession& session, std::int32_t moveIndex, const model::Text& promotion) override;
  void Resynchronise() override;
  bool Undo(MatchSession& session) override;
  bool Restart(MatchSession& session) override;
  void Resign(MatchSession& session) override;

 private:
  platform::Ref<InnerGame_Network> flow_;
};

}  // namespace match
