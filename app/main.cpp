// tabbychess: the game executable. It opens the game window (or, with --headless,
// none) and boots the runtime on the menu scene; both modes step the same frames on
// the real clock and print the log, until the window is closed, SIGINT/SIGTERM or
// --frames N. With a game server (server.json in the config folder, or --server
// URL) it connects, asks for the server status, and the main screen logs in with
// the saved keys or as a new guest.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "app/ContentFolder.h"
#include "app/FramePacer.h"
#include "app/Game.h"
#include "app/ServerSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {

// Holds the number of the signal received, 0 for none. A volatile sig_atomic_t is a type that a
// signal handler may portably write; the frame loop polls it before each frame.
volatile std::sig_atomic_t gStopSignal = 0;

// Only records the signal. Logging or tearing the game down here would not be async-signal-safe,
// so main does both after the loop ends.
void OnSignal(int signal) { gStopSignal = signal; }

// Goes to stdout for --help, and to stderr behind an error message.
constexpr const char* kUsage =
    "usage: tabbychess [--headless] [--server URL] [--frames N] [--fps F] [--scene NAME] [--scenes DIR]\n"
    "                  [--screenshot FILE] [--social-login-user NAME]\n"
    "                  [--store MODE]\n"
    "\n"
    "Opens the game window (portrait 540x960, resizable) on a start-up scene and\n"
    "prints the runtime's log.\n"
    "\n"
    "  --headless      run the same frames without a window (nothing is drawn)\n"
    "  --server URL    the game server (ws:// or wss://), over the endpoints of\n"
    "                  server.json in the user's config folder\n"
    "  --frames N      stop by itself after N frames (default: run until SIGINT/SIGTERM)\n"
    "  --fps F         cap the frame loop at F frames per second (default: the\n"
    "                  display's vsync in a window, or its refresh rate where the\n"
    "                  display ignores vsync; 60 headless)\n"
    "  --scene NAME    the start-up scene (default AllScreens, the menu)\n"
    "  --scenes DIR    the folder of scene descriptions (default: scenes/ of the content\n"
    "                  folder, share/tabbychess beside an installed program, else the\n"
    "                  source tree's content/); art and texts stay the content folder's\n"
    "  --screenshot FILE  with --frames N, save frame N as a PNG\n"
    "  --social-login-user NAME  the stand-in social login accepts this test user\n"
    "                  (else it declines every login: there is no provider to ask)\n"
    "  --store MODE    how the sandbox store answers a purchase: ask (its dialog in the\n"
    "                  window, the default), approve, decline, cancel, or fail (the store\n"
    "                  cannot start); it never charges anything\n";

struct Options {
  bool headless = false;
  // Negative: no limit. The --screenshot check in main relies on this to tell that --frames was
  // not given.
  long frames = -1;
  double fps = 0.0;  // 0: vsync in a window, 60 headless
  std::string screenshot;
  std::string scene = "AllScreens";
  std::filesystem::path scenes;  // empty: scenes/ of the content folder
  std::string server;
  std::string socialLoginUser;
  platform::SandboxStore::Mode store = platform::SandboxStore::Mode::Ask;
};

// Accepts the text only if strtod consumed all of it: "1e3" gives 1000, while "12x" and an empty
// string fail. `out` is written even on failure.
bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

