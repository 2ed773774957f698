/*
 * Runs a UCI engine as a child process, with one pipe to its input and one from its output, and
 * talks to it a line at a time. The constructor sets ready_ once "readyok" has come back, and
 * until then Perft returns nothing. Calls block until the awaited line arrives or the pipe ends,
 * and buffer_ carries unread bytes from one call to the next.
 */
#include "StockfishProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

StockfishProcess::StockfishProcess(const std::string& path) {
  if (access(path.c_str(), X_OK) != 0) return;
  int in[2], out[2];
  if (pipe(in) != 0) return;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    // Reached when execl fails; _exit leaves without flushing the stdio buffers copied from the
    // parent.
    _exit(127);
  }
  // With the parent's copy of out[1] left open, read would not report end of file after the child
  // exits.
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  if (pid_ < 0) return;
  // A child that dies early must not take the benchmark with it on the next write.
  signal(SIGPIPE, SIG_IGN);
  Send("uci");
  if (!WaitFor("uciok")) return;
  Send("isready");
  ready_ = WaitFor("readyok");
}

StockfishProcess::~StockfishProcess() {
  if (ready_) Send("quit");
  if (toChild_ >= 0) close(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
  // Reaped whether or not it answered: with its input closed it ends on its own.
  if (pid_ > 0) {
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

void StockfishProcess::Send(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(toChild_, text.data() + written, text.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

std::optional<std::string> StockfishProcess::ReadLine() {
  for (;;) {
    const std::size_t newline = buffer_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffer_.substr(0, newline);
      buffer_.erase(0, newline + 1);
      return line;
    }
    char chunk[4096];
    const ssize_t n = read(fromChild_, chunk, sizeof chunk);
    // An unfinished last line is not returned.
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

bool StockfishProcess::WaitFor(const std::string& prefix) {
  while (auto line = ReadLine()) {
    if (line->rfind(prefix, 0) == 0) return true;
  }
  return false;
}

std::optional<StockfishProcess::PerftResult> StockfishProcess::Perft(const std::string& fen, int depth) {
  if (!Running()) return std::nullopt;
  Send("position fen " + fen);
  // "readyok" comes after the position is taken in, so the clock starts on the perft alone.
  Send("isready");
  if (!WaitFor("readyok")) return std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  Send("go perft " + std::to_string(depth));
  static const std::string kPrefix = "Nodes searched: ";
  while (auto line = ReadLine()) {
    if (line->rfind(kPrefix, 0) == 0) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // "Nodes searched: 4865609" loses its 16-character prefix and gives 4865609.
      return PerftResult{std::stoull(line->substr(kPrefix.size())), seconds};
    }
  }
  return std::nullopt;
}
