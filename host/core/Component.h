// Component: the base of everything that lives on a scene object. A component overrides the
// hooks it needs; the engine calls them in the frame order (see Engine.h). Each concrete class
// names itself with ST_COMPONENT and describes its fields with a static Describe(Fields<T>&).
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string_view>

#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/reflect/TypeInfo.h"

namespace st {

class Engine;
class Collider;
struct ControllerHit;

template <typename T>
const TypeInfo& TypeOf();

// Put in the public part of every concrete component class.
#define ST_COMPONENT(Class)                                   \
  static constexpr std::string_view kTypeName = #Class;       \
  const ::st::TypeInfo& type() const override { return ::st::TypeOf<Class>(); }

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const TypeInfo& type() const = 0;

  // ---- hooks ----
  virtual void Awake() {}      // once on creation, before any other hook
  virtual void OnEnable() {}   // when enabled, also when its object becomes active
  virtual void OnDisable() {}  // when disabled, also when its object becomes inactive or dies
  virtual void Start() {}      // once when first active, before the first per-frame hook
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnGUI() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnControllerColliderHit(const ControllerHit& /*hit*/) {}
  virtual void OnAnimatorMove() {}

  // ---- scene access ----
  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  template <typename T>
  T* GetComponent() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // ---- routines and delayed calls (end with the object) ----
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Calls the named operation of this component after `delay` seconds of game time, then every
  // `repeatRate` seconds when that is above 0.
  void Invoke(std::string_view operation, float delay, float repeatRate = 0);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

 private:
  friend class SceneObject;
  friend class Engine;

  SceneObject* object_ = nullptr;
  std::shared_ptr<Anchor> anchor_;
  bool enabled_ = true;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  uint64_t createdFrame_ = 0;
  int32_t hookSlots_[kListedHookCount] = {-1, -1, -1, -1};
};

}  // namespace st
