// OpenGameStore: the store a game plays on, and what to do when it cannot be had. The game
// always gets a store; `problem` says, for standard error and the log, what went wrong and
// where this game's progress goes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/prefs/Prefs.h"

namespace st {

enum class UnreadableStore {
  KeepInPlace,  // play on a store in memory and leave the file as it is (the runner)
  SetAside,     // rename the file, untouched, beside a fresh store made in its place (the game)
};

struct GameStore {
  std::unique_ptr<Prefs> prefs;
  std::string problem;  // empty when the store opened as asked
};

// An empty `file` asks for a fresh store in memory. A second game process on the same file
// waits here until the first one ends.
GameStore OpenGameStore(const std::filesystem::path& file, UnreadableStore unreadable);

}  // namespace st
