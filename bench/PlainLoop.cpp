// The baselines of the hook dispatch benchmark. The virtual loop is kept apart from every
// component class so that each call stays a real virtual call; the direct loop names the class,
// so its calls are plain (and inlined) calls on the same objects.
#include <vector>

#include "bench/BenchSupport.h"
#include "host/core/Component.h"

namespace bench {

__attribute__((noinline)) void CallUpdateOnEach(const std::vector<st::Component*>& components) {
  for (st::Component* component : components) component->Update();
}

__attribute__((noinline)) void CallTickDirectly(const std::vector<BenchTickC*>& components) {
  for (BenchTickC* component : components) component->BenchTickC::Update();
}

}  // namespace bench
