// The baseline of the hook dispatch benchmark, kept apart from every component class so that
// each call stays a real virtual call.
#include <vector>

#include "host/core/Component.h"

namespace bench {

__attribute__((noinline)) void CallUpdateOnEach(const std::vector<st::Component*>& components) {
  for (st::Component* component : components) component->Update();
}

}  // namespace bench
