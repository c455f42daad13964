// TagIndex: the objects of the scene by tag, so that finding by tag looks only at the objects
// that carry it. The engine keeps it: an object is listed from the moment it enters the scene
// until it is destroyed, under the tag it has now; whether it is active is asked when finding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace st {

class SceneObject;

class TagIndex {
 public:
  // The objects listed under `tag`, in no particular order; nullptr when there are none. Valid
  // until the next Add.
  const std::vector<SceneObject*>* Find(std::string_view tag) const;

  // Lists the object under its tag; an object is listed once at most.
  void Add(SceneObject& object);
  void Remove(SceneObject& object);

 private:
  // A scene carries tens of tags at most: comparing their names one by one costs less than
  // hashing the one asked for.
  struct Tagged {
    std::string tag;
    std::vector<SceneObject*> objects;
  };
  std::vector<Tagged>::iterator Listed(std::string_view tag);
  std::vector<Tagged> byTag_;
};

}  // namespace st
