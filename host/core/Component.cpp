/*
 * Hands a component's requests to its object and to the engine's routines and delayed calls,
 * naming itself as their owner. object_ starts out null, so apart from construction and
 * destruction these methods need a component already attached to an object.
 */
#include "host/core/Component.h"

#include "host/core/Engine.h"

namespace st {

Component::Component() : anchor_(std::make_shared<Anchor>()) {
  anchor_->target = static_cast<Component*>(this);
}

// The anchor is shared and can outlive the component; its holders then find null, not a dangling
// pointer.
Component::~Component() { anchor_->target = nullptr; }

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed here, so the engine sees the new state. A template only stores it.
  if (!object_->isTemplate()) engine().ActiveChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
  return engine().routines().Start(*this, std::move(routine));
}

// Goes by the id alone; the owner is not passed on.
void Component::StopRoutine(RoutineId id) { engine().routines().Stop(id); }

void Component::StopAllRoutines() { engine().routines().StopAll(*this); }

void Component::Invoke(std::string_view operation, float delay, float repeatRate) {
  engine().delayedCalls().Add(*this, operation, delay, repeatRate);
}

void Component::CancelInvoke() { engine().delayedCalls().Cancel(*this); }

void Component::CancelInvoke(std::string_view operation) {
  engine().delayedCalls().Cancel(*this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
  return engine().delayedCalls().Has(*this, operation);
}

}  // namespace st
