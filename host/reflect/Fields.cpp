/*
 * Turns the JSON forms of references, colours, curves and operation bindings into values, and
 * words the failures when the JSON does not fit. A loader checks the shape of the JSON first and
 * then resolves names through the LoadContext: ParseReference splits the text, and
 * ResolveObjectOrFail finds the object. The code after a call to context.Fail relies on it leaving
 * by exception; ResolveComponent, for one, has no return after its last Fail. The search for a
 * component looks at those already on the object, so they must be in place before a reference to
 * them is loaded.
 */
#include "host/reflect/Fields.h"

#include <cstdlib>

#include "host/io/JsonFile.h"

namespace st {

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean (" + JsonExcerpt(value) + ")";
    case Json::value_t::string: return "a string (" + JsonExcerpt(value) + ")";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a number (" + JsonExcerpt(value) + ")";
    default: return "an unreadable value";
  }
}

// to_chars picks the fewest digits that read back as the same float, and strtod turns those digits
// into the double that JSON holds; a plain cast would carry the float's rounding into the text.
// JSON has no infinity or NaN, so these become null.
Json FloatJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  // The shortest form of a float needs far fewer than 32 characters, which leaves room for the
  // terminator that to_chars does not write and strtod needs.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

Json ObjectJson(const SceneObject* object) {
  return object ? Json(object->path()) : Json(nullptr);
}

Json ComponentJson(const Component* component) {
  return component ? Json(component->object().path() + ":" + component->type().name)
                   : Json(nullptr);
}

// maxCount must not exceed 4, the size of the returned array, as the loop fills one slot per
// entry. Slots the list does not reach stay 0, so a caller that takes several lengths must look at
// value.size() to tell a missing entry from a 0.
std::array<float, 4> ReadFloats(const Json& value, size_t minCount, size_t maxCount,
                                LoadContext& context, const char* what) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
    context.Fail(std::string("expected ") + what + ", got " + DescribeJson(value));
  std::array<float, 4> numbers{};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number())
      context.Fail(std::string("expected ") + what + ", got " + JsonExcerpt(value));
    numbers[i] = value[i].get<float>();
    // 1e39 is a valid JSON number but lies beyond a float's range of about 3.4e38, so it arrives
    // here as infinity.
    if (!std::isfinite(numbers[i]))
      context.Fail("the number " + JsonExcerpt(value[i]) + " is out of range");
  }
  return numbers;
}

