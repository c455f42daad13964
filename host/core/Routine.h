// Timed routines: C++20 coroutines owned by a component and resumed by the engine.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await Seconds{0.5f}; }
//   }
//   StartRoutine(Blink());
//
// A routine runs its first steps at once when started. `Seconds` waits on scaled game time (it
// holds while the time scale is 0), `RealSeconds` on unscaled time, `NextFrame` one frame and
// `NextPhysicsStep` until after the next fixed step. Destroying the owner's object ends them.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace st {

class Component;
class RoutineScheduler;

enum class RoutineWait : uint8_t { None, ScaledTime, UnscaledTime, Frame, PhysicsStep };

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait = RoutineWait::None;
    double until = 0;          // seconds on the clock the wait uses
    uint64_t suspendedFrame = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
// Records the wait in the promise; the scheduler reads it to decide when to resume.
void SuspendRoutine(Routine::Handle handle, RoutineWait wait, double seconds);
}

template <RoutineWait kWait>
struct TimedWait {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const { detail::SuspendRoutine(handle, kWait, seconds); }
  void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time (at least one frame).
struct Seconds : TimedWait<RoutineWait::ScaledTime> {};
// Waits this many seconds of unscaled time (at least one frame); runs on while the game is frozen.
struct RealSeconds : TimedWait<RoutineWait::UnscaledTime> {};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const {
    detail::SuspendRoutine(handle, RoutineWait::Frame, 0);
  }
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const {
    detail::SuspendRoutine(handle, RoutineWait::PhysicsStep, 0);
  }
  void await_resume() const noexcept {}
};

// Identifies a started routine, to stop it early.
struct RoutineId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace st
