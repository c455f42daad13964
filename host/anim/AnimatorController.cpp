/*
 * Turns an animator controller's JSON file into a checked AnimatorController in which names have
 * become indices. Load reads the parameters first, then each layer through ReadLayer, which reads
 * the states before the default state and the transitions that refer to them, and hands the
 * conditions to ReadCondition. Load itself fetches a layer's clips once that layer has passed. The
 * helpers take a `where` string that grows with the place in the file and throw Bad at the first
 * problem, so the caller gets either a complete controller or one error.
 */
#include "host/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/io/ContentPath.h"
#include "host/io/JsonFile.h"

namespace st {

namespace {

using Json = nlohmann::json;
using Controller = AnimatorController;

// Thrown inside the loader with the place in the file; Load turns it into one error line.
struct Bad {
  std::string message;
};

// The reference points into the document Load holds, so it must not outlive that call. A key whose
// value is null counts as present and is left to the caller's type check.
const Json& Need(const Json& object, const char* key, const std::string& where) {
  auto found = object.find(key);
  if (found == object.end()) throw Bad{where + " has no \"" + key + "\""};
  return *found;
}

// Strict on purpose of the optional keys: a misspelled "exittime" stops the load here instead of
// silently leaving the default in place.
void OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys,
              const std::string& where) {
  for (auto& [key, value] : object.items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      throw Bad{where + ": unknown key \"" + key + "\""};
}

std::string String(const Json& value, const std::string& where) {
  // The type test comes first because get<std::string> throws nlohmann's own exception on another
  // type, which Load does not catch.
  if (!value.is_string() || value.get<std::string>().empty())
    throw Bad{where + " must be a name"};
  return value.get<std::string>();
}

float Number(const Json& value, const std::string& where) {
  // The finite test is made on the float, not the JSON double: 1e39 is a valid double but becomes
  // infinity as a float, and is refused.
  if (!value.is_number() || !std::isfinite(value.get<float>()))
    throw Bad{where + " must be a number"};
  return value.get<float>();
}

Controller::Parameter ReadParameter(const std::string& name, const Json& value,
                                    const std::string& where) {
  Controller::Parameter parameter{name, {}, 0};
  if (value.is_boolean()) {
    parameter.type = Controller::ParameterType::Bool;
    parameter.initial = value.get<bool>() ? 1 : 0;
  } else if (value.is_number_integer()) {
    // Tested before is_number, which also holds for integers. So 3 makes an Int and 3.0 a Float,
    // and the point in the file decides the type.
    parameter.type = Controller::ParameterType::Int;
    parameter.initial = value.get<float>();
  } else if (value.is_number()) {
    parameter.type = Controller::ParameterType::Float;
    parameter.initial = Number(value, where);
  } else if (value == "trigger") {
    // `initial` stays 0, so a trigger starts unset.
    parameter.type = Controller::ParameterType::Trigger;
  } else {
    throw Bad{where + " must be false/true (a bool), a whole number (an integer), a number with "
                      "a point (a float) or \"trigger\"; got " + JsonExcerpt(value)};
  }
  return parameter;
}

// "run", "!run", "speed > 0.1", "AnimNum == 2", "weaponType != 1".
Controller::Condition ReadCondition(const Controller& controller, const Json& value,
                                    const std::string& where) {
  using Test = Controller::Condition::Test;
  std::string text = String(value, where);
  Controller::Condition condition;
  std::string name = text;
  // The search starts at index 1, so a comparison has at least one character of name before it.
  // For "speed > 0.1", op is 6 and opEnd 7, which gives the symbol ">", the name "speed " (its
  // space is trimmed below) and the number " 0.1", whose leading space strtof skips.
  size_t op = text.find_first_of("<>=!", 1);
  if (text[0] == '!') {
    condition.test = Test::IsNotSet;
    name = text.substr(1);
  } else if (op != std::string::npos) {
    const size_t opEnd = text.find_first_not_of("<>=!", op);
    // Takes the whole run of operator characters, so ">=" is refused as unknown rather than read
    // as ">" with a stray "=". If the text ends with the operator, opEnd is npos and substr stops
    // at the end of the text.
    const std::string symbol = text.substr(op, opEnd - op);
    name = text.substr(0, op);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (symbol == ">") condition.test = Test::Greater;
    else if (symbol == "<") condition.test = Test::Less;
    else if (symbol == "==") condition.test = Test::Equal;
    else if (symbol == "!=") condition.test = Test::NotEqual;
    else throw Bad{where + ": unknown comparison \"" + symbol + "\" (>, <, == or !=)"};
    const std::string number = opEnd == std::string::npos ? "" : text.substr(opEnd);
    char* end = nullptr;
    condition.threshold = std::strtof(number.c_str(), &end);
    if (number.empty() || (*end != '\0' && std::string_view(end).find_first_not_of(' ') !=
                                               std::string_view::npos))
      throw Bad{where + ": \"" + text + "\" compares with no number"};
  }
  condition.parameter = controller.FindParameter(name);
  if (condition.parameter < 0) throw Bad{where + ": no parameter \"" + name + "\""};
  const auto type = controller.parameters[static_cast<size_t>(condition.parameter)].type;
  const bool flag = type == Controller::ParameterType::Bool ||
                    type == Controller::ParameterType::Trigger;
  const bool compares = condition.test != Test::IsSet && condition.test != Test::IsNotSet;
  // Exactly one of the two must be true: a flag is tested bare, a number is compared. "run" on a
  // bool gives true and false and passes; "speed" alone on a float gives false twice, and "run >
  // 1" gives true twice, and both throw.
  if (flag == compares)
    throw Bad{where + ": \"" + text + "\" " +
              (flag ? "compares a bool or trigger; write \"name\" or \"!name\""
                    : "tests a number as a bool; compare it with >, <, == or !=")};
  return condition;
}

// Needs the controller's parameters to be complete, since conditions are resolved against them.
// The states come back without clips, in the order of the JSON list, which Load relies on to match
// them up again.
Controller::Layer ReadLayer(const Controller& controller, const Json& in,
                            const std::string& where) {
  if (!in.is_object()) throw Bad{where + " must be an object"};
  OnlyKeys(in, {"name", "weight", "defaultState", "states", "transitions"}, where);
  Controller::Layer layer;
  layer.name = String(Need(in, "name", where), where + " \"name\"");
  const std::string at = where + " (\"" + layer.name + "\")";
  if (in.contains("weight")) layer.weight = Number(in["weight"], at + " \"weight\"");

  const Json& states = Need(in, "states", at);
  if (!states.is_array() || states.empty()) throw Bad{at + " \"states\" must be a list of states"};
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string s = at + ", states[" + std::to_string(i) + "]";
    const Json& state = states[i];
    if (!state.is_object()) throw Bad{s + " must be an object"};
    OnlyKeys(state, {"name", "clip", "speed"}, s);
    Controller::State parsed{String(Need(state, "name", s), s + " \"name\""), {}, 1};
    // The layer holds just the states read so far, so this finds an earlier state of the same
    // name. Names must be unique in a layer because transitions refer to states by name; another
    // layer may reuse them.
    if (controller.FindState(layer, parsed.name) >= 0)
      throw Bad{s + ": a second state named \"" + parsed.name + "\""};
    if (state.contains("speed")) parsed.speed = Number(state["speed"], s + " \"speed\"");
    layer.states.push_back(std::move(parsed));
  }

  // Captures `layer` by reference and must run after the loop above has filled its states; a
  // transition may therefore name a state listed anywhere in the layer.
  auto stateIndex = [&](const Json& value, const std::string& w) {
    int index = controller.FindState(layer, String(value, w));
    if (index < 0) throw Bad{w + ": no state \"" + value.get<std::string>() + "\""};
    return index;
  };
  // Index 0 is valid as a fallback because an empty "states" list was refused above.
  layer.defaultState =
      in.contains("defaultState") ? stateIndex(in["defaultState"], at + " \"defaultState\"") : 0;

  if (in.contains("transitions")) {
    const Json& transitions = in["transitions"];
    if (!transitions.is_array()) throw Bad{at + " \"transitions\" must be a list"};
    for (size_t i = 0; i < transitions.size(); ++i) {
      const std::string t = at + ", transitions[" + std::to_string(i) + "]";
      // This `in` hides the layer's object of the same name until the end of the loop body.
      const Json& in = transitions[i];
      if (!in.is_object()) throw Bad{t + " must be an object"};
      OnlyKeys(in, {"from", "to", "when", "exitTime", "fade"}, t);
      Controller::Transition transition;
      const Json& from = Need(in, "from", t);
      // "any" is a reserved word here and wins over a state of that name, which could still be
      // used in "to" or as the default state.
      transition.from = from == "any" ? -1 : stateIndex(from, t + " \"from\"");
      transition.to = stateIndex(Need(in, "to", t), t + " \"to\"");
      if (in.contains("when")) {
        const Json& when = in["when"];
        if (!when.is_array()) throw Bad{t + " \"when\" must be a list of conditions"};
        for (const Json& condition : when)
          transition.conditions.push_back(ReadCondition(controller, condition, t + " \"when\""));
      }
      if (in.contains("exitTime")) transition.exitTime = Number(in["exitTime"], t + " \"exitTime\"");
      if (in.contains("fade")) transition.fade = Number(in["fade"], t + " \"fade\"");
      // An absent exitTime is -1, and an explicit negative one counts as absent too. An exitTime
      // of 0 is accepted without conditions.
      if (transition.conditions.empty() && transition.exitTime < 0)
        throw Bad{t + " has neither conditions (\"when\") nor an \"exitTime\", so it would never "
                      "let the state play"};
      layer.transitions.push_back(std::move(transition));
    }
  }
  return layer;
}

}  // namespace

