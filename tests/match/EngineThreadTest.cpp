// The engine's thread on real searches: order, cancelling, and going away mid-search.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/AI.h"
#include "match/EngineThread.h"

namespace match {
namespace {

constexpr const char* kOpening = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ";
constexpr const char* kEndGame = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - ";

class EngineThreadTest : public ::testing::Test {
 protected:
  // The search depth is a static shared by the whole process, so the destructor sets it to 20 for
  // whatever runs next.
  EngineThreadTest() { engine::AI::AIDifficulty_SearchDepth = engine::AI::MaxSearchDepth; }
  ~EngineThreadTest() override { engine::AI::AIDifficulty_SearchDepth = 20; }

  // Stores id and move under one lock, because the test thread reads both lists while answers may
  // still arrive.
  EngineThread::Done Record(int id) {
    return [this, id](EngineThread::Result result) {
      std::lock_guard lock(mutex_);
      done_.push_back(id);
      moves_.push_back(result.move);
      EXPECT_NE(result.search, nullptr);
      EXPECT_NE(result.board, nullptr);
    };
  }
  std::vector<int> Done() {
    std::lock_guard lock(mutex_);
    return done_;
  }
  std::vector<int> Moves() {
    std::lock_guard lock(mutex_);
    return moves_;
  }
  // Polls every 5 ms until the count is reached or the limit passes. The final read also counts an
  // answer that came in at the deadline.
  bool WaitFor(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (Done().size() < count && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Done().size() >= count;
  }

  // Guards the two lists below. Each test's engine is a local of the test body, so it is gone
  // before these members that its callbacks write to.
  std::mutex mutex_;
  std::vector<int> done_;
  std::vector<int> moves_;
};

TEST_F(EngineThreadTest, SearchesRunInTurnAndACancelledOneNeverAnswers) {
  EngineThread engine;
  engine.Submit({kOpening, 1, false}, Record(1));
  const EngineThread::Ticket second = engine.Submit({kEndGame, 1, false}, Record(2));
  engine.Submit({kEndGame, 0, false}, Record(3));
  // Nothing waits between the submits and the cancel, so the second search is cancelled while the
  // first still has its second of thinking to do.
  EXPECT_TRUE(engine.Busy());
  engine.Cancel(second);
  ASSERT_TRUE(WaitFor(2));
  // Searches end in the order given: once the third has answered, the second never will.
  EXPECT_EQ(Done(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(engine.Busy());
  for (int move : Moves()) EXPECT_NE(move, 0);
}

TEST_F(EngineThreadTest, CancellingTheRunningSearchEndsItWithoutAnAnswer) {
  EngineThread engine;
  // Ten seconds of thinking and the engine's own pause, cut short.
  const EngineThread::Ticket ticket = engine.Submit({kOpening, 10, true}, Record(1));
  // Gives the thread time to take up the search, so that the cancel meets a running one rather
  // than a queued one.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto before = std::chrono::steady_clock::now();
  engine.Cancel(ticket);
  // The 10 s bound turns an ignored cancel into a failed check instead of a hang.
  while (engine.Busy() && std::chrono::steady_clock::now() - before < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  EXPECT_TRUE(Done().empty());
  // The thread goes on with what comes next.
  engine.Submit({kEndGame, 0, false}, Record(2));
  ASSERT_TRUE(WaitFor(1));
  EXPECT_EQ(Done(), std::vector<int>{2});
}

TEST_F(EngineThreadTest, GoingAwayMidSearchJoinsWithoutAnswering) {
  // Declared outside the block so that it outlives the engine whose callbacks count on it.
  std::atomic<int> answers{0};
  const auto before = std::chrono::steady_clock::now();
  {
    // The closing brace destroys the engine with one search running and one queued, 20 s of
    // thinking in all, and the time measured includes that.
    EngineThread engine;
    engine.Submit({kOpening, 10, true}, [&](EngineThread::Result) { ++answers; });
    engine.Submit({kEndGame, 10, true}, [&](EngineThread::Result) { ++answers; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  EXPECT_EQ(answers.load(), 0);
}

}  // namespace
}  // namespace match
