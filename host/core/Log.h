// The engine log: lines the game writes ("Please assign Attack Point"), kept for tests and
// passed to a sink (the runner prints them, the window echoes them to stderr).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace st {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  void Write(std::string_view line);
  // The first sink also hears the lines written before it came (the engine's start-up
  // warnings: build settings that did not load, a store that could not be opened).
  void SetSink(Sink sink);

  // The most recent lines, oldest first; older ones are dropped past kKeptLines.
  const std::deque<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

  static constexpr size_t kKeptLines = 1000;

 private:
  std::deque<std::string> lines_;
  Sink sink_;
  bool hadSink_ = false;
};

}  // namespace st
