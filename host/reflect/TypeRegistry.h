// TypeRegistry: the component classes that scene files may name, by type name. Filled once at
// start-up (host types, then the game's) and read-only afterwards.
#pragma once

#include <cassert>
#include <map>
#include <string>
#include <string_view>

#include "host/reflect/Fields.h"

namespace st {

class TypeRegistry {
 public:
  template <typename T>
  void Register() {
    const TypeInfo& info = TypeOf<T>();
    [[maybe_unused]] auto [at, added] = types_.emplace(info.name, &info);
    assert((added || at->second == &info) && "two component classes share one type name");
  }
  const TypeInfo* Find(std::string_view name) const;
  const std::map<std::string, const TypeInfo*, std::less<>>& all() const { return types_; }

 private:
  std::map<std::string, const TypeInfo*, std::less<>> types_;
};

// The process's registry, holding the host's component types.
TypeRegistry& Types();

}  // namespace st
