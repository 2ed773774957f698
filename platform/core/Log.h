#pragma once
// The one log of the process. Every layer writes through it; tests swap the sink
// to capture lines. Thread-safe: socket and timer threads log too.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel : std::uint8_t { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are dropped before they reach the sink.
  static void SetMinLevel(LogLevel level);
  static LogLevel MinLevel();

  // Replaces the sink; an empty sink restores the default (stderr, "[level] text").
  // Returns the previous sink so a scope can put it back.
  static Sink SetSink(Sink sink);

  static void WriteToStderr(const LogLine& line);

  // The last kRecentLines lines written (oldest first), whatever the sink, for the
  // debug console; `written` counts every line ever kept, so a reader sees news.
  static constexpr std::size_t kRecentLines = 200;
  static std::vector<LogLine> Recent();
  static std::uint64_t RecentWritten();
};

// Captures every line written while it lives, for tests; restores the previous
// sink and level when it goes. Lines are still passed to the previous sink when
// `echo` is set.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false, LogLevel minLevel = LogLevel::Debug);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view text) const;  // exact line
  bool ContainsSubstring(std::string_view part) const;
  std::size_t Count(LogLevel level) const;
  void Clear();

 private:
  struct State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
  };
  std::shared_ptr<State> state_;
  Log::Sink previous_;
  LogLevel previousLevel_;
};

}  // namespace platform
