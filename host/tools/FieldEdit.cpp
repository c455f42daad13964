/*
 * Sets one value in the running game from a text path and a JSON value. Split sorts a path into
 * one of three forms, "Type::state", "Object:Component.field" or "Object.property", and checks its
 * names against the registries without needing a scene. SetByPath then finds the object and
 * component in the engine and passes the value to the setter for that form. The setters can also
 * be called directly; they turn a LoadError into a returned Error, to which SetByPath adds the
 * path.
 */
#include "host/tools/FieldEdit.h"

#include <algorithm>

#include "host/core/Engine.h"
#include "host/io/LiveSceneContext.h"
#include "host/reflect/ClassState.h"
#include "host/reflect/Fields.h"
#include "host/reflect/TypeRegistry.h"

namespace st {

namespace {

const char* const kObjectProperties[] = {"localPosition", "localRotation", "localScale", "active"};

// A split path. ClassState fills only name, Property fills object and name, and ComponentField
// fills all three strings.
struct EditPath {
  enum class Kind { ClassState, Property, ComponentField } kind = Kind::Property;
  std::string object;  // the object's path
  std::string name;    // the property, the component type or the class state
  std::string field;
};

Error CannotSet(std::string_view path, const std::string& why) {
  return Error{"cannot set \"" + std::string(path) + "\": " + why};
}

// The order of the tests matters: "::" also contains ":", so class-wide states must be recognised
// before the search for a single colon.
Result<EditPath> Split(std::string_view path) {
  EditPath edit;
  if (path.find("::") != std::string_view::npos) {
    edit.kind = EditPath::Kind::ClassState;
    edit.name = path;
    if (!ClassStates().Has(path)) return CannotSet(path, "no class-wide state of that name");
    return edit;
  }
  // "Door:Hinge.angle" splits at the first colon into "Door" and "Hinge.angle", then at the first
  // dot after it into "Hinge" and "angle". Dots in the object's path therefore do no harm here.
  if (size_t colon = path.find(':'); colon != std::string_view::npos) {
    edit.kind = EditPath::Kind::ComponentField;
    edit.object = path.substr(0, colon);
    std::string_view rest = path.substr(colon + 1);
    size_t dot = rest.find('.');
    if (edit.object.empty() || dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size())
      return CannotSet(path, "expected Object:Component.field");
    edit.name = rest.substr(0, dot);
    edit.field = rest.substr(dot + 1);
    const TypeInfo* type = Types().Find(edit.name);
    if (!type) return CannotSet(path, "no component type \"" + edit.name + "\"");
    // "enabled" is let through by name because SetField handles it itself, without looking it up
    // among the type's fields.
    if (edit.field != "enabled" && !type->FindField(edit.field))
      return CannotSet(path, edit.name + " has no field \"" + edit.field + "\"");
    return edit;
  }
  // The last dot separates the property, so an object's path may hold dots: "Lamp.2.active" gives
  // "Lamp.2" and "active".
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot == 0)
    return CannotSet(path, "expected Object.property or Object:Component.field");
  edit.object = path.substr(0, dot);
  edit.name = path.substr(dot + 1);
  if (std::find(std::begin(kObjectProperties), std::end(kObjectProperties), edit.name) ==
      std::end(kObjectProperties))
    return CannotSet(path, "an object's localPosition, localRotation, localScale or active can be set");
  return edit;
}

}  // namespace

// Success means the path is well formed and its registered names exist; whether the object is in
// the scene shows only in SetByPath.
Result<void> CheckEditPath(std::string_view path) {
  auto split = Split(path);
  if (!split) return Error{split.error()};
  return {};
}

Result<void> SetByPath(Engine& engine, std::string_view path, const Json& value) {
  auto split = Split(path);
  if (!split) return Error{split.error()};
  const EditPath& edit = *split;
  Result<void> set;
  // Class-wide state belongs to no object, so this comes before the object lookup. Each later
  // branch can rely on the lookups above it having succeeded.
  if (edit.kind == EditPath::Kind::ClassState) {
    set = SetClassState(engine, edit.name, value);
  } else if (SceneObject* object = engine.FindByPath(edit.object); !object) {
    set = Error{"no object \"" + edit.object + "\""};
  } else if (edit.kind == EditPath::Kind::Property) {
    set = SetProperty(engine, *object, edit.name, value);
  } else if (Component* component = object->GetComponent(edit.name); !component) {
    set = Error{"no " + edit.name + " on \"" + edit.object + "\""};
  } else {
    set = SetField(engine, *component, edit.field, value);
  }
  // The setters' messages name only the part that failed; this puts the full path in front.
  if (!set) return CannotSet(path, set.error());
  return {};
}

Result<void> SetField(Engine& engine, Component& component, std::string_view fieldName,
                      const Json& value) {
  LiveSceneContext context(engine);
  try {
    if (fieldName == "enabled") {
      // Read into a local first, so a value that fails to load leaves the component as it was.
      // SetEnabled then makes the change instead of a plain write to a field.
      bool enabled = false;
      FieldTraits<bool>::Load(enabled, value, context);
      component.SetEnabled(enabled);
      return {};
    }
    const FieldInfo* field = component.type().FindField(fieldName);
    if (!field) return Error{component.type().name + " has no field \"" + std::string(fieldName) + "\""};
    // A list or record may be half read when a value fails: put back what it held.
    Json before = field->save(&component);
    try {
      field->load(&component, value, context);
    } catch (const LoadError&) {
      // Loads the saved JSON back through the same field, then rethrows so that the outer handler
      // reports the original failure.
      field->load(&component, before, context);
      throw;
    }
  } catch (const LoadError& error) {
    return Error{error.what()};
  }
  return {};
}

Result<void> SetProperty(Engine& engine, SceneObject& object, std::string_view property,
                         const Json& value) {
  LiveSceneContext context(engine);
  Transform& transform = object.transform();
  try {
    if (property == "localPosition") {
      FieldTraits<Vec3>::Load(transform.localPosition, value, context);
    } else if (property == "localRotation") {
      FieldTraits<Quat>::Load(transform.localRotation, value, context);
    } else if (property == "localScale") {
      FieldTraits<Vec3>::Load(transform.localScale, value, context);
    } else if (property == "active") {
      // As with a component's "enabled", the value must load before SetActive is called.
      bool active = false;
      FieldTraits<bool>::Load(active, value, context);
      object.SetActive(active);
    } else {
      // Split has already refused other names for SetByPath; this answers direct callers.
      return Error{"no object property \"" + std::string(property) + "\" to set"};
    }
  } catch (const LoadError& error) {
    return Error{error.what()};
  }
  return {};
}

Result<void> SetClassState(Engine& engine, std::string_view name, const Json& value) {
  LiveSceneContext context(engine);
  try {
    // An unknown name comes back as false, while a value that does not load arrives as a
    // LoadError, so the two give different messages.
    if (!ClassStates().Write(name, value, context))
      return Error{"no class-wide state \"" + std::string(name) + "\""};
  } catch (const LoadError& error) {
    return Error{error.what()};
  }
  return {};
}

}  // namespace st
