// InputScript: the timed input events of the runner's --input file, applied at the first frame
// whose unscaled time reaches each event's "t" (so clicks reach a frozen game's buttons too):
//   {"t":0.5,"key":"t","down":true}        {"t":0.5,"axis":"Horizontal","value":1}
//   {"t":0.5,"button":"Fire1","down":true} {"t":1,"click":[640,360]}
//   {"t":1,"call":"Canvas/Panel:gameplay.PlayGame"} (with "arg" for its one argument)
//   {"t":1,"text":"abc"}
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Result.h"

namespace st {

struct InputCommand {
  enum class Kind { Key, Axis, Button, Click, Call, Text };
  double t = 0;
  Kind kind = Kind::Key;
  std::string name;  // key, axis or button name; the call's "Path:Component.Operation"
  bool down = false;
  float value = 0;
  Vec2 point;
  std::string text;
  Json argument;     // the call's "arg", null when absent
  bool hasArgument = false;
};

class InputScript {
 public:
  static Result<InputScript> Load(const std::filesystem::path& file);
  static Result<InputScript> Parse(const Json& events, const std::string& label);

  // Applies every event due by `unscaledTime`; a failed call is written to the engine log.
  void ApplyDue(Engine& engine, double unscaledTime);
  bool done() const { return next_ >= commands_.size(); }

 private:
  void Apply(Engine& engine, const InputCommand& command);

  std::vector<InputCommand> commands_;  // sorted by t, ties in file order
  size_t next_ = 0;
};

}  // namespace st
