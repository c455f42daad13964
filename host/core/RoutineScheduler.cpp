#include "host/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

namespace st {

namespace detail {
void SuspendRoutine(Routine::Handle handle, RoutineWait wait, double seconds) {
  Routine::promise_type& promise = handle.promise();
  assert(promise.scheduler && "A routine waits only when started with StartRoutine");
  const Time& time = promise.scheduler->time();
  promise.wait = wait;
  promise.suspendedFrame = time.frameCount;
  promise.until = (wait == RoutineWait::UnscaledTime ? time.unscaledTime : time.time) + seconds;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
  for (Entry& entry : entries_)
    if (entry.handle) entry.handle.destroy();
}

RoutineId RoutineScheduler::Start(const Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  handle.promise().scheduler = this;
  uint32_t id = nextId_++;
  entries_.push_back({handle, &owner, id, false, false});
  Resume(entries_.size() - 1);
  return RoutineId{id};
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& entry : entries_) {
    if (entry.id != id.value || !entry.handle) continue;
    entry.stopped = true;
    if (!entry.running) Finish(entry);
  }
}

bool RoutineScheduler::IsDue(const Routine::promise_type& promise) const {
  // Every wait lasts at least until the next frame.
  if (promise.suspendedFrame >= time_.frameCount) return false;
  constexpr double kSlack = 1e-6;  // frame times summed in floating point fall a hair short
  switch (promise.wait) {
    case RoutineWait::ScaledTime: return time_.time + kSlack >= promise.until;
    case RoutineWait::UnscaledTime: return time_.unscaledTime + kSlack >= promise.until;
    case RoutineWait::Frame: return true;
    case RoutineWait::None:
    case RoutineWait::PhysicsStep: return false;
  }
  return false;
}

void RoutineScheduler::ResumeDue() {
  // Routines started while resuming have already run their first steps; they wait for the next
  // frame, so only the ones present now are looked at.
  for (size_t i = 0, n = entries_.size(); i < n; ++i)
    if (entries_[i].handle && !entries_[i].stopped && IsDue(entries_[i].handle.promise()))
      Resume(i);
  Compact();
}

void RoutineScheduler::ResumePhysicsWaiters() {
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& entry = entries_[i];
    if (entry.handle && !entry.stopped && entry.handle.promise().wait == RoutineWait::PhysicsStep)
      Resume(i);
  }
  Compact();
}

void RoutineScheduler::Resume(size_t index) {
  entries_[index].running = true;
  Routine::Handle handle = entries_[index].handle;
  handle.promise().wait = RoutineWait::None;
  handle.resume();
  // The routine may have started others, so the vector may have moved.
  Entry& entry = entries_[index];
  entry.running = false;
  if (handle.done() || entry.stopped) Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
  entry.handle.destroy();
  entry.handle = {};
  needsCompact_ = true;
}

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  std::erase_if(entries_, [](const Entry& entry) { return !entry.handle; });
  needsCompact_ = false;
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle; }));
}

}  // namespace st
