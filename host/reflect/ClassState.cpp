#include "host/reflect/ClassState.h"

namespace st {

Json ClassStateRegistry::Read(std::string_view name) const {
  auto found = readers_.find(name);
  return found == readers_.end() ? Json(nullptr) : found->second();
}

void ClassStateRegistry::ResetAll() const {
  for (const auto& reset : resets_) reset();
}

ClassStateRegistry& ClassStates() {
  static ClassStateRegistry registry;
  return registry;
}

}  // namespace st
