/*
 * Checks that a LogCapture receives the log's lines while it lives and hands the log back when it
 * is destroyed. Captures nest: the innermost takes the lines and passes them outward only when
 * built to echo.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

TEST(Log, CaptureSeesLinesWithLevels) {
  LogCapture capture;
  Log::Info("hello");
  Log::Error("bad");
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.Lines()[1].text, "bad");
  EXPECT_TRUE(capture.Contains("hello"));
  // Contains needs the whole line to match, while ContainsSubstring accepts a part of it.
  EXPECT_FALSE(capture.Contains("hell"));
  EXPECT_TRUE(capture.ContainsSubstring("hell"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST(Log, MinLevelDropsLowerLines) {
  LogCapture capture(false, LogLevel::Warning);
  Log::Debug("d");
  Log::Info("i");
  Log::Warning("w");
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"w"});
}

TEST(Log, NestedCaptureRestoresOuter) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("inner");
    EXPECT_EQ(inner.Texts().size(), 1u);
  }
  Log::Info("outer");
  EXPECT_EQ(outer.Texts(), std::vector<std::string>{"outer"});
}

TEST(Log, EchoPassesLinesToPreviousSink) {
  LogCapture outer;
  {
    LogCapture inner(true);
    Log::Info("both");
  }
  EXPECT_EQ(outer.Texts(), std::vector<std::string>{"both"});
}

TEST(Log, ManyThreadsLoseNoLine) {
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 200; ++i) Log::Info("x");
    });
  }
  // Joined before counting, so all 8 x 200 = 1600 lines have been written by then.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(capture.Lines().size(), 1600u);
}

}  // namespace
}  // namespace platform
