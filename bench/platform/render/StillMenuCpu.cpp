// The game's window on its menu with nothing moving: how many frames a second the
// loop draws and how much of a core it takes. Two runs of the game, one 300 frames
// longer than the other, so that start-up cancels out; CPU time is the game's own,
// software GL's threads included. On a display that does not honour vsync the loop
// holds itself to the refresh rate. Run it on a display, e.g.
//   tests/platform/render/with_display.sh build/release/bench/platform/render/bench_still_menu_cpu
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace {

struct Run {
  double wall = 0;
  double cpu = 0;
};

double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

std::optional<Run> RunGame(int frames) {
  const std::string frameArg = std::to_string(frames);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    std::freopen("/dev/null", "w", stderr);  // the game's log is not the figure
    execl(CHESS_GAME_PROGRAM, CHESS_GAME_PROGRAM, "--frames", frameArg.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return Run{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
             Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

}  // namespace

int main() {
  constexpr int kShort = 60;
  constexpr int kMeasured = 300;
  const std::optional<Run> brief = RunGame(kShort);
  const std::optional<Run> full = RunGame(kShort + kMeasured);
  if (!brief || !full) {
    std::fprintf(stderr, "the game did not run to its end (%s; it needs a display)\n", CHESS_GAME_PROGRAM);
    return 1;
  }
  const double wall = full->wall - brief->wall;
  const double cpu = full->cpu - brief->cpu;
  std::printf("still menu: %d frames in %.2f s (%.0f frames/s), %.2f s of CPU: %.0f%% of a core\n", kMeasured, wall,
              kMeasured / wall, cpu, 100.0 * cpu / wall);
  return 0;
}
