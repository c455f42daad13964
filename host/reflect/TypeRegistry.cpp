/*
 * Looks types up by name and builds the shared registry on first use.
 */
#include "host/reflect/TypeRegistry.h"

#include "host/reflect/HostTypes.h"

namespace st {

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto found = types_.find(name);
  return found == types_.end() ? nullptr : found->second;
}

TypeRegistry& Types() {
  // Filled as a local first, so the static is complete before a caller sees it.
  static TypeRegistry registry = [] {
    TypeRegistry types;
    RegisterHostTypes(types);
    return types;
  }();
  return registry;
}

}  // namespace st
