// Probe: one value the runner prints, named by a path:
//   Object/Child:Component.field.sub[2]   a described field, or part of it
//   Object.position                       an object property (position, localPosition,
//                                         rotation, localRotation, scale, active,
//                                         activeInHierarchy, name, tag)
//   #Tag.position, #Tag:Component.field   the first active object with that tag
//   count(#Tag)                           how many active objects carry the tag
//   Class::field                          class-wide game state
//   gui                                   what the last GUI drawing pass drew: a list of
//                                         {kind, rect, text}, then the inspector's elements
//                                         with "layer": "inspector" and their "role"
//   ads                                   the ad sandbox's record: every request, load, show,
//                                         close and reward, oldest first
//   sounds                                every sound and music loop started, oldest first:
//                                         {clip, volume, time[, music]}
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Result.h"
#include "host/reflect/TypeInfo.h"

namespace st {

class Inspector;

class Probe {
 public:
  // Checks the path's form and that its component type, field or class state exist.
  static Result<Probe> Parse(const std::string& path);

  const std::string& path() const { return path_; }
  // The value now; null when the object or component is not there. The gui probe lists the
  // inspector's elements after the game's, when there is one.
  Json Read(Engine& engine, const Inspector* inspector = nullptr) const;

 private:
  enum class Kind { Count, ClassState, Property, ComponentField, Gui, Ads, Sounds };
  using Step = std::variant<std::string, size_t>;  // key of an object, index of a list

  SceneObject* FindObject(Engine& engine) const;

  std::string path_;
  Kind kind_ = Kind::Property;
  std::string object_;  // a path, or "#Tag"
  std::string name_;    // the property, the component type, the tag to count or the class state
  std::string field_;
  std::vector<Step> steps_;
};

}  // namespace st
