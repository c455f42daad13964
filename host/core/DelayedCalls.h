// DelayedCalls: named operations of components invoked after a delay of game time, once or
// repeating. Owned by the engine; ends with the owner's object.
#pragma once

#include <string_view>
#include <vector>

#include "host/core/Time.h"

namespace st {

class Component;
class Log;
struct OperationInfo;

class DelayedCalls {
 public:
  DelayedCalls(const Time& time, Log& log) : time_(time), log_(log) {}

  void Add(Component& owner, std::string_view operation, float delay, float repeatRate);
  void Cancel(const Component& owner);
  void Cancel(const Component& owner, std::string_view operation);
  bool Has(const Component& owner, std::string_view operation) const;
  void CallDue();  // step 4 of the frame, after routines
  size_t count() const { return calls_.size(); }

 private:
  struct Call {
    Component* owner;
    const OperationInfo* operation;
    double due;
    float repeatRate;
    bool cancelled;
  };
  const Time& time_;
  Log& log_;
  std::vector<Call> calls_;
};

}  // namespace st
