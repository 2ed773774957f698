// Downloads against the content peer (tests/peer/content_peer.js) on loopback.
#include <gtest/gtest.h>

#include "PeerProcess.h"
#include "TestCertificates.h"
#include "platform/content/ContentSystem.h"
#include "platform/content/Texture.h"
#include "platform/core/Runtime.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace platform {
namespace {

using testing::StepUntil;
using Json = nlohmann::json;

// Reads three bytes as 24 bits and writes them as four 6-bit digits. One or two bytes left over
// are filled up with zero bits and then = signs, so the length is a multiple of four: "M" gives
// "TQ==" and "Ma" gives "TWE=".
std::string Base64(const std::string& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 because size() is unsigned: size() - 2 would wrap round for an input of zero
  // or one byte.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts stop bytes from 0x80 up being sign-extended where char is signed, which would
    // overwrite the bits of their neighbours.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += digits[(v >> shift) & 63];
  }
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    // With two bytes left, the third digit carries the low four bits of the second byte; with one
    // left there is nothing to carry.
    out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Runs a peer process and a content system for each test. Start has to come first, because the
// other helpers use peer_ and the tests use content_. Members are destroyed in reverse order, so
// content_ goes while the runtime it refers to still exists.
class ContentDownloadTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this function, so tests call it inside ASSERT_NO_FATAL_FAILURE to
  // stop before they use an empty content_.
  void Start(testpeer::PeerOptions options, ContentSystem::Options contentOptions = {}) {
    options.script = "content_peer.js";
    tls_ = !options.tlsCert.empty();
    peer_ = std::make_unique<testpeer::PeerProcess>(options);
    ASSERT_EQ(peer_->StartError(), "");
    content_ = std::make_unique<ContentSystem>(runtime_, contentOptions);
  }
  std::string Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(peer_->Port()) + path;
  }
  // Gives the peer the answer for one path as a command. The Json is taken by value, so adding
  // "cmd" does not touch the caller's object.
  void Serve(Json file) {
    file["cmd"] = "file";
    ASSERT_FALSE(peer_->Command(file).is_null());
  }
  // Returns false when the load is still running after 15 seconds of real time.
  bool Finish(const ContentHandle& handle) {
    return StepUntil(runtime_, [&] { return handle.isDone(); }, std::chrono::seconds(15));
  }
  // Counts the peer's events for exactly this path; an event without a path reads as "" and so
  // does not match.
  int RequestsFor(const std::string& path) const {
    int count = 0;
    for (const auto& event : peer_->Events()) count += event.value("path", "") == path ? 1 : 0;
    return count;
  }

  Runtime runtime_;
  bool tls_ = false;
  std::unique_ptr<testpeer::PeerProcess> peer_;
  std::unique_ptr<ContentSystem> content_;
};

TEST_F(ContentDownloadTest, ACatalogueAndItsPicturesComeOverHttpFromLoopback) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  Serve({{"path", "/mods/tabby_online.json"},
         {"body", R"({"entries": [{"key": "Blue", "type": "Texture", "location": "pics/blue.png"}]})"}});
  // The picture travels as base64 because a JSON string cannot carry arbitrary bytes.
  Serve({{"path", "/mods/pics/blue.png"}, {"base64", Base64(testing::PngBytes(3, 3, 0, 0, 255))}});

  ContentHandle catalogLoad = content_->LoadCatalogAsync(Url("/mods/tabby_online.json"), "Online");
  ASSERT_TRUE(Finish(catalogLoad));
  ASSERT_TRUE(catalogLoad.succeeded()) << catalogLoad.status().message();
  auto catalog = catalogLoad.Result<ContentCatalog>();
  ASSERT_EQ(catalog->Locate("Blue").size(), 1u);
  EXPECT_EQ(catalog->Locate("Blue")[0].address, Url("/mods/pics/blue.png"));

  ContentHandle picture = content_->LoadAssetAsync(catalog->Locate("Blue")[0]);
  ASSERT_TRUE(Finish(picture));
  auto texture = picture.Result<Texture>();
  ASSERT_NE(texture, nullptr) << picture.status().message();
  EXPECT_EQ(texture->name, "blue");
  EXPECT_EQ(texture->width, 3);
  // The blue byte of the first pixel: nonzero here, so a buffer left at zero would not pass.
  EXPECT_EQ(texture->pixels[2], 255);
  EXPECT_EQ(RequestsFor("/mods/pics/blue.png"), 1);
}

