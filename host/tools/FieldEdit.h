// FieldEdit: one value of the running scene set from JSON, as the inspector edits it and a
// replay sets it again, named by a path:
//   "Creature:StatusC.maxHealth"   a described field of a component, whole
//   "Creature:StatusC.enabled"     whether the component is enabled
//   "Creature.localPosition"       an object's localPosition, localRotation, localScale, active
//   "gameplay::enemyCount"         class-wide game state
// Values take the forms of scene files; references resolve in the running scene.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Result.h"
#include "host/reflect/TypeInfo.h"

namespace st {

class Component;
class Engine;
class SceneObject;

// Whether the path can name a value (its form, its component type, field or class state).
Result<void> CheckEditPath(std::string_view path);
// Sets it; the error says what is missing or why the value does not fit.
Result<void> SetByPath(Engine& engine, std::string_view path, const Json& value);

// The same on a given object or component, for an inspector that holds them.
Result<void> SetField(Engine& engine, Component& component, std::string_view field, const Json& value);
Result<void> SetProperty(Engine& engine, SceneObject& object, std::string_view property, const Json& value);
Result<void> SetClassState(Engine& engine, std::string_view name, const Json& value);

}  // namespace st
