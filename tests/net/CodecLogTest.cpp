/*
 * Checks that a failed decompression shows up as a single error in the process log once the codec
 * log is installed.
 */
#include "net/CodecLog.h"

#include <gtest/gtest.h>

#include "model/codec/ModelLog.h"
#include "net/CodecUtil.h"
#include "platform/core/Log.h"

namespace net {
namespace {

TEST(CodecLog, DecompressionFailuresReachTheProcessLog) {
  CodecLog::Install();
  platform::LogCapture capture;
  // Read as a zlib header this is 0x6869, or 26729, which leaves 7 when divided by 31, so the
  // header check fails.
  const std::uint8_t notZlib[] = {'h', 'i'};
  EXPECT_FALSE(CodecUtil::Decompress(std::span<const std::uint8_t>(notZlib)));
  EXPECT_TRUE(capture.Contains("Error decompressing bytes : incorrect header check"));
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 1u);
  model::ModelLog::SetSink({});
}

}  // namespace
}  // namespace net
