// InputRecorder: `smashtown play --record FILE` writes what the player did in the window (what
// the window fed the game, the inspector's edits, the screen's size), each at the unscaled time
// of the frame it reached, as a runner input file beside the seed, the frame time, the screen,
// the scene and the store it began with. `smashtown run --input FILE` replays it headless.
// The file is whole JSON after every frame, so a play that crashes leaves its recording.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "host/core/Result.h"
#include "host/input/FedInput.h"

namespace st {

class Engine;

class InputRecorder {
 public:
  // `start.dt` must be set: every recorded frame lasts that long.
  static Result<std::unique_ptr<InputRecorder>> Open(const std::filesystem::path& file,
                                                     const RecordedStart& start);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // What reaches the game before its next frame.
  void Add(const FedInput& fed);
  void AddSet(const std::string& path, const Json& value);
  // After each frame: notes a change of the screen's size and writes the frame's events.
  Result<void> FrameRan(Vec2 screen);

  const std::filesystem::path& file() const { return path_; }
  // The store's keys and values, as the recording's "prefs" holds them.
  static Json PrefsJson(Engine& engine);

 private:
  InputRecorder(std::filesystem::path path, std::FILE* file, double dt, Vec2 screen)
      : path_(std::move(path)), file_(file), dt_(dt), screen_(screen) {}
  void Note(Json event);
  void Note(uint64_t frame, Json event);
  Result<void> WritePending();

  std::filesystem::path path_;
  std::FILE* file_;
  double dt_;
  Vec2 screen_;
  uint64_t framesRun_ = 0;
  std::vector<std::string> pending_;  // lines of the frame under way
  bool first_ = true;                 // no event written yet
};

}  // namespace st