// Returns the index that Condition::parameter stores, or -1 for an unknown name. The match is
// exact, including case.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Looks only at the layer passed in, not at the controller's own list, so ReadLayer can call it on
// a layer that is still being built.
int AnimatorController::FindState(const Layer& layer, std::string_view name) const {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

Result<std::shared_ptr<AnimatorController>> AnimatorController::Load(
    const std::filesystem::path& file, std::string name) {
  auto json = ReadJsonFile(file);
  if (!json) return Error{json.error()};
  const std::string where = file.string() + ": ";
  if (!json->is_object() || !json->contains("layers") || !(*json)["layers"].is_array() ||
      (*json)["layers"].empty())
    return Error{where + "an animator controller is a JSON object with a \"layers\" list"};

  // "animators/creature" sits two levels below the content folder: one level a "/" of a name
  // of plain parts (never "", "." or "..", which would climb out of it).
  if (auto form = CheckContentPath(name); !form) return Error{where + form.error()};
  // For the name "animators/npc/guard", the parent of the file is content/animators/npc, and the
  // two slashes climb to content/animators and then to content.
  std::filesystem::path contentDir = file.parent_path();
  for (char c : name)
    if (c == '/') contentDir = contentDir.parent_path();
  AssetCache clips(contentDir);

  auto controller = std::make_shared<AnimatorController>();
  // Only Bad is caught below. A type error from nlohmann would leave Load as an exception, so the
  // readers check a value's type before they convert it.
  try {
    // Passes the bare path because OnlyKeys adds its own ": ", which `where` already ends with.
    OnlyKeys(*json, {"parameters", "layers"}, file.string());
    if (json->contains("parameters")) {
      const Json& parameters = (*json)["parameters"];
      if (!parameters.is_object())
        throw Bad{where + "\"parameters\" must be an object of names and initial values"};
      for (auto& [key, value] : parameters.items())
        controller->parameters.push_back(
            ReadParameter(key, value, where + "parameter \"" + key + "\""));
    }
    const Json& layers = (*json)["layers"];
    for (size_t i = 0; i < layers.size(); ++i) {
      const std::string at = where + "layers[" + std::to_string(i) + "]";
      controller->layers.push_back(ReadLayer(*controller, layers[i], at));
      // The clips, now that the layer's names are known to be good.
      const Json& states = layers[i]["states"];
      // ReadLayer has shown that this is a list of objects and pushed one state for each, so index
      // `s` means the same state in the JSON and in the layer just added.
      for (size_t s = 0; s < states.size(); ++s) {
        if (!states[s].contains("clip")) continue;
        const std::string clipAt = at + ", states[" + std::to_string(s) + "] \"clip\"";
        auto clip = clips.Load<AnimationClip>(String(states[s]["clip"], clipAt));
        if (!clip) throw Bad{clipAt + ": " + clip.error()};
        controller->layers.back().states[s].clip = *clip;
      }
    }
  } catch (const Bad& bad) {
    return Error{bad.message};
  }
  return controller;
}

}  // namespace st
