#pragma once
// EngineThread: the engine's own thread. It runs the searches it is given one after
// another, in the order given; each search builds its own position and searcher on
// the heap from a FEN string and touches nothing else but the engine's static tables
// (built once per process before the first search). A search can be cancelled: a
// running one ends at its next time check and its pause, a queued one never starts;
// either way its callback is not called. Destroying the thread cancels everything
// and joins it, so no search outlives its owner.
//
//   EngineThread engine;
//   engine.Submit({fen, 2, true}, [](EngineThread::Result r) { /* engine thread */ });
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/AI.h"
#include "engine/Board.h"

namespace match {

class EngineThread {
 public:
  struct Request {
    std::string fen;
    // The engine's time limit, in whole seconds.
    int thinkingTime = 2;
    // The engine never answers in under 2 s; tests and benchmarks may skip that pause.
    bool holdMinimumThinkTime = true;
  };
  struct Result {
    // The engine's move integer; 0 when it found none.
    int move = 0;
    // The position and searcher of the search, for its figures.
    std::shared_ptr<engine::Board> board;
    std::shared_ptr<engine::AI> search;
  };
  // Called on the engine thread once a search that was not cancelled has ended.
  using Done = std::function<void(Result)>;
  using Ticket = std::uint64_t;

  EngineThread() = default;
  ~EngineThread();
  EngineThread(const EngineThread&) = delete;
  EngineThread& operator=(const EngineThread&) = delete;

  // Queues a search behind those queued before; the thread starts with the first.
  Ticket Submit(Request request, Done done);
  // Ends that search early, or drops it when it has not started; its callback is
  // not called. Unknown and finished tickets are ignored.
  void Cancel(Ticket ticket);
  // Cancels the running search and every queued one.
  void CancelAll();
  // True while a search is queued or running.
  bool Busy() const;

 private:
  struct Job {
    Ticket ticket = 0;
    Request request;
    Done done;
  };
  class Clock;

  void Run();
  Result Search(const Job& job);
  // Blocks the engine thread for up to `ms`, less when the running search is cancelled.
  void PauseRunning(std::int64_t ms);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  Ticket nextTicket_ = 1;
  Ticket running_ = 0;
  // Raised (under the mutex) to end the running search; the searcher polls it.
  std::atomic<bool> stopRunning_{false};
  bool shuttingDown_ = false;
  std::thread thread_;
};

}  // namespace match
