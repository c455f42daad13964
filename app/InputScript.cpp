#include "app/InputScript.h"

#include <algorithm>
#include <fstream>

#include "host/io/LiveSceneContext.h"

namespace st {

Result<InputScript> InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return Error{file.string() + ": cannot open the input file"};
  Json events;
  try {
    events = Json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& error) {
    return Error{file.string() + ": " + error.what()};
  }
  return Parse(events, file.string());
}

Result<InputScript> InputScript::Parse(const Json& events, const std::string& label) {
  if (!events.is_array()) return Error{label + ": the input file holds a list of events"};
  InputScript script;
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
    size_t kinds = 0;
    for (const char* key : {"key", "axis", "button", "click", "call", "text"})
      kinds += event.contains(key) ? 1 : 0;
    if (kinds != 1)
      return Error{where + " needs exactly one of key, axis, button, click, call, text"};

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
      if (!event.contains("value") || !event["value"].is_number())
        return Error{where + ": an axis event needs \"value\", a number"};
      command.kind = InputCommand::Kind::Axis;
      command.name = *name;
      command.value = event["value"].get<float>();
    } else if (event.contains("click")) {
      const Json& at = event["click"];
      if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
        return Error{where + ": \"click\" must be [x, y] in GUI pixels"};
      command.kind = InputCommand::Kind::Click;
      command.point = {at[0].get<float>(), at[1].get<float>()};
    } else if (event.contains("call")) {
      auto name = string("call");
      if (!name) return Error{name.error()};
      size_t colon = name->find(':');
      if (colon == std::string::npos || colon == 0 || name->find('.', colon) == std::string::npos)
        return Error{where + ": \"call\" must be \"Path:Component.Operation\""};
      command.kind = InputCommand::Kind::Call;
      command.name = *name;
      command.hasArgument = event.contains("arg");
      if (command.hasArgument) command.argument = event["arg"];
    } else {
      auto text = string("text");
      if (!text) return Error{text.error()};
      command.kind = InputCommand::Kind::Text;
      command.text = *text;
    }
    script.commands_.push_back(std::move(command));
  }
  std::stable_sort(script.commands_.begin(), script.commands_.end(),
                   [](const InputCommand& a, const InputCommand& b) { return a.t < b.t; });
  return script;
}

void InputScript::ApplyDue(Engine& engine, double unscaledTime) {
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
    case InputCommand::Kind::Call: break;
  }
  // "Canvas/Panel:gameplay.PlayGame": the operation of a component, as a bound button calls it.
  size_t colon = command.name.find(':');
  size_t dot = command.name.rfind('.');
  std::string path = command.name.substr(0, colon);
  std::string typeName = command.name.substr(colon + 1, dot - colon - 1);
  std::string operation = command.name.substr(dot + 1);
  auto fail = [&](const std::string& why) {
    engine.log().Write("Input call " + command.name + ": " + why);
  };
  SceneObject* object = engine.FindByPath(path);
  if (!object) return fail("no object \"" + path + "\"");
  Component* component = object->GetComponent(typeName);
  if (!component) return fail("no " + typeName + " on \"" + path + "\"");
  const OperationInfo* found = component->type().FindOperation(operation);
  if (!found) return fail(typeName + " has no operation \"" + operation + "\"");
  if (found->takesArgument != command.hasArgument)
    return fail(found->takesArgument ? "the operation needs \"arg\"" : "the operation takes no \"arg\"");
  std::any argument;
  if (command.hasArgument) {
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
