// The server endpoints the app reads: server.json, then --server URL over it.
#include "app/ServerSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

namespace app {
namespace {

// Gives each test a folder of its own, so no settings file is left over from another test.
class ServerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (std::filesystem::temp_directory_path() / "server-settings-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why it needs the string's own writable buffer.
    // If it fails, `folder_` stays empty and nothing is removed later.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    folder_ = folder;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path Write(const std::string& text) {
    const auto file = folder_ / ServerSettings::kFileName;
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before Load reads it. An earlier file is overwritten.
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path folder_;
};

TEST_F(ServerSettingsTest, NoFileNoAddress) {
  ServerSettings settings;
  // A missing file is no error: the settings just have no endpoint.
  ASSERT_TRUE(ServerSettings::Load(folder_ / "missing.json", settings));
  EXPECT_FALSE(settings.HasEndpoint());
  EXPECT_EQ(settings.ToDeployment().devConnectUrl, "");
  EXPECT_EQ(settings.ToDeployment().prodConnectUrl, "");
}

TEST_F(ServerSettingsTest, OnlyARegularFileIsRead) {
  const auto file = folder_ / ServerSettings::kFileName;
  ServerSettings settings;
  std::filesystem::create_directory(file);
  platform::Status status = ServerSettings::Load(file, settings);
  EXPECT_FALSE(status);
  EXPECT_NE(status.message().find("is not a regular file"), std::string::npos) << status.message();
  // The name must be free again, or mkfifo would fail.
  std::filesystem::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  status = ServerSettings::Load(file, settings);  // returns instead of waiting for a writer
  EXPECT_FALSE(status);
  EXPECT_NE(status.message().find("is not a regular file"), std::string::npos) << status.message();
  std::filesystem::remove(file);
  EXPECT_FALSE(ServerSettings::Load(Write(""), settings)) << "an empty file is not JSON";
  // Spaces before "{}" are valid JSON, so only the size can be the reason for the refusal.
  EXPECT_FALSE(ServerSettings::Load(Write(std::string(100 * 1024, ' ') + "{}"), settings)) << "too large";
}

TEST_F(ServerSettingsTest, HostsWithDefaultPortsAndTheSwitch) {
  ServerSettings settings;
  ASSERT_TRUE(ServerSettings::Load(
      Write(R"({"connectProduction": true, "productionHost": "prod.test", "developmentHost": "dev.test"})"), settings));
  const auto deployment = settings.ToDeployment();
  EXPECT_TRUE(deployment.connectProduction);
  // The file gives only the hosts; the scheme and both ports, 443 and 9004, are defaults.
  EXPECT_EQ(deployment.prodConnectUrl, "wss://prod.test:443");
  EXPECT_EQ(deployment.devConnectUrl, "wss://dev.test:9004");
}

TEST_F(ServerSettingsTest, CommandLineServerTakesPrecedence) {
  ServerSettings settings;
  ASSERT_TRUE(ServerSettings::Load(Write(R"({"developmentHost": "dev.test", "developmentScheme": "ws"})"), settings));
  // Replaces both addresses, so it holds whichever way the production switch is set.
  settings.serverOverride = "ws://127.0.0.1:5555";
  EXPECT_EQ(settings.ToDeployment().devConnectUrl, "ws://127.0.0.1:5555");
  EXPECT_EQ(settings.ToDeployment().prodConnectUrl, "ws://127.0.0.1:5555");
}

TEST_F(ServerSettingsTest, BadFilesAreErrorsAndChangeNothing) {
  // One case for each kind of mistake: no JSON, no object, a port above 65535, a wrong type, and a
  // scheme that is not a WebSocket one.
  for (const char* text : {"not json", R"([1, 2])", R"({"productionPort": 70000})", R"({"productionHost": 5})",
                           R"({"developmentScheme": "http"})", R"({"connectProduction": "yes"})"}) {
    SCOPED_TRACE(text);
    ServerSettings settings;
    EXPECT_FALSE(ServerSettings::Load(Write(text), settings));
    // The defaults must still be there after a failed load.
    EXPECT_EQ(settings.productionPort, 443);
    EXPECT_EQ(settings.developmentScheme, "wss");
    EXPECT_FALSE(settings.connectProduction);
  }
}

TEST_F(ServerSettingsTest, OnlyWebSocketUrls) {
  EXPECT_TRUE(ServerSettings::CheckUrl("ws://127.0.0.1:1"));
  EXPECT_TRUE(ServerSettings::CheckUrl("wss://host:443"));
  EXPECT_FALSE(ServerSettings::CheckUrl("http://host"));
  // A host and port without a scheme are refused too; no scheme is assumed.
  EXPECT_FALSE(ServerSettings::CheckUrl("127.0.0.1:9004"));
}

}  // namespace
}  // namespace app
