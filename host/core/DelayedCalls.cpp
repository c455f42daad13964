/*
 * Keeps a list of calls due at points of game time. Cancelling only marks an entry, and CallDue
 * erases the marked ones after its loop, so an operation can add or cancel calls while it runs
 * without shifting the entries being walked.
 */
#include "host/core/DelayedCalls.h"

#include <algorithm>

#include "host/core/Component.h"
#include "host/core/Log.h"

namespace st {

void DelayedCalls::Add(Component& owner, std::string_view operation, float delay,
                       float repeatRate) {
  const OperationInfo* found = owner.type().FindOperation(operation);
  if (!found || found->takesArgument) {
    log_.Write("Invoke: " + owner.type().name + " has no operation \"" + std::string(operation) +
               "\" without an argument");
    return;
  }
  calls_.push_back({&owner, found, time_.time + std::max(delay, 0.0f), repeatRate, false});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view operation) {
  for (Call& call : calls_)
    if (call.owner == &owner && call.operation->name == operation) call.cancelled = true;
}

// False for a one-time call while its own operation runs, as it is marked before the call.
bool DelayedCalls::Has(const Component& owner, std::string_view operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return !call.cancelled && call.owner == &owner && call.operation->name == operation;
  });
}

void DelayedCalls::CallDue() {
  constexpr double kSlack = 1e-6;
  // Calls added by a called operation wait for a later frame.
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    if (calls_[i].cancelled || time_.time + kSlack < calls_[i].due) continue;
    // A copy, since the operation may add calls and so move the list's storage.
    Call call = calls_[i];
    // Rescheduled before the call, so an operation can cancel its own repeat. The next time counts
    // from the due time, not from now: due at 1.0, rate 0.5, run at 1.1, it is next due at 1.5.
    if (call.repeatRate > 0)
      calls_[i].due += call.repeatRate;
    else
      calls_[i].cancelled = true;
    call.operation->call(*call.owner, {});
  }
  std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
}

}  // namespace st
