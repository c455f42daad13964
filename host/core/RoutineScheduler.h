// RoutineScheduler: keeps the suspended routines of every component and resumes each when its
// wait has ended. Owned by the engine.
#pragma once

#include <vector>

#include "host/core/Routine.h"
#include "host/core/Time.h"

namespace st {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine's first steps at once; keeps it if it then waits.
  RoutineId Start(const Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner) {
    StopWhere([&](const Component* other) { return other == &owner; });
  }
  // Stops the routines of every owner the predicate picks.
  template <typename Pick>
  void StopWhere(const Pick& pick) {
    for (Entry& entry : entries_) {
      if (!entry.handle || !pick(entry.owner)) continue;
      entry.stopped = true;
      if (!entry.running) Finish(entry);
    }
  }

  void ResumeDue();            // step 4 of the frame
  void ResumePhysicsWaiters(); // after each physics step
  size_t count() const;        // routines waiting
  const Time& time() const { return time_; }

 private:
  struct Entry {
    Routine::Handle handle;
    const Component* owner;
    uint32_t id;
    bool running;
    bool stopped;
  };
  bool IsDue(const Routine::promise_type& promise) const;
  void Resume(size_t index);
  void Finish(Entry& entry);
  void Compact();

  const Time& time_;
  std::vector<Entry> entries_;
  uint32_t nextId_ = 1;
  bool needsCompact_ = false;
};

}  // namespace st
