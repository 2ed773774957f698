#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

// The stockfish package's engine as a child process spoken to over pipes; used only to
// put our perft figures next to a reference.
class StockfishProcess {
 public:
  static constexpr const char* DefaultPath = "/usr/games/stockfish";

  explicit StockfishProcess(const std::string& path = DefaultPath);
  ~StockfishProcess();
  StockfishProcess(const StockfishProcess&) = delete;
  StockfishProcess& operator=(const StockfishProcess&) = delete;

  // The child started and answered the handshake.
  bool Running() const { return ready_; }

  // Runs "go perft depth" on the position; the node count and the seconds it took.
  struct PerftResult {
    std::uint64_t nodes;
    double seconds;
  };
  std::optional<PerftResult> Perft(const std::string& fen, int depth);

 private:
  void Send(const std::string& line);
  std::optional<std::string> ReadLine();
  bool WaitFor(const std::string& prefix);

  pid_t pid_ = -1;
  bool ready_ = false;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
};
