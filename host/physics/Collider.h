// Collider: the abstract base of every shape that takes part in collisions and triggers.
#pragma once

#include "host/reflect/Fields.h"

namespace st {

class Collider : public Component {
 public:
  // Not creatable from scene files; the name is for messages about Ref<Collider> fields.
  static constexpr std::string_view kTypeName = "Collider";

  template <typename T>
  static void Describe(Fields<T>& f) {
    f.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
  }

  Vec3 center;             // in the object's local space
  bool isTrigger = false;  // reports overlaps instead of blocking
};

}  // namespace st
