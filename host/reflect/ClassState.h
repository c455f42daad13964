// ClassState: the class-wide game state (mission flags, the chosen creature, the ad controller
// instance) made readable and writable by name ("gameplay::enemyCount") for runner probes and
// the inspector, and resettable between runs in one process.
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
    states_[className + "::" + field] = {
        [variable] { return FieldTraits<V>::Save(*variable); },
        [variable](const Json& value, LoadContext& context) {
          FieldTraits<V>::Load(*variable, value, context);
        }};
  }
  void OnReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }

  bool Has(std::string_view name) const { return states_.find(name) != states_.end(); }
  // The value of "Class::field" as JSON; null when there is no such state.
  Json Read(std::string_view name) const;
  // Sets it as a scene file would set a field of that type; raises LoadError for a value that
  // does not fit. False when there is no such state.
  bool Write(std::string_view name, const Json& value, LoadContext& context) const;
  // Every "Class::field", in order.
  std::vector<std::string> Names() const;
  // Puts every class-wide value back to its start-of-process value.
  void ResetAll() const;

 private:
  struct State {
    std::function<Json()> read;
    std::function<void(const Json&, LoadContext&)> write;
  };
  std::map<std::string, State, std::less<>> states_;
  std::vector<std::function<void()>> resets_;
};

ClassStateRegistry& ClassStates();

}  // namespace st
