// ClassState: the class-wide game state (mission flags, the chosen creature, the ad controller
// instance) made readable by name ("gameplay::enemyCount") for runner probes, and resettable
// between runs in one process.
//
//   ClassStates().Field("gameplay", "enemyCount", &gameplay::enemyCount);
//   ClassStates().OnReset([] { gameplay::enemyCount = 0; });
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/reflect/Fields.h"

namespace st {

class ClassStateRegistry {
 public:
  template <typename V>
  void Field(const std::string& className, const std::string& field, V* variable) {
    readers_[className + "::" + field] = [variable] { return FieldTraits<V>::Save(*variable); };
  }
  void OnReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }

  bool Has(std::string_view name) const { return readers_.find(name) != readers_.end(); }
  // The value of "Class::field" as JSON; null when there is no such state.
  Json Read(std::string_view name) const;
  // Puts every class-wide value back to its start-of-process value.
  void ResetAll() const;

 private:
  std::map<std::string, std::function<Json()>, std::less<>> readers_;
  std::vector<std::function<void()>> resets_;
};

ClassStateRegistry& ClassStates();

}  // namespace st
