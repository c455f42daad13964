// The attack controller as the player's other components see it: found on the creature by its
// class name and read through its described fields, so they work on creatures that carry one
// and on those (and tests) that do not.
#pragma once

#include <optional>

#include "host/core/Engine.h"
#include "host/io/LiveSceneContext.h"

namespace attacktrigger {

inline st::Component* Find(const st::SceneObject& creature) {
  return creature.GetComponent("AttackTriggerC");
}

// Its `mainModel`, or nullptr when it has none (or no such field).
inline st::SceneObject* Model(st::Engine& engine, const st::Component& trigger) {
  const st::FieldInfo* field = trigger.type().FindField("mainModel");
  if (!field) return nullptr;
  st::Json path = field->save(&trigger);  // the object's path, or null
  return path.is_string() ? engine.FindByPath(path.get<std::string>()) : nullptr;
}

// A flag of it; empty when there is no trigger or no such flag.
inline std::optional<bool> Flag(const st::Component* trigger, const char* name) {
  const st::FieldInfo* field = trigger ? trigger->type().FindField(name) : nullptr;
  if (!field) return std::nullopt;
  st::Json value = field->save(trigger);
  return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

inline void SetFlag(st::Engine& engine, st::Component& trigger, const char* name, bool value) {
  if (const st::FieldInfo* field = trigger.type().FindField(name)) {
    st::LiveSceneContext context(engine);
    field->load(&trigger, st::Json(value), context);
  }
}

}  // namespace attacktrigger
