// tabbychess: the game executable. There is no window back end yet, so it runs
// headless only: it boots the runtime on the menu scene, steps frames on the real
// clock and prints the log, until SIGINT/SIGTERM or --frames N. With a game server
// (server.json in the config folder, or --server URL) it connects, asks for the
// server status, and the main screen logs in with the saved keys or as a new guest.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "app/ContentFolder.h"
#include "app/HeadlessNetwork.h"
#include "app/ServerSettings.h"
#include "lobby/LobbyComponents.h"
#include "net/NetComponents.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/media/MediaComponents.h"
#include "platform/render/MeshCache.h"
#include "platform/render/Scene3DComponents.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/content/AddressablesInitializer.h"
#include "toolkit/media/AudioSystem.h"

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void OnSignal(int signal) { gStopSignal = signal; }

constexpr const char* kUsage =
    "usage: tabbychess [--headless] [--server URL] [--frames N] [--fps F] [--scene NAME] [--scenes DIR]\n"
    "\n"
    "Boots the game runtime on a start-up scene and prints its log.\n"
    "Only headless mode exists for now (no window back end yet): --headless is the\n"
    "default and the only mode; nothing is drawn.\n"
    "\n"
    "  --headless      run without a window (the only mode at this stage)\n"
    "  --server URL    the game server (ws:// or wss://), over the endpoints of\n"
    "                  server.json in the user's config folder\n"
    "  --frames N      stop by itself after N frames (default: run until SIGINT/SIGTERM)\n"
    "  --fps F         frames per second of the frame loop (default 60)\n"
    "  --scene NAME    the start-up scene (default AllScreens, the menu)\n"
    "  --scenes DIR    the folder of scene descriptions (default: scenes/ of the content\n"
    "                  folder, share/tabbychess beside an installed program, else the\n"
    "                  source tree's content/)\n";

struct Options {
  long frames = -1;
  double fps = 60.0;
  std::string scene = "AllScreens";
  std::filesystem::path scenes;  // empty: scenes/ of the content folder
  std::string server;
};

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

// Returns 0 to run, else the exit code (2 for bad arguments, 0 after --help).
int Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return -1;
    } else if (arg == "--headless") {
      continue;
    } else if (arg == "--frames" || arg == "--fps") {
      const char* text = value();
      double number = 0;
      if (text == nullptr || !ParseNumber(text, number) || number <= 0) {
        std::fprintf(stderr, "tabbychess: %s needs a positive number\n%s", argv[i - (text ? 1 : 0)], kUsage);
        return 2;
      }
      if (arg == "--frames") {
        options.frames = static_cast<long>(number);
      } else {
        options.fps = number;
      }
    } else if (arg == "--server") {
      const char* text = value();
      if (text == nullptr || !app::ServerSettings::CheckUrl(text)) {
        std::fprintf(stderr, "tabbychess: --server needs a ws:// or wss:// URL\n%s", kUsage);
        return 2;
      }
      options.server = text;
    } else if (arg == "--scene" || arg == "--scenes") {
      const char* text = value();
      if (text == nullptr) {
        std::fprintf(stderr, "tabbychess: %s needs a value\n%s", std::string(arg).c_str(), kUsage);
        return 2;
      }
      if (arg == "--scene") {
        options.scene = text;
      } else {
        options.scenes = text;
      }
    } else {
      std::fprintf(stderr, "tabbychess: unknown argument '%s'\n%s", argv[i], kUsage);
      return 2;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int code = Parse(argc, argv, options); code != 0) return code < 0 ? 0 : code;

  platform::Log::SetSink([](const platform::LogLine& line) {
    std::printf("[%s] %s\n", std::string(platform::LogLevelName(line.level)).c_str(), line.text.c_str());
    std::fflush(stdout);
  });
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (options.scenes.empty()) options.scenes = app::ContentFolder::Find(app::ContentFolder::Executable(argv[0])) / "scenes";
  platform::Log::Info("tabbychess: scenes from " + options.scenes.string());

  platform::Runtime::Options runtimeOptions;
  runtimeOptions.sceneFolder = options.scenes;
  platform::Runtime runtime(runtimeOptions);
  platform::UiComponents::Register(runtime.registry());
  net::NetComponents::Register(runtime.registry());
  platform::Scene3DComponents::Register(runtime.registry());
  platform::MediaComponents::Register(runtime.registry());
  toolkit::ToolkitComponents::Register(runtime.registry());
  lobby::LobbyComponents::Register(runtime.registry());
  // Models and the content catalogue sit beside the scenes, in the content folder.
  platform::MeshCache::Of(runtime).SetContentFolder(options.scenes.parent_path());
  platform::ContentSystem::Options contentOptions;
  contentOptions.builtinFolder = options.scenes.parent_path();
  platform::ContentSystem content(runtime, contentOptions);
  toolkit::AddressablesInitializer::SetInternalIdTransform();
  // Headless, sound and video go to the recording back ends (the defaults).
  toolkit::AudioSystem::SetButtonAudio();

  platform::Log::Info("tabbychess: runtime started headless (no window back end yet)");

  // The server settings: the file in the config folder, then the command line.
  app::ServerSettings server;
  if (auto file = app::ServerSettings::DefaultFile()) {
    if (platform::Status status = app::ServerSettings::Load(*file, server); !status) {
      platform::Log::Error("tabbychess: server settings: " + status.message());
      return 1;
    }
  }
  server.serverOverride = options.server;
  // The client model comes before the menu scene: its screens register with it as they start.
  app::HeadlessNetwork network(runtime);
  if (server.HasEndpoint()) {
    if (platform::Status status = network.Start(server.ToDeployment()); !status) {
      platform::Log::Error("tabbychess: cannot start the network: " + status.message());
      return 1;
    }
  } else {
    platform::Log::Info("tabbychess: no game server configured (server.json or --server URL)");
  }
  if (platform::Status status = runtime.LoadScene(options.scene); !status) {
    platform::Log::Error("tabbychess: cannot start: " + status.name());
    return 1;
  }

  using Clock = std::chrono::steady_clock;
  const auto frameLength = std::chrono::duration<double>(1.0 / options.fps);
  auto last = Clock::now();
  long frame = 0;
  bool announced = false;
  while (gStopSignal == 0 && (options.frames < 0 || frame < options.frames)) {
    const auto now = Clock::now();
    runtime.Step(std::chrono::duration<float>(now - last).count());
    last = now;
    ++frame;
    if (!announced) {
      if (platform::Scene* scene = runtime.GetSceneByName(options.scene)) {
        platform::Log::Info("tabbychess: scene '" + options.scene + "' loaded, " +
                            std::to_string(scene->rootCount()) + " root objects, " +
                            std::to_string(runtime.objectCount()) + " objects in all");
        announced = true;
      }
    }
    std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(frameLength));
  }
  if (gStopSignal != 0) {
    platform::Log::Info("tabbychess: stopped by signal after " + std::to_string(frame) + " frames");
  } else {
    platform::Log::Info("tabbychess: stopped after " + std::to_string(frame) + " frames");
  }
  return 0;
}
