/*
 * Stores each line in a bounded queue, then passes it to the sink, if one is set.
 */
#include "host/core/Log.h"

namespace st {

void Log::Write(std::string_view line) {
  if (lines_.size() == kKeptLines) lines_.pop_front();
  lines_.emplace_back(line);
  if (sink_) sink_(line);
}

void Log::SetSink(Sink sink) {
  sink_ = std::move(sink);
  // Setting an empty sink does not use up the one-time replay.
  if (hadSink_ || !sink_) return;
  hadSink_ = true;
  for (const std::string& line : lines_) sink_(line);
}

bool Log::Contains(std::string_view text) const {
  for (const std::string& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace st
