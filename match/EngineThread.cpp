/*
 * Runs chess searches one at a time on a thread of its own, so that the caller never waits for the
 * engine. Submit and the cancel calls change the queue and flags under mutex_ and then wake the
 * thread. Run takes the front job, searches with the mutex released, and hands the result back
 * only if no cancel came in meanwhile. The atomic stopRunning_ links the two sides: the searcher
 * polls it while it thinks, and the pause waits on it.
 */
#include "match/EngineThread.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "engine/SteadySearchClock.h"
#include "platform/core/Log.h"

namespace match {

// The searcher's clock: steady time, and a pause that a cancel cuts short.
class EngineThread::Clock final : public engine::SearchClock {
 public:
  Clock(EngineThread& owner, bool holdPause) : owner_(owner), holdPause_(holdPause) {}
  std::int64_t NowMs() override { return engine::SteadySearchClock::Instance().NowMs(); }
  void SleepMs(std::int64_t ms) override {
    if (holdPause_) owner_.PauseRunning(ms);
  }

 private:
  EngineThread& owner_;
  bool holdPause_;
};

// The flags must be set before the join: they end the running search and its pause, and Run leaves
// its loop at the next check.
EngineThread::~EngineThread() {
  {
    std::lock_guard lock(mutex_);
    shuttingDown_ = true;
    queue_.clear();
    stopRunning_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

EngineThread::Ticket EngineThread::Submit(Request request, Done done) {
  Ticket ticket = 0;
  {
    std::lock_guard lock(mutex_);
    ticket = nextTicket_++;
    queue_.push_back(Job{ticket, std::move(request), std::move(done)});
    // The thread starts while the mutex is held, so Run cannot look at the queue before Submit has
    // released it.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
  return ticket;
}

void EngineThread::Cancel(Ticket ticket) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [ticket](const Job& job) { return job.ticket == ticket; });
    // running_ is 0 when the thread is idle, so without the second test Cancel(0) would match and
    // raise the flag with nothing running.
    if (running_ == ticket && ticket != 0) stopRunning_ = true;
  }
  wake_.notify_all();
}

void EngineThread::CancelAll() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    if (running_ != 0) stopRunning_ = true;
  }
  wake_.notify_all();
}

bool EngineThread::Busy() const {
  std::lock_guard lock(mutex_);
  return running_ != 0 || !queue_.empty();
}

void EngineThread::PauseRunning(std::int64_t ms) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::milliseconds(std::max<std::int64_t>(ms, 0)),
                 [this] { return stopRunning_.load() || shuttingDown_; });
}

void EngineThread::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return shuttingDown_ || !queue_.empty(); });
      if (shuttingDown_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      running_ = job.ticket;
      // Lowered in the same locked step that names the new job, so a cancel meant for the job
      // before cannot end this one.
      stopRunning_ = false;
    }
    Result result = Search(job);
    bool cancelled = false;
    {
      std::lock_guard lock(mutex_);
      // Read under the lock that also clears running_: a cancel either comes before this and
      // suppresses the callback, or comes after and finds nothing to stop.
      cancelled = stopRunning_.load() || shuttingDown_;
      running_ = 0;
    }
    if (!cancelled && job.done) {
      try {
        job.done(std::move(result));
      } catch (const std::exception& e) {
        platform::Log::Error(std::string("EngineThread - the search's hand-back failed: ") + e.what());
      }
    }
  }
}

EngineThread::Result EngineThread::Search(const Job& job) {
  Result result;
  try {
    auto board = std::make_shared<engine::Board>(job.request.fen);
    auto search = std::make_shared<engine::AI>(*board);
    Clock clock(*this, job.request.holdMinimumThinkTime);
    search->SetClock(&clock);
    search->SetStopFlag(&stopRunning_);
    search->SetLog([](const std::string& line) { platform::Log::Info(line); });
    search->ThinkingTime = job.request.thinkingTime;
    result.move = search->SearchPosition();
    // The clock lives on this stack; the kept searcher must not reach it later.
    search->SetClock(nullptr);
    // The flag is a member of this EngineThread, and the result that keeps the searcher may live
    // longer.
    search->SetStopFlag(nullptr);
    result.board = std::move(board);
    result.search = std::move(search);
  } catch (const std::exception& e) {
    // No move: the referee plays one of the prompt in its place.
    platform::Log::Error(std::string("EngineThread - the search failed: ") + e.what());
    result = Result{};
  }
  return result;
}

}  // namespace match
