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
  void Cancel(const Component& owner) {
    CancelWhere([&](const Component* other) { return other == &owner; });
  }
  void Cancel(const Component& owner, std::string_view operation);
  // Cancels the calls of every owner the predicate picks.
  template <typename Pick>
  void CancelWhere(const Pick& pick) {
    for (Call& call : calls_)
      if (pick(call.owner)) call.cancelled = true;
  }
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