// Returns 0 to run, else the exit code (2 for bad arguments, 0 after --help).
int Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument by advancing i, or returns null at the end of the line. It does not
    // look at what it takes: `--scene --headless` names a scene "--headless".
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      // Negative because 0 already means run; main turns it into exit code 0.
      return -1;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames" || arg == "--fps") {
      const char* text = value();
      double number = 0;
      if (text == nullptr || !ParseNumber(text, number) || number <= 0) {
        // A value that was present has moved i past the option's name. For `--fps abc` i is 2 and
        // the name is argv[1]; for a bare `--fps` i is still 1.
        std::fprintf(stderr, "tabbychess: %s needs a positive number\n%s", argv[i - (text ? 1 : 0)], kUsage);
        return 2;
      }
      if (arg == "--frames") {
        // Drops the fraction: 2.9 becomes 2 frames.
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
    } else if (arg == "--store") {
      const char* text = value();
      // A missing value and an unknown name both end up as nullopt and share one message.
      const auto mode = text != nullptr ? platform::SandboxStore::ModeNamed(text) : std::nullopt;
      if (!mode) {
        std::fprintf(stderr, "tabbychess: --store needs ask, approve, decline, cancel or fail\n%s", kUsage);
        return 2;
      }
      options.store = *mode;
    } else if (arg == "--scene" || arg == "--scenes" || arg == "--screenshot" || arg == "--social-login-user") {
      const char* text = value();
      if (text == nullptr) {
        // A string_view promises no terminator, which %s needs, hence the copy.
        std::fprintf(stderr, "tabbychess: %s needs a value\n%s", std::string(arg).c_str(), kUsage);
        return 2;
      }
      if (arg == "--scene") {
        options.scene = text;
      } else if (arg == "--scenes") {
        options.scenes = text;
      } else if (arg == "--social-login-user") {
        options.socialLoginUser = text;
      } else {
        // The outer condition admits four names, so what is left here is --screenshot.
        options.screenshot = text;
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

  // Installed before the first log call below, so that the start-up lines are printed too.
  platform::Log::SetSink([](const platform::LogLine& line) {
    std::printf("[%s] %s\n", std::string(platform::LogLevelName(line.level)).c_str(), line.text.c_str());
    // Output to a pipe or file is normally block buffered; the flush makes each line visible at
    // once.
    std::fflush(stdout);
  });
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const std::filesystem::path content = app::ContentFolder::Find(app::ContentFolder::Executable(argv[0]));
  if (options.scenes.empty()) options.scenes = content / "scenes";
  platform::Log::Info("tabbychess: scenes from " + options.scenes.string());

  if (!options.screenshot.empty() && options.frames < 0) {
    std::fprintf(stderr, "tabbychess: --screenshot needs --frames N\n%s", kUsage);
    return 2;
  }
  if (options.headless && !options.screenshot.empty()) {
    std::fprintf(stderr, "tabbychess: --screenshot needs the window (not --headless)\n");
    return 2;
  }
  // The server settings: the file in the config folder, then the command line.
  app::ServerSettings server;
  if (auto file = app::ServerSettings::DefaultFile()) {
    if (platform::Status status = app::ServerSettings::Load(*file, server); !status) {
      platform::Log::Error("tabbychess: server settings: " + status.message());
      return 1;
    }
  }
  server.serverOverride = options.server;

  app::Game::Options gameOptions;
  gameOptions.headless = options.headless;
  // A fixed rate turns vsync off, or the swap would add its own wait: --fps 120 could not be
  // reached on a 60 Hz display.
  gameOptions.vsync = options.fps <= 0;
  gameOptions.scenes = options.scenes;
  gameOptions.content = content;
  gameOptions.scene = options.scene;
  gameOptions.socialLoginUser = options.socialLoginUser;
  gameOptions.storeMode = options.store;
  if (server.HasEndpoint()) gameOptions.server = server.ToDeployment();
  std::unique_ptr<app::Game> game = app::Game::Start(gameOptions);
  if (!game) return 1;
  platform::Runtime& runtime = game->runtime();
  app::GameWindow* window = game->window();

  using Clock = app::FramePacer::Clock;
  // In a window without --fps, frames follow the display: vsync, and a hold to its refresh
  // rate where the display ignores vsync; headless runs at 60 by default.
  const app::FramePacer pacer = options.fps > 0 ? app::FramePacer::FixedRate(options.fps)
                                : window      ? app::FramePacer::OnVsync(window->RefreshRate())
                                              : app::FramePacer::FixedRate(60.0);
  // Taken after start-up, so the first step gets a tiny dt and not the loading time.
  auto last = Clock::now();
  long frame = 0;
  bool announced = false;
  bool closed = false;
  // The limit is tested before a frame: --frames 3 steps with `frame` at 0, 1 and 2, then leaves
  // with 3.
  while (gStopSignal == 0 && (options.frames < 0 || frame < options.frames)) {
    const auto now = Clock::now();
    // dt is the real time between two frame starts, the previous sleep included, so a stall
    // reaches the game as one long step. A refused step leaves `frame` unchanged.
    if (!game->Step(std::chrono::duration<float>(now - last).count())) {
      closed = true;
      break;
    }
    last = now;
    ++frame;
    // `frame` has just been incremented, so equality means the Nth frame. The capture has to come
    // before Present swaps the buffers.
    if (window && !options.screenshot.empty() && frame == options.frames) {
      long drawn = 0;
      // A failed save is logged and does not change the exit code.
      if (platform::Status status = window->SaveScreenshot(options.screenshot, drawn); !status) {
        platform::Log::Error("tabbychess: " + status.message());
      } else {
        platform::Log::Info("tabbychess: screenshot " + options.screenshot + " saved, " + std::to_string(drawn) +
                            " pixels drawn");
      }
    }
    game->Present();
    if (!announced) {
      // Looked up again after each frame until the scene is found, then reported once.
      if (platform::Scene* scene = runtime.GetSceneByName(options.scene)) {
        platform::Log::Info("tabbychess: scene '" + options.scene + "' loaded, " +
                            std::to_string(scene->rootCount()) + " root objects, " +
                            std::to_string(runtime.objectCount()) + " objects in all");
        announced = true;
      }
    }
    // The deadline counts from the frame's start, so work is part of it: at 60 fps, 10 ms of work
    // leaves about 6.7 ms of sleep. A frame that overran does not sleep, and the lost time is not
    // made up, since the next deadline counts from its own start.
    std::this_thread::sleep_until(pacer.NextFrameStart(now));
  }
  // Tested first, so a closed window is the reason given even if a signal arrived as well. All
  // three endings return 0.
  if (closed) {
    platform::Log::Info("tabbychess: window closed after " + std::to_string(frame) + " frames");
  } else if (gStopSignal != 0) {
    platform::Log::Info("tabbychess: stopped by signal after " + std::to_string(frame) + " frames");
  } else {
    platform::Log::Info("tabbychess: stopped after " + std::to_string(frame) + " frames");
  }
  return 0;
}
