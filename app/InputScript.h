// InputScript: the timed input events of the runner's --input file, applied at the first frame
// whose unscaled time reaches each event's "t" (so clicks reach a frozen game's buttons too):
//   {"t":0.5,"key":"t","down":true}        {"t":0.5,"axis":"Horizontal","value":1}
//   {"t":0.5,"button":"Fire1","down":true} {"t":1,"click":[640,360]}
//   {"t":1,"call":"Canvas/Panel:gameplay.PlayGame"} (with "arg" for its one argument)
//   {"t":1,"text":"abc"}
// and what the window feeds, as a recorded play writes it:
//   {"t":1,"pointer":[640,360]}  {"t":1,"mouse":[3,-2]}  {"t":1,"scroll":1}
//   {"t":1,"press":[640,360],"mouseButton":0}  {"t":1,"release":[640,360],"mouseButton":0}
//   {"t":1,"touch":7,"phase":"down","at":[900,400]} ("move", "up")
//   {"t":1,"screen":[1280,720]}  {"t":1,"set":"Creature:StatusC.maxHealth","value":300}
//   {"t":9.5,"end":true} (where the play ended)
// The file is that list, or a recorded play: {"seed":1,"dt":0.0166…,"screen":[1280,720],
// "scene":"Level","arg":"0","prefs":{"Totalscore":30},"events":[...]}.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Result.h"
#include "host/input/FedInput.h"

namespace st {

struct InputCommand {
  enum class Kind { Key, Axis, Button, Click, Call, Text, Fed, Screen, Set };
  double t = 0;
  Kind kind = Kind::Key;
  std::string name;  // key, axis or button name; the call's "Path:Component.Operation"
  bool down = false;
  float value = 0;
  Vec2 point;        // the click's place; the screen's size
  std::string text;
  Json argument;     // the call's "arg", null when absent; the value a set gives
  bool hasArgument = false;
  FedInput fed;      // what the window fed
};

// How a recorded play began, so that its replay begins the same way; what a plain list of
// events leaves out stays empty.
struct RecordedStart {
  std::optional<uint64_t> seed;
  std::optional<double> dt;
  std::optional<Vec2> screen;
  std::optional<std::string> scene;
  std::optional<std::string> argument;  // the level's argument string
  Json prefs;                           // the store's keys and values, or null
};

class InputScript {
 public:
  static Result<InputScript> Load(const std::filesystem::path& file);
  static Result<InputScript> Parse(const Json& events, const std::string& label);

  // Applies every event due by `unscaledTime`; a failed call is written to the engine log.
  void ApplyDue(Engine& engine, double unscaledTime);
  bool done() const { return next_ >= commands_.size(); }
  const RecordedStart& start() const { return start_; }
  // The unscaled time at which the recorded play ended (its "end" event), if it says.
  std::optional<double> end() const { return end_; }

 private:
  void Apply(Engine& engine, const InputCommand& command);

  std::vector<InputCommand> commands_;  // sorted by t, ties in file order
  size_t next_ = 0;
  RecordedStart start_;
  std::optional<double> end_;
};

}  // namespace st