TEST_F(ContentDownloadTest, TheRewriteHookChangesEveryRequestedAddress) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  Serve({{"path", "/mods/tabby_online.json"}, {"body", R"({"entries": []})"}});
  ContentSystem::SetWebRequestOverride([](const std::string& url) {
    std::string out = url;
    // "/Android" is eight characters long, so /Android/mods/tabby_online.json is requested as
    // /mods/tabby_online.json. The address must contain it, since erase throws when find returns
    // npos.
    out.erase(out.find("/Android"), 8);
    return out;
  });
  ContentHandle load = content_->LoadCatalogAsync(Url("/Android/mods/tabby_online.json"), "Online");
  ASSERT_TRUE(Finish(load));
  EXPECT_TRUE(load.succeeded()) << load.status().message();
  EXPECT_EQ(RequestsFor("/mods/tabby_online.json"), 1);
  EXPECT_EQ(RequestsFor("/Android/mods/tabby_online.json"), 0);
  // The hook is set through a static call rather than on content_, so it is removed here before
  // other tests run.
  ContentSystem::SetWebRequestOverride({});
}

TEST_F(ContentDownloadTest, FailedDownloadsEndWithTheirReason) {
  ContentSystem::Options options;
  // The 4 MiB file below is about twenty times this limit, and one second keeps the stalled case
  // short.
  options.download.maxBytes = 200 * 1024;
  options.download.stallSeconds = 1;
  ASSERT_NO_FATAL_FAILURE(Start({}, options));
  Serve({{"path", "/missing.json"}, {"status", 404}});
  Serve({{"path", "/broken.json"}, {"status", 500}});
  Serve({{"path", "/huge.json"}, {"bytes", 4 * 1024 * 1024}});
  Serve({{"path", "/stalls.json"}, {"hang", true}});
  // This one downloads without trouble; the failure comes from parsing and carries the catalogue's
  // status.
  Serve({{"path", "/notjson.json"}, {"body", "<html>"}});
  struct Case {
    std::string address;
    const char* status;
  } cases[] = {
      {Url("/missing.json"), "CONTENT_HTTP_ERROR"},
      {Url("/broken.json"), "CONTENT_HTTP_ERROR"},
      {Url("/huge.json"), "CONTENT_TOO_LARGE"},
      {Url("/stalls.json"), "CONTENT_STALLED"},
      {Url("/notjson.json"), "CONTENT_BAD_CATALOG"},
      {"http://content.example.test/tabby_online.json", "CONTENT_REFUSED"},
  };
  for (const auto& c : cases) {
    ContentHandle load = content_->LoadCatalogAsync(c.address, "Online");
    ASSERT_TRUE(Finish(load)) << c.address;
    EXPECT_EQ(load.status().name(), c.status) << c.address << ": " << load.status().message();
  }
  // An empty text means that the address is accepted. Plain http passes for localhost, while the
  // last case above was refused for plain http to another host.
  EXPECT_NE(HttpDownload::Refusal("ftp://127.0.0.1/tabby_online.json"), "");
  EXPECT_EQ(HttpDownload::Refusal("http://localhost:8080/tabby_online.json"), "");
  EXPECT_EQ(HttpDownload::Refusal("https://content.example.test/tabby_online.json"), "");
}

TEST_F(ContentDownloadTest, HttpsChecksTheCertificate) {
  testpeer::TestCertificates certificates;
  ASSERT_EQ(certificates.Error(), "");
  testpeer::PeerOptions peer;
  peer.tlsCert = certificates.ServerCert();
  peer.tlsKey = certificates.ServerKey();
  ContentSystem::Options trusted;
  // The peer and its certificate stay the same in both halves; only the authority the client
  // trusts changes.
  trusted.download.caFile = certificates.CaCert();
  ASSERT_NO_FATAL_FAILURE(Start(peer, trusted));
  Serve({{"path", "/tabby_online.json"}, {"body", R"({"entries": []})"}});

  ContentHandle good = content_->LoadCatalogAsync(Url("/tabby_online.json"), "Online");
  ASSERT_TRUE(Finish(good));
  EXPECT_TRUE(good.succeeded()) << good.status().message();

  ContentSystem::Options untrusted;
  untrusted.download.caFile = certificates.OtherCaCert();
  // Destroyed first, because the assignment alone would build the new system while the old one
  // still existed on the same runtime.
  content_.reset();
  content_ = std::make_unique<ContentSystem>(runtime_, untrusted);
  ContentHandle bad = content_->LoadCatalogAsync(Url("/tabby_online.json"), "Online");
  ASSERT_TRUE(Finish(bad));
  EXPECT_EQ(bad.status().name(), "CONTENT_NETWORK_ERROR");
}

TEST_F(ContentDownloadTest, DestroyingTheSystemCutsARunningDownloadShort) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  Serve({{"path", "/stalls.json"}, {"hang", true}});
  ContentHandle load = content_->LoadCatalogAsync(Url("/stalls.json"), "Online");
  // Waits until the request has reached the peer, so that the destruction below meets a transfer
  // already under way.
  ASSERT_FALSE(peer_->WaitEvent("request").is_null());
  const auto start = std::chrono::steady_clock::now();
  content_.reset();
  // The peer leaves the request hanging, so a quick return shows that the destructor does not wait
  // for an answer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  runtime_.Step(0.016f);
  // The handle outlives its system and stays unfinished, even after another frame.
  EXPECT_FALSE(load.isDone());
}

}  // namespace
}  // namespace platform
