/*
 * Write drops lines below the minimum level, then under one lock adds the line to a bounded
 * history and hands it to the installed sink, or to stderr when there is none. LogCapture works by
 * swapping in a sink of its own and putting the former sink and level back in its destructor, so
 * nested captures must end in reverse order of creation.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>

namespace platform {

namespace {

struct LogState {
  std::mutex mutex;  // guards sink and serialises writes
  Log::Sink sink;
  // Atomic, so Write can reject a line without taking the mutex; the history and its counter below
  // do need the mutex.
  std::atomic<LogLevel> minLevel{LogLevel::Debug};
  std::deque<LogLine> recent;
  std::uint64_t written = 0;
};

LogState& State() {
  // Built on first use, so logging already works during static initialisation of other files.
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::WriteToStderr(const LogLine& line) {
  // A string_view need not end in a null, hence the explicit length.
  std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(LogLevelName(line.level).size()),
               LogLevelName(line.level).data(), line.text.c_str());
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  // A dropped line reaches neither the history nor the counter. A level equal to the minimum
  // passes.
  if (level < state.minLevel.load(std::memory_order_relaxed)) return;
  LogLine line{level, std::string(text)};
  // The sink runs under the lock so lines from several threads never interleave
  // and a sink swap never races a write. A sink must not log itself.
  std::lock_guard lock(state.mutex);
  state.recent.push_back(line);
  if (state.recent.size() > kRecentLines) state.recent.pop_front();
  ++state.written;
  if (state.sink) {
    state.sink(line);
  } else {
    WriteToStderr(line);
  }
}

std::vector<LogLine> Log::Recent() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return {state.recent.begin(), state.recent.end()};
}

std::uint64_t Log::RecentWritten() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.written;
}

void Log::SetMinLevel(LogLevel level) { State().minLevel.store(level); }

LogLevel Log::MinLevel() { return State().minLevel.load(); }

Log::Sink Log::SetSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  Sink previous = std::move(state.sink);
  state.sink = std::move(sink);
  return previous;
}

LogCapture::LogCapture(bool echo, LogLevel minLevel)
    : state_(std::make_shared<State>()), previousLevel_(Log::MinLevel()) {
  // The sink shares ownership of the buffer instead of capturing `this`, so a copy of the sink
  // that outlives the capture still has a valid buffer.
  std::shared_ptr<State> state = state_;
  // The previous sink is only known after the swap, so echoing reads it from a
  // shared slot filled right after.
  auto echoTo = std::make_shared<Log::Sink>();
  previous_ = Log::SetSink([state, echo, echoTo](const LogLine& line) {
    {
      std::lock_guard lock(state->mutex);
      state->lines.push_back(line);
    }
    if (echo) {
      // An empty previous sink stands for the default, which is stderr.
      if (*echoTo) {
        (*echoTo)(line);
      } else {
        Log::WriteToStderr(line);
      }
    }
  });
  *echoTo = previous_;
  Log::SetMinLevel(minLevel);
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
  Log::SetMinLevel(previousLevel_);
}

// Returns a copy, so the queries below loop over a snapshot without holding the lock.
std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (const LogLine& line : Lines()) out.push_back(line.text);
  return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const LogLine& line : Lines()) {
    if (line.level == level) out.push_back(line.text);
  }
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const LogLine& line : Lines()) {
    // Compares the bare text, without the "[level]" prefix that stderr shows.
    if (line.text == text) return true;
  }
  return false;
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
  for (const LogLine& line : Lines()) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::size_t n = 0;
  for (const LogLine& line : Lines()) n += line.level == level ? 1 : 0;
  return n;
}

void LogCapture::Clear() {
  // Empties this capture only; Log::Recent keeps its lines.
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace platform
