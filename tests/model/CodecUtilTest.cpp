/*
 * Checks compression, digests and Base64 against fixed literals, round trips and damaged input.
 * Text is compressed and read back in two forms: plain zlib bytes, and a JSON string that holds
 * those bytes as Base64. The tests also pin down how failure shows: malformed text throws
 * JsonError, while well-formed bytes that do not inflate give an empty result and a logged reason.
 */
#include "model/codec/CodecUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "model/codec/JsonError.h"
#include "model/codec/JsonUtil.h"
#include "tests/model/DeflateStream.h"
#include "tests/model/LogLines.h"

namespace model {
namespace {

TEST(CodecUtil, CompressWritesAZlibStreamAtLevelSix) {
  const auto bytes = CodecUtil::Compress(std::string_view("hello hello hello"));
  ASSERT_TRUE(bytes);
  // A zlib stream spends two bytes on its header and four on its trailing checksum, so a shorter
  // result cannot be whole.
  ASSERT_GE(bytes->size(), 6u);
  EXPECT_EQ((*bytes)[0], 0x78);
  EXPECT_EQ((*bytes)[1], 0x9C);
  EXPECT_EQ(CodecUtil::DecompressAsString(std::span<const std::uint8_t>(*bytes)), "hello hello hello");
}

TEST(CodecUtil, CompressedTextIsAQuotedBase64Literal) {
  const auto text = CodecUtil::CompressAsString(std::string_view("null"));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "\"eJzLK83JAQAEXwG8\"");
  EXPECT_EQ(CodecUtil::DecompressAsString(std::string_view(*text)), "null");
  EXPECT_EQ(JsonUtil::CompressJsonAsString(nullptr), *text);
  // The same text read as a byte array gives the zlib bytes; without quotes it fails.
  const auto bytes = JsonUtil::FromJson<Bytes>(*text);
  ASSERT_TRUE(bytes);
  EXPECT_EQ((*bytes)[0], 0x78);
  EXPECT_THROW(JsonUtil::FromJson<Bytes>(text->substr(1, text->size() - 2)), JsonError);
}

TEST(CodecUtil, ThePerThreadStreamStartsEveryCallAfresh) {
  // What a stream of its own makes: the known literal of "null" above.
  const std::string big(100000, 'x');
  const auto first = CodecUtil::CompressAsString(std::string_view("null"));
  ASSERT_TRUE(CodecUtil::Compress(std::string_view(big)));  // leaves a full window behind
  EXPECT_EQ(CodecUtil::CompressAsString(std::string_view("null")), first);
  EXPECT_EQ(*first, "\"eJzLK83JAQAEXwG8\"");
  // Threads side by side, each with its own stream.
  std::vector<std::thread> threads;
  // Sized before the threads start, so the vector never reallocates while they write, and each
  // thread touches only its own element. The lambda copies i because the loop goes on changing it.
  std::vector<Text> results(4);
  for (std::size_t i = 0; i < results.size(); ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 50; ++round) results[i] = CodecUtil::CompressAsString(std::string_view(big));
    });
  }
  // Joined before the assertions: a failing ASSERT returns from the test, and destroying a thread
  // that is still joinable ends the process.
  for (auto& thread : threads) thread.join();
  for (const Text& result : results) {
    ASSERT_TRUE(result);
    EXPECT_EQ(CodecUtil::DecompressAsString(std::string_view(*result)), big);
    EXPECT_EQ(result, results[0]);
  }
}

