// SceneObject and Transform: a named, tagged object of a scene with its place in the hierarchy
// and its ordered components. A parent owns its children; the scene owns the roots.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace st {

class Engine;
class SceneObject;

enum class Space { Self, World };

// Position, rotation and scale relative to the parent; world values are derived on demand.
class Transform {
 public:
  explicit Transform(SceneObject& object) : object_(&object) {}

  SceneObject& object() const { return *object_; }
  Transform* parent() const;
  // Moves this object under `parent` (nullptr: to the root). With worldPositionStays the world
  // position, rotation and scale are kept; otherwise the local ones are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const;
  Transform& GetChild(int index) const;
  // A descendant by a path of names ("Arm/Hand"); nullptr when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale = Vec3::One();

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 localEulerAngles() const { return EulerAngles(localRotation); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  void SetForward(Vec3 direction) { SetRotation(Quat::LookRotation(direction)); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(rotation()) * world; }
  Vec3 TransformVector(Vec3 local) const;
  Vec3 InverseTransformVector(Vec3 world) const;

  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
  void LookAt(const Transform& target, Vec3 worldUp = Vec3::Up()) {
    LookAt(target.position(), worldUp);
  }
  // Rotates by Euler angles about this object's own axes (Self) or the world's.
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void Translate(Vec3 offset, Space space = Space::Self);

 private:
  SceneObject* object_;
};

class SceneObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::string name;

  Engine& engine() const { return *engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // The path of names from the scene root: "Canvas/Panel/Button".
  std::string path() const;
  // The object's text form: its name and the host's type label, "Grumblor (SceneObject)".
  std::string ToString() const { return name + " (SceneObject)"; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  const std::string& tag() const { return tag_; }
  // The engine's index of tags follows at once, so finding by tag sees the new one.
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view other) const { return tag_ == other; }

  // True once destruction was asked for; the object goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }
  // A template object: it is cloned into scenes but runs no hooks itself.
  bool isTemplate() const { return !live_; }

  // ---- components ----
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  Component* GetComponent(std::string_view typeName) const;

  template <typename T>
  T& AddComponent();
  Component& AddComponent(std::unique_ptr<Component> component);

  // Calls the named operation on every component of this object that has it. Returns whether
  // any did; with requireReceiver a missing receiver is logged as an error.
  bool SendMessage(std::string_view operation, const std::any& argument = {},
                   bool requireReceiver = false);

  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class TemplateLibrary;
  friend class TagIndex;
  static constexpr size_t kUnlisted = SIZE_MAX;

  void ForEachInHierarchy(auto&& visit, bool includeInactive);
  void UpdateActiveInHierarchy();

  Engine* engine_;
  std::string tag_ = "Untagged";
  size_t tagSlot_ = kUnlisted;  // in the engine's tag index, while it is in the scene
  uint64_t sceneOrder_ = 0;     // increases in scene order (see Engine::NumberInSceneOrder)
  std::shared_ptr<Anchor> anchor_;
  Transform transform_{*this};
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;  // set when it joins a scene; templates and staged objects stay false
  bool destroyPending_ = false;
  bool keepOnLoad_ = false;
};

// ---- inline ----

inline Transform* Transform::parent() const {
  return object_->parent_ ? &object_->parent_->transform_ : nullptr;
}

// ---- templates ----

namespace detail {
// A final component class that names itself is told by comparing type descriptions, which
// costs far less than a dynamic_cast; any other class may have subclasses and is cast.
template <typename T>
constexpr bool kToldByType =
    std::is_final_v<T> && std::is_same_v<decltype(&T::type), const TypeInfo& (T::*)() const>;

template <typename T>
T* As(Component* component) {
  if constexpr (kToldByType<T>)
    return &component->type() == &TypeOf<T>() ? static_cast<T*>(component) : nullptr;
  else
    return dynamic_cast<T*>(component);
}
}  // namespace detail

template <typename T>
T* SceneObject::GetComponent() const {
  if constexpr (detail::kToldByType<T>) {
    const TypeInfo& wanted = TypeOf<T>();  // once, not once a component
    for (const auto& component : components_)
      if (&component->type() == &wanted) return static_cast<T*>(component.get());
  } else {
    for (const auto& component : components_)
      if (T* match = detail::As<T>(component.get())) return match;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_)
    if (T* match = detail::As<T>(component.get())) found.push_back(match);
  return found;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_)
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_ && live_) return found;
  for (T* own : GetComponents<T>()) found.push_back(own);
  for (const auto& child : children_)
    for (T* below : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(below);
  return found;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* at = this; at; at = at->parent_)
    if (T* found = at->GetComponent<T>()) return found;
  return nullptr;
}

template <typename T>
T& SceneObject::AddComponent() {
  return static_cast<T&>(AddComponent(std::make_unique<T>()));
}

template <typename T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

namespace detail {
template <typename T>
T* FromAnchorTarget(void* target) {
  if (!target) return nullptr;
  if constexpr (std::is_same_v<T, SceneObject>) {
    return static_cast<SceneObject*>(target);
  } else if constexpr (std::is_same_v<T, Transform>) {
    return &static_cast<SceneObject*>(target)->transform();
  } else {
    static_assert(std::is_base_of_v<Component, T>, "Ref<T> holds objects, transforms or components");
    return static_cast<T*>(static_cast<Component*>(target));
  }
}
}  // namespace detail

template <typename T>
Ref<T>::Ref(T* target) {
  if (!target) return;
  if constexpr (std::is_same_v<T, Transform>)
    anchor_ = target->object().anchor();
  else
    anchor_ = target->anchor();
}

}  // namespace st
