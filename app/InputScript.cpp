/*
 * Reads timed input events from JSON and plays them into the engine. Load reads the file and hands
 * it to Parse, which checks the events before anything runs, turns them into InputCommands and
 * sorts them by time; a recorded play's header and end go to start_ and end_. ApplyDue is then
 * called with rising times: next_ marks the first command still to come, and Apply carries out
 * each one due. A bad file fails as an Error at load, while a set or call that fails during the
 * run is logged and the script goes on.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>

#include "app/CommandLine.h"
#include "host/io/JsonFile.h"
#include "host/io/LiveSceneContext.h"
#include "host/tools/FieldEdit.h"

namespace st {

namespace {

// A number that a float holds (1e39 does not).
bool IsFloat(const Json& value) { return value.is_number() && std::isfinite(value.get<float>()); }

bool IsPoint(const Json& value) {
  return value.is_array() && value.size() == 2 && IsFloat(value[0]) && IsFloat(value[1]);
}

// IsPoint comes first: it proves that both elements are there and are numbers before side reads
// them. A side of 0.5 fails, and 16384 still passes.
bool IsScreen(const Json& value) {
  auto side = [](const Json& pixels) {
    return pixels.get<float>() >= 1 && pixels.get<float>() <= kLargestScreen;
  };
  return IsPoint(value) && side(value[0]) && side(value[1]);
}

// For values that IsPoint has passed; it checks nothing itself.
Vec2 PointOf(const Json& value) { return {value[0].get<float>(), value[1].get<float>()}; }

// The header of a recorded play: everything but its "events".
Result<RecordedStart> ReadStart(const Json& file, const std::string& label) {
  RecordedStart start;
  for (const auto& [key, value] : file.items()) {
    const std::string where = label + ": \"" + key + "\"";
    if (key == "events") continue;
    if (key == "seed") {
      // A seed written as 1.0 or -1 fails: the JSON library marks only whole numbers without a
      // minus sign as unsigned.
      if (!value.is_number_unsigned()) return Error{where + " must be a whole number from 0"};
      start.seed = value.get<uint64_t>();
    } else if (key == "dt") {
      // The negated test also turns away NaN, for which "above 0" is false.
      if (!value.is_number() || !(value.get<double>() > 0)) return Error{where + " must be a frame time above 0"};
      start.dt = value.get<double>();
    } else if (key == "screen") {
      if (!IsScreen(value)) return Error{where + " must be [width, height] in pixels, 1 to 16384 a side"};
      start.screen = PointOf(value);
    } else if (key == "scene" || key == "arg") {
      if (!value.is_string()) return Error{where + " must be a string"};
      (key == "scene" ? start.scene : start.argument) = value.get<std::string>();
    } else if (key == "prefs") {
      if (!value.is_object()) return Error{where + " must be an object of keys and values"};
      // 3.5 and "abc" pass; 3000000000 is past 32 bits, and true, null and lists are no store
      // values.
      for (const auto& [prefKey, pref] : value.items())
        if (!FitsStore(pref))
          return Error{where + ": the key \"" + prefKey + "\" needs a number or a string that the store keeps (numbers of 32 bits)"};
      // prefs stays null if the key is absent, which tells a header without a store from one with
      // an empty store.
      start.prefs = value;
    } else {
      return Error{label + ": unknown key \"" + key +
                   "\" (a recorded play has seed, dt, screen, scene, arg, prefs and events)"};
    }
  }
  return start;
}

}  // namespace

Result<InputScript> InputScript::Load(const std::filesystem::path& file) {
  auto events = ReadJsonFile(file);
  if (!events) return Error{events.error()};
  return Parse(*events, file.string());
}

Result<InputScript> InputScript::Parse(const Json& file, const std::string& label) {
  InputScript script;
  // Any object with "events" counts as a recorded play; an object without it falls through to the
  // list check below and fails there.
  if (file.is_object() && file.contains("events")) {
    auto start = ReadStart(file, label);
    if (!start) return Error{start.error()};
    script.start_ = std::move(*start);
  }
  // Both sides are const Json, so this is a reference without a copy. On a const object operator[]
  // must not be given an absent key, hence contains first here and below.
  const Json& events = file.is_object() && file.contains("events") ? file["events"] : file;
  if (!events.is_array())
    return Error{label + ": the input file holds a list of events, or a recorded play with its \"events\""};
  for (size_t i = 0; i < events.size(); ++i) {
    const Json& event = events[i];
    std::string where = label + ": event " + std::to_string(i);
    if (!event.is_object() || !event.contains("t") || !event["t"].is_number() ||
        event["t"].get<double>() < 0)
      return Error{where + " needs \"t\", a time in seconds from 0"};
    InputCommand command;
    command.t = event["t"].get<double>();
    auto string = [&](const char* key) -> Result<std::string> {
      if (!event[key].is_string()) return Error{where + ": \"" + key + "\" must be a string"};
      return event[key].get<std::string>();
    };
    auto flag = [&]() -> Result<bool> {
      if (!event.contains("down") || !event["down"].is_boolean())
        return Error{where + ": needs \"down\": true or false"};
      return event["down"].get<bool>();
    };
    // {"t":1} counts 0 and {"t":1,"key":"a","text":"a"} counts 2; both fail. With exactly one kind
    // the order of the branches below does not matter, and the last else can only be a set.
    // Companion keys such as "down", "value" and "at" are not counted.
    size_t kinds = 0;
    for (const char* key : {"key", "axis", "button", "click", "call", "text", "pointer", "mouse",
                            "scroll", "press", "release", "touch", "screen", "set", "end"})
      kinds += event.contains(key) ? 1 : 0;
    if (kinds != 1)
      return Error{where + " needs exactly one of key, axis, button, click, call, text, pointer, "
                           "mouse, scroll, press, release, touch, screen, set, end"};
    // Only the presence of the key counts. The latest end wins, and no command is made, so done()
    // does not wait for it.
    if (event.contains("end")) {
      // Where a recorded play ended: a replay runs to here by default.
      script.end_ = std::max(script.end_.value_or(0), command.t);
      continue;
    }
    auto point = [&](const char* key) -> Result<Vec2> {
      if (!event.contains(key) || !IsPoint(event[key]))
        return Error{where + ": \"" + key + "\" must be [x, y]"};
      return PointOf(event[key]);
    };
    using Fed = FedInput::Kind;

    if (event.contains("key") || event.contains("button")) {
      bool isKey = event.contains("key");
      auto name = string(isKey ? "key" : "button");
      if (!name) return Error{name.error()};
      auto down = flag();
      if (!down) return Error{down.error()};
      command.kind = isKey ? InputCommand::Kind::Key : InputCommand::Kind::Button;
      command.name = *name;
      command.down = *down;
    } else if (event.contains("axis")) {
      auto name = string("axis");
      if (!name) return Error{name.error()};
      if (!event.contains("value") || !IsFloat(event["value"]))
        return Error{where + ": an axis event needs \"value\", a number"};
      command.kind = InputCommand::Kind::Axis;
      command.name = *name;
      command.value = event["value"].get<float>();
    } else if (event.contains("click")) {
      const Json& at = event["click"];
      if (!at.is_array() || at.size() != 2 || !IsFloat(at[0]) || !IsFloat(at[1]))
        return Error{where + ": \"click\" must be [x, y] in GUI pixels"};
      command.kind = InputCommand::Kind::Click;
      command.point = {at[0].get<float>(), at[1].get<float>()};
    } else if (event.contains("call")) {
      auto name = string("call");
      if (!name) return Error{name.error()};
      // "Canvas/Panel:gameplay.PlayGame" has its colon at 12 and a dot after it, at 21. Apply
      // relies on this check: the length it computes for the type name would wrap below zero if no
      // dot followed the colon.
      size_t colon = name->find(':');
      if (colon == std::string::npos || colon == 0 || name->find('.', colon) == std::string::npos)
        return Error{where + ": \"call\" must be \"Path:Component.Operation\""};
      command.kind = InputCommand::Kind::Call;
      command.name = *name;
      // Kept apart from argument, as an "arg" of null and no "arg" both leave argument null.
      command.hasArgument = event.contains("arg");
      if (command.hasArgument) command.argument = event["arg"];
    } else if (event.contains("text")) {
      auto text = string("text");
      if (!text) return Error{text.error()};
      command.kind = InputCommand::Kind::Text;
      command.text = *text;
    } else if (event.contains("pointer") || event.contains("mouse")) {
      const bool pointer = event.contains("pointer");
      auto at = point(pointer ? "pointer" : "mouse");
      if (!at) return Error{at.error()};
      command.kind = InputCommand::Kind::Fed;
      command.fed = {.kind = pointer ? Fed::Pointer : Fed::MouseMotion, .point = *at};
    } else if (event.contains("scroll")) {
      if (!IsFloat(event["scroll"])) return Error{where + ": \"scroll\" must be a number of notches"};
      command.kind = InputCommand::Kind::Fed;
      command.fed = {.kind = Fed::Scroll, .point = {0, event["scroll"].get<float>()}};
    } else if (event.contains("press") || event.contains("release")) {
      const bool press = event.contains("press");
      auto at = point(press ? "press" : "release");
      if (!at) return Error{at.error()};
      int button = 0;
      if (event.contains("mouseButton")) {
        const Json& which = event["mouseButton"];
        if (!which.is_number_integer() || which.get<int>() < 0 || which.get<int>() > 2)
          return Error{where + ": \"mouseButton\" must be 0 (left), 1 (right) or 2 (middle)"};
        button = which.get<int>();
      }
      command.kind = InputCommand::Kind::Fed;
      command.fed = {.kind = press ? Fed::Press : Fed::Release, .point = *at, .button = button};
    } else if (event.contains("touch")) {
      // A missing phase, or one that is no string, matches none of the three names and fails in
      // the next check.
      const bool named = event.contains("phase") && event["phase"].is_string();
      const std::string phase = named ? event["phase"].get<std::string>() : "";
      if (!event["touch"].is_number_integer() || (phase != "down" && phase != "move" && phase != "up"))
        return Error{where + ": a touch needs the finger's number and \"phase\": down, move or up"};
      // A lifted finger carries no "at", neither here nor in a recording, so its point keeps the
      // default.
      Vec2 at;
      if (phase != "up") {
        auto place = point("at");
        if (!place) return Error{place.error()};
        at = *place;
      }
      command.kind = InputCommand::Kind::Fed;
      command.fed = {.kind = phase == "down" ? Fed::TouchDown : phase == "move" ? Fed::TouchMove : Fed::TouchUp,
                     .point = at,
                     .finger = event["touch"].get<int64_t>()};
    } else if (event.contains("screen")) {
      if (!IsScreen(event["screen"]))
        return Error{where + ": \"screen\" must be [width, height] in pixels, 1 to 16384 a side"};
      command.kind = InputCommand::Kind::Screen;
      command.point = PointOf(event["screen"]);
    } else {
      auto path = string("set");
      if (!path) return Error{path.error()};
      // Checked at load, so a path that CheckEditPath refuses fails the whole script instead of a
      // single event later.
      if (auto checked = CheckEditPath(*path); !checked) return Error{where + ": " + checked.error()};
      if (!event.contains("value")) return Error{where + ": a set needs its \"value\""};
      command.kind = InputCommand::Kind::Set;
      command.name = *path;
      command.argument = event["value"];
    }
    script.commands_.push_back(std::move(command));
  }
  // Stable, because events of one frame share a t: a key pressed and released within it must stay
  // in that order, or the key would remain down.
  std::stable_sort(script.commands_.begin(), script.commands_.end(),
                   [](const InputCommand& a, const InputCommand& b) { return a.t < b.t; });
  return script;
}

void InputScript::ApplyDue(Engine& engine, double unscaledTime) {
  // Frame times are rounded: if 30 frames of 1/60 s add up to 0.4999999999, an event at 0.5 is
  // still applied in that frame, not one later. The slack is far below the length of such a frame.
  constexpr double kSlack = 1e-9;
  while (next_ < commands_.size() && commands_[next_].t <= unscaledTime + kSlack)
    Apply(engine, commands_[next_++]);
}

void InputScript::Apply(Engine& engine, const InputCommand& command) {
  Input& input = engine.input();
  switch (command.kind) {
    case InputCommand::Kind::Key: input.SetKey(command.name, command.down); return;
    case InputCommand::Kind::Button: input.SetButton(command.name, command.down); return;
    case InputCommand::Kind::Axis: input.SetAxis(command.name, command.value); return;
    case InputCommand::Kind::Click: input.Click(command.point); return;
    case InputCommand::Kind::Text: input.Type(command.text); return;
    case InputCommand::Kind::Fed: Feed(input, command.fed); return;
    case InputCommand::Kind::Screen: engine.SetScreenSize(command.point); return;
    case InputCommand::Kind::Set:
      if (auto set = SetByPath(engine, command.name, command.argument); !set)
        engine.log().Write("Input " + set.error());
      return;
    case InputCommand::Kind::Call: break;
  }
  // "Canvas/Panel:gameplay.PlayGame": the operation of a component, as a bound button calls it.
  size_t colon = command.name.find(':');
  // The first colon and the last dot split the name: "A:b.c.D" gives the path "A", the type "b.c"
  // and the operation "D".
  size_t dot = command.name.rfind('.');
  std::string path = command.name.substr(0, colon);
  std::string typeName = command.name.substr(colon + 1, dot - colon - 1);
  std::string operation = command.name.substr(dot + 1);
  // Each check below ends the call with a log line, so the operation runs only if all of them
  // pass.
  auto fail = [&](const std::string& why) {
    engine.log().Write("Input call " + command.name + ": " + why);
  };
  SceneObject* object = engine.FindByPath(path);
  if (!object) return fail("no object \"" + path + "\"");
  Component* component = object->GetComponent(typeName);
  if (!component) return fail("no " + typeName + " on \"" + path + "\"");
  const OperationInfo* found = component->type().FindOperation(operation);
  if (!found) return fail(typeName + " has no operation \"" + operation + "\"");
  // Without this, an operation could get an empty std::any, or an argument in the script would be
  // dropped unseen.
  if (found->takesArgument != command.hasArgument)
    return fail(found->takesArgument ? "the operation needs \"arg\"" : "the operation takes no \"arg\"");
  std::any argument;
  if (command.hasArgument) {
    // Parsing waits until now because it needs a context over the running engine. A LoadError
    // becomes a log line; other exceptions pass through.
    LiveSceneContext context(engine);
    try {
      argument = found->parseArgument(command.argument, context);
    } catch (const LoadError& error) {
      return fail(std::string("bad \"arg\": ") + error.what());
    }
  }
  found->call(*component, argument);
}

}  // namespace st