TEST(CodecUtil, Digests) {
  EXPECT_EQ(CodecUtil::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(CodecUtil::Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(CodecUtil::Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(CodecUtil::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  const std::uint8_t hash[] = {0x00, 0x0f, 0xa0, 0xff};
  // Each byte gives two lower-case digits with its leading zero kept, so 0x0f becomes "0f" and
  // four bytes give eight characters.
  EXPECT_EQ(CodecUtil::ToHashString(hash), "000fa0ff");
}

TEST(CodecUtil, Base64Text) {
  // Lengths 0 to 6 pass through every padding case: none, "==" and "=". The last sample holds
  // bytes above 0x7f. Both arrays are walked by one index and must stay the same length.
  const char* samples[] = {"", "f", "fo", "foo", "foob", "fooba", "foobar", "\xc3\xa9t\xc3\xa9"};
  const char* encoded[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy", "w6l0w6k="};
  for (std::size_t i = 0; i < std::size(samples); ++i) {
    EXPECT_EQ(CodecUtil::Base64Encode(samples[i]), encoded[i]);
    EXPECT_EQ(CodecUtil::Base64Decode(encoded[i]), samples[i]);
  }
  // Refused here: short or absent padding, a lone character, white space, padding in front, data
  // after padding, and the URL-safe alphabet.
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm 9", "=Zm9", "Zg==Zg==", "Zm9v-_=="}) {
    EXPECT_THROW(CodecUtil::Base64Decode(bad), JsonError) << bad;
  }
}

struct BadStream {
  const char* name;
  Bytes bytes;
  const char* reason;
};

TEST(CodecUtil, BadStreamsLogAndGiveNothing) {
  const std::string text(2000, 'x');
  auto truncated = *CodecUtil::Compress(std::string_view(text));
  truncated.resize(truncated.size() / 2);
  auto corrupt = *CodecUtil::Compress(std::string_view("some text to spoil"));
  // Only the checksum is spoiled, so the data itself still inflates and the fault shows at the
  // very end.
  corrupt[corrupt.size() - 1] ^= 0xff;  // Adler-32 trailer
  // A zlib header read as a big-endian number must divide by 31. "hi" is 0x6869, or 26729, which
  // leaves 7, hence the header error.
  const BadStream cases[] = {
      {"raw deflate", DeflateStream(text, -15), "incorrect header check"},
      {"gzip", DeflateStream(text, 31), "incorrect header check"},
      {"truncated", truncated, "unexpected end of stream"},
      {"checksum", corrupt, "incorrect data check"},
      {"empty", Bytes{}, "unexpected end of stream"},
      {"text", Bytes{'h', 'i'}, "incorrect header check"},
  };
  for (const auto& c : cases) {
    testing::LogLines capture;
    EXPECT_FALSE(CodecUtil::Decompress(std::span<const std::uint8_t>(c.bytes))) << c.name;
    EXPECT_TRUE(capture.Contains(std::string("Error decompressing bytes : ") + c.reason))
        << c.name << ": " << (capture.Lines().empty() ? "" : capture.Lines().front());
  }
}

TEST(CodecUtil, InflationIsCapped) {
  // A few kilobytes that would inflate to 32 MiB.
  const std::string big(2 * CodecUtil::kMaxInflatedBytes, '\0');
  const auto bomb = CodecUtil::Compress(std::string_view(big));
  ASSERT_TRUE(bomb);
  // Deflate shrinks data by at most about 1032 to 1, so 33554432 equal bytes still need roughly 32
  // KiB, which fits under this bound.
  EXPECT_LT(bomb->size(), 64u * 1024u);
  testing::LogLines capture;
  EXPECT_FALSE(CodecUtil::Decompress(std::span<const std::uint8_t>(*bomb)));
  EXPECT_TRUE(capture.Contains("Error decompressing bytes : inflated size exceeds 16777216 bytes"));
  // Exactly the cap is still fine.
  const std::string atCap(CodecUtil::kMaxInflatedBytes, 'a');
  const auto ok = CodecUtil::Compress(std::string_view(atCap));
  const auto out = CodecUtil::Decompress(std::span<const std::uint8_t>(*ok));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), CodecUtil::kMaxInflatedBytes);
}

TEST(CodecUtil, ByteStringForms) {
  EXPECT_FALSE(CodecUtil::Decompress(std::string_view("null")));
  EXPECT_THROW(CodecUtil::Decompress(std::string_view("eJzLK83JAQAEXwG8")), JsonError);  // no quotes
  EXPECT_THROW(CodecUtil::Decompress(std::string_view("\"eJzLK83JAQAEXwG!\"")), JsonError);
  EXPECT_THROW(CodecUtil::Decompress(std::string_view("17")), JsonError);
  testing::LogLines capture;
  // The quotes and the Base64 are valid here, so nothing is thrown; the decoded bytes then fail as
  // a stream, which is logged once.
  EXPECT_FALSE(CodecUtil::DecompressAsString(std::string_view("\"aGVsbG8=\"")));  // Base64 of plain text
  EXPECT_EQ(capture.Lines().size(), 1u);
}

}  // namespace
}  // namespace model