// Drops the "@" and splits at the first colon: "@Canvas/Panel:Text" gives "Canvas/Panel" and
// "Text". An object path can therefore hold no colon itself.
ReferenceParts ParseReference(const Json& value, LoadContext& context) {
  if (!value.is_string() || value.get<std::string>().rfind('@', 0) != 0)
    context.Fail("expected a reference \"@Path/To/Object\" or null, got " + DescribeJson(value));
  std::string text = value.get<std::string>().substr(1);
  // Templates and assets share the "@" form. Without this check "@asset:sounds/roar" would be
  // taken for a component "sounds/roar" on an object "asset".
  if (text.rfind("template:", 0) == 0 || text.rfind("asset:", 0) == 0)
    context.Fail("expected a reference to a scene object, got " + JsonExcerpt(value));
  size_t colon = text.find(':');
  if (colon == std::string::npos) return {text, {}};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

namespace {

SceneObject& ResolveObjectOrFail(const std::string& path, LoadContext& context) {
  SceneObject* object = context.ResolveObject(path);
  if (!object) context.Fail("no object \"" + path + "\" (a dangling reference)");
  return *object;
}

}  // namespace

namespace {

// The object an object or transform reference names; nullptr for null.
SceneObject* LoadObjectReference(const Json& in, LoadContext& context, const char* what) {
  if (in.is_null()) return nullptr;
  ReferenceParts parts = ParseReference(in, context);
  // "@Path" and "@Path:Transform" mean the same here.
  if (!parts.component.empty() && parts.component != "Transform")
    context.Fail(std::string("expected a reference to ") + what +
                 ", got one to a component: " + JsonExcerpt(in));
  return &ResolveObjectOrFail(parts.objectPath, context);
}

}  // namespace

void FieldTraits<Ref<SceneObject>>::Load(Ref<SceneObject>& out, const Json& in,
                                          LoadContext& context) {
  out = LoadObjectReference(in, context, "an object");
}

void FieldTraits<Ref<Transform>>::Load(Ref<Transform>& out, const Json& in,
                                        LoadContext& context) {
  SceneObject* object = LoadObjectReference(in, context, "a transform");
  out = object ? &object->transform() : nullptr;
}

// Returns the first component, in the object's own order, that passes both tests. The name is
// compared with the component's exact type name, so naming a base class does not find a derived
// component; the wanted class does accept derived ones.
Component* ResolveComponent(const Json& in, LoadContext& context, const TypeInfo& wanted) {
  ReferenceParts parts = ParseReference(in, context);
  SceneObject& object = ResolveObjectOrFail(parts.objectPath, context);
  for (const auto& component : object.components()) {
    bool named = parts.component.empty() || component->type().name == parts.component;
    if (named && wanted.matches(*component)) return component.get();
  }
  // For "@Door:Text" in a field that wants a Button, the message says that "Door" has no Text that
  // is a Button. The second half is dropped when the reference gave no component name or gave the
  // wanted class itself.
  std::string wantedName = parts.component.empty() ? wanted.name : parts.component;
  context.Fail("object \"" + parts.objectPath + "\" has no " + wantedName +
               (parts.component.empty() || parts.component == wanted.name
                    ? ""
                    : " that is a " + wanted.name) +
               " (a dangling reference)");
}

void FieldTraits<Template>::Load(Template& out, const Json& in, LoadContext& context) {
  if (in.is_null()) {
    out = {};
    return;
  }
  const std::string prefix = "@template:";
  if (!in.is_string() || in.get<std::string>().rfind(prefix, 0) != 0)
    context.Fail("expected a template \"@template:Name\" or null, got " + DescribeJson(in));
  out = context.ResolveTemplate(in.get<std::string>().substr(prefix.size()));
}

// Null is refused here although the message offers it: the Asset loader handles null before it
// calls this.
std::string AssetName(const Json& in, LoadContext& context) {
  const std::string prefix = "@asset:";
  if (!in.is_string() || in.get<std::string>().rfind(prefix, 0) != 0)
    context.Fail("expected an asset \"@asset:folder/name\" or null, got " + DescribeJson(in));
  return in.get<std::string>().substr(prefix.size());
}

void FieldTraits<Color>::Load(Color& out, const Json& in, LoadContext& context) {
  if (in.is_string()) {
    std::string text = in.get<std::string>();
    // All digits are checked up front because strtol would stop at a bad one and return a number
    // for the part before it.
    bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
               text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) context.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + JsonExcerpt(in));
    auto channel = [&](size_t at) {
      // Channels start at 1, 3, 5 and 7, after the "#". The pair "80" is 128, which gives 128 /
      // 255, about 0.502.
      return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  auto v = ReadFloats(in, 3, 4, context, "a colour [r, g, b] or [r, g, b, a]");
  // ReadFloats leaves a missing fourth number at 0, so a list of three has to be given alpha 1
  // here.
  out = {v[0], v[1], v[2], in.size() == 4 ? v[3] : 1.0f};
}

void FieldTraits<Curve>::Load(Curve& out, const Json& in, LoadContext& context) {
  if (!in.is_array()) context.Fail("expected a list of curve keys, got " + DescribeJson(in));
  // Keys are gathered here and handed over at the end, so a failure part way leaves the old curve
  // in place.
  std::vector<CurveKey> keys;
  for (size_t i = 0; i < in.size(); ++i) {
    FieldScope scope(context, "[" + std::to_string(i) + "]");
    const Json& key = in[i];
    if (!key.is_object()) context.Fail("expected a key {\"time\", \"value\", ...}");
    // A name the key leaves out keeps CurveKey's own default.
    CurveKey parsed;
    for (auto& [name, value] : key.items()) {
      FieldScope field(context, name);
      float* target = name == "time"         ? &parsed.time
                      : name == "value"      ? &parsed.value
                      : name == "inTangent"  ? &parsed.inTangent
                      : name == "outTangent" ? &parsed.outTangent
                                             : nullptr;
      if (!target) context.Fail("unknown field of a curve key");
      FieldTraits<float>::Load(*target, value, context);
    }
    keys.push_back(parsed);
  }
  out = Curve(std::move(keys));
}

// Writes the four names that Load accepts; a member added to CurveKey has to be added in both.
Json FieldTraits<Curve>::Save(const Curve& value) {
  Json keys = Json::array();
  for (const CurveKey& key : value.keys())
    keys.push_back({{"time", FloatJson(key.time)},
                    {"value", FloatJson(key.value)},
                    {"inTangent", FloatJson(key.inTangent)},
                    {"outTangent", FloatJson(key.outTangent)}});
  return keys;
}

// Takes a plain string such as "@Door:DoorC.Open", or an object with "call" and "arg" for an
// operation that needs an argument. The argument is parsed now, so Invoke later passes on a typed
// value and reads no JSON.
void FieldTraits<OperationRef>::Load(OperationRef& out, const Json& in, LoadContext& context) {
  const Json* call = &in;
  const Json* argument = nullptr;
  if (in.is_object()) {
    for (auto& [key, value] : in.items())
      if (key != "call" && key != "arg") context.Fail("unknown key \"" + key + "\" of a binding");
    if (!in.contains("call")) context.Fail("a binding object needs \"call\"");
    call = &in["call"];
    if (in.contains("arg")) argument = &in["arg"];
  }
  ReferenceParts parts = ParseReference(*call, context);
  // "DoorC.Open" splits at its last dot into "DoorC" and "Open". Position 0 would mean an empty
  // component name.
  size_t dot = parts.component.rfind('.');
  if (dot == std::string::npos || dot == 0)
    context.Fail("expected \"@Path:Component.Operation\", got " + JsonExcerpt(*call));
  std::string componentName = parts.component.substr(0, dot);
  std::string operationName = parts.component.substr(dot + 1);
  SceneObject& object = ResolveObjectOrFail(parts.objectPath, context);
  Component* target = object.GetComponent(componentName);
  if (!target)
    context.Fail("object \"" + parts.objectPath + "\" has no " + componentName +
                 " (a dangling reference)");
  const OperationInfo* operation = target->type().FindOperation(operationName);
  if (!operation) context.Fail(componentName + " has no operation \"" + operationName + "\"");
  // Only the presence of "arg" counts: "arg": null is still an argument, and is refused for an
  // operation that takes none.
  if (operation->takesArgument != (argument != nullptr))
    context.Fail(componentName + "." + operationName +
                 (operation->takesArgument ? " needs an argument (\"arg\")"
                                           : " takes no argument"));
  out.target = target;
  out.operation = operationName;
  // An operation without an argument is registered with an empty parser; the check above keeps
  // that parser from being called.
  out.argument = argument ? operation->parseArgument(*argument, context) : std::any();
}

Json FieldTraits<OperationRef>::Save(const OperationRef& value) {
  if (!value.target) return nullptr;
  return "@" + value.target->object().path() + ":" + value.target->type().name + "." +
         value.operation;
}

// Looks the operation up by name on each call. False means there is no target, no such operation,
// or an argument that does not convert to the parameter's type; true means that the operation was
// called, whatever it returned.
bool OperationRef::Invoke() const {
  Component* component = target.get();
  if (!component) return false;
  const OperationInfo* found = component->type().FindOperation(operation);
  return found && found->call(*component, argument);
}

}  // namespace st
