#include "host/core/TagIndex.h"

#include <cassert>

#include "host/core/SceneObject.h"

namespace st {

const std::vector<SceneObject*>* TagIndex::Find(std::string_view tag) const {
  auto found = byTag_.find(tag);
  return found == byTag_.end() || found->second.empty() ? nullptr : &found->second;
}

void TagIndex::Add(SceneObject& object) {
  assert(object.tagSlot_ == SceneObject::kUnlisted && "an object listed twice by tag");
  auto found = byTag_.find(object.tag());
  if (found == byTag_.end()) found = byTag_.emplace(object.tag(), std::vector<SceneObject*>{}).first;
  object.tagSlot_ = found->second.size();
  found->second.push_back(&object);
}

void TagIndex::Remove(SceneObject& object) {
  assert(object.tagSlot_ != SceneObject::kUnlisted && "removing an object not listed by tag");
  std::vector<SceneObject*>& listed = byTag_.find(object.tag())->second;
  // The last one takes its place: listing order does not matter.
  SceneObject* last = listed.back();
  listed[object.tagSlot_] = last;
  last->tagSlot_ = object.tagSlot_;
  listed.pop_back();
  object.tagSlot_ = SceneObject::kUnlisted;
}

}  // namespace st
