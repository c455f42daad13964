// TypeInfo: what one component or record class tells the engine about itself: its name, how to
// make one, its described fields and named operations, and which frame hooks it overrides.
// Built once per class from its Describe(Fields<T>&) (see Fields.h).
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace st {

class Component;
class LoadContext;
class CloneMap;

using Json = nlohmann::json;

// Frame hooks that go through the engine's per-hook lists; only classes that override one are
// put on its list.
enum HookBit : unsigned {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookGui = 1u << 3,
};
inline constexpr int kListedHookCount = 4;

// What a field holds, so the inspector shows it with the right editor.
enum class FieldKind { Other, Flag, Number, Text, Vector, Rotation, Colour, Rect, Enum, List, Record, Reference };

struct FieldInfo {
  std::string name;
  // Reads the field from scene data; reports bad values through the context.
  std::function<void(void* owner, const Json& value, LoadContext& context)> load;
  // The field as JSON, for probes and the inspector.
  std::function<Json(const void* owner)> save;
  // Copies the field from a clone's original, remapping references into the cloned hierarchy.
  std::function<void(void* clone, const void* original, const CloneMap& map)> copy;
  FieldKind kind = FieldKind::Other;
};

struct OperationInfo {
  std::string name;
  bool takesArgument = false;
  // Calls the operation; `argument` is empty for operations without one. Returns false when the
  // argument does not convert to the operation's parameter type.
  std::function<bool(Component& target, const std::any& argument)> call;
  // Reads an argument for it from scene data or runner input; raises LoadError when it does not
  // fit. Empty for operations without an argument.
  std::function<std::any(const Json& argument, LoadContext& context)> parseArgument;
};

class TypeInfo {
 public:
  std::string name;
  unsigned hooks = 0;
  std::function<std::unique_ptr<Component>()> create;  // empty for records
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // For component classes: is a given component of this class (or a class derived from it)?
  std::function<bool(const Component&)> matches;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
};

}  // namespace st
