// Levels: the level-select and level-progress facility. The levels are those of the build
// settings; the current level's argument string and name are what the level scene reads;
// completed marks live in the preferences store under "level.completed.NAME".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/io/BuildSettings.h"

namespace st {

class Engine;

class Levels {
 public:
  explicit Levels(Engine& engine) : engine_(engine) {}

  const std::vector<LevelEntry>& all() const;
  const LevelEntry* Find(std::string_view name) const;

  const std::string& currentArgument() const { return argument_; }
  const std::string& currentName() const { return name_; }
  // Sets the level being played without loading it (the runner's --arg); the name is that of
  // the build's level with this argument, if there is one.
  void SetCurrent(std::string_view argument);

  // Makes the named level current and loads its scene at the end of the frame.
  bool Start(std::string_view name);

  void MarkCompleted(std::string_view name);
  bool IsCompleted(std::string_view name) const;
  static std::string CompletedKey(std::string_view name);

  // The level-select scene, named by the build setting "levelSelectScene".
  std::string selectScene() const;
  void LoadSelectScene();

 private:
  Engine& engine_;
  std::string argument_;
  std::string name_;
};

}  // namespace st
