// ReferencedPart: the component of a given class on the object that a field names (a database,
// the player met in a talk area), with one line in the log, the first time it is missing, that
// says which field to set.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Engine.h"

template <typename C>
C* ReferencedPart(const st::Component& owner, const st::Ref<st::SceneObject>& holder,
                  std::string_view field, bool& missingLogged) {
  C* part = holder ? holder->GetComponent<C>() : nullptr;
  if (!part && !missingLogged) {
    missingLogged = true;
    owner.engine().log().Write(std::string(owner.type().name) + " on " + owner.object().path() +
                               ": " + std::string(field) + " should name an object with a " +
                               std::string(C::kTypeName) + " (it names " +
                               (holder ? holder->path() : std::string("nothing")) + ")");
  }
  return part;
}
