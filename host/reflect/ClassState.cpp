/*
 * Finds class-wide state by its full name and runs the closures that Field built around the
 * variable's address, so a read gives the variable's value at that moment.
 */
#include "host/reflect/ClassState.h"

namespace st {

Json ClassStateRegistry::Read(std::string_view name) const {
  auto found = states_.find(name);
  return found == states_.end() ? Json(nullptr) : found->second.read();
}

bool ClassStateRegistry::Write(std::string_view name, const Json& value, LoadContext& context) const {
  auto found = states_.find(name);
  if (found == states_.end()) return false;
  found->second.write(value, context);
  return true;
}

std::vector<std::string> ClassStateRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, state] : states_) names.push_back(name);
  return names;
}

void ClassStateRegistry::ResetAll() const {
  for (const auto& reset : resets_) reset();
}

// Built on the first call, so a static initializer in another source file can already register
// state with it.
ClassStateRegistry& ClassStates() {
  static ClassStateRegistry registry;
  return registry;
}

}  // namespace st
