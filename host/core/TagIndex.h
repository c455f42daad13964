// TagIndex: the objects of the scene by tag, so that finding by tag looks only at the objects
// that carry it. The engine keeps it: an object is listed from the moment it enters the scene
// until it is destroyed, under the tag it has now; whether it is active is asked when finding.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace st {

class SceneObject;

class TagIndex {
 public:
  // The objects listed under `tag`, in no particular order; nullptr when there are none.
  const std::vector<SceneObject*>* Find(std::string_view tag) const;

  // Lists the object under its tag; an object is listed once at most.
  void Add(SceneObject& object);
  void Remove(SceneObject& object);

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> byTag_;
};

}  // namespace st
