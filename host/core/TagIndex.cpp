/*
 * Keeps one list of objects per tag and stores in each object its slot in that list, so removal
 * needs no search through the objects. The slot and the list must change together.
 */
#include "host/core/TagIndex.h"

#include <algorithm>
#include <cassert>

#include "host/core/SceneObject.h"

namespace st {

// A tag whose last object has left keeps its empty entry for reuse; callers get nullptr for it, as
// for an unknown tag.
const std::vector<SceneObject*>* TagIndex::Find(std::string_view tag) const {
  for (const Tagged& tagged : byTag_)
    if (tagged.tag == tag) return tagged.objects.empty() ? nullptr : &tagged.objects;
  return nullptr;
}

std::vector<TagIndex::Tagged>::iterator TagIndex::Listed(std::string_view tag) {
  return std::find_if(byTag_.begin(), byTag_.end(),
                      [&](const Tagged& tagged) { return tagged.tag == tag; });
}

void TagIndex::Add(SceneObject& object) {
  assert(object.tagSlot_ == SceneObject::kUnlisted && "an object listed twice by tag");
  auto found = Listed(object.tag());
  if (found == byTag_.end()) found = byTag_.insert(byTag_.end(), {std::string(object.tag()), {}});
  object.tagSlot_ = found->objects.size();
  found->objects.push_back(&object);
}

// The object must still carry the tag it was listed under, since that tag selects the list.
void TagIndex::Remove(SceneObject& object) {
  assert(object.tagSlot_ != SceneObject::kUnlisted && "removing an object not listed by tag");
  std::vector<SceneObject*>& listed = Listed(object.tag())->objects;
  // The last one takes its place: listing order does not matter.
  SceneObject* last = listed.back();
  listed[object.tagSlot_] = last;
  last->tagSlot_ = object.tagSlot_;
  listed.pop_back();
  // Set last, because the object may itself be the last one and have just had its slot rewritten.
  object.tagSlot_ = SceneObject::kUnlisted;
}

}  // namespace st
