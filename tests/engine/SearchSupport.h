#pragma once

#include <cstdint>

#include "engine/AI.h"
#include "engine/SearchClock.h"

namespace enginetest {

// A clock that moves on by a fixed step each time it is read and never really sleeps.
class FakeClock final : public engine::SearchClock {
 public:
  explicit FakeClock(std::int64_t stepMs = 0) : step_(stepMs) {}
  std::int64_t NowMs() override {
    const std::int64_t t = now_;
    now_ += step_;
    return t;
  }
  void SleepMs(std::int64_t ms) override { slept_ += ms; }
  std::int64_t slept() const { return slept_; }

 private:
  std::int64_t now_ = 1000000;
  std::int64_t step_;
  std::int64_t slept_ = 0;
};

// Sets the process-wide search depth for one test and puts it back afterwards.
class DepthScope {
 public:
  explicit DepthScope(int depth) : saved_(engine::AI::AIDifficulty_SearchDepth.load()) {
    engine::AI::AIDifficulty_SearchDepth = depth;
  }
  ~DepthScope() { engine::AI::AIDifficulty_SearchDepth = saved_; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  int saved_;
};

}  // namespace enginetest
