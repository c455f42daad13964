/*
 * Moves objects about the scene tree, converts between local and world space, and passes activity
 * and messages on to components. Only local position, rotation and scale are stored; each world
 * value is worked out by walking up the parents, so a change to a parent shows in its descendants
 * at once. Ownership follows the tree: a parent holds its children, and roots are handed to and
 * from the engine. The engine hears of activity changes and added components only while an object
 * is live.
 */
#include "host/core/SceneObject.h"

#include <cassert>

#include "host/core/Engine.h"

namespace st {

// ---- Transform ----

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  SceneObject& self = *object_;
  SceneObject* newParent = parent ? &parent->object() : nullptr;
  if (newParent == self.parent_) return;
  assert((!newParent || !parent->IsChildOf(*this)) && "SetParent would make a cycle");
  // World values are derived through the parent chain, so they must be read before parent_
  // changes.
  Vec3 worldPosition = position();
  Quat worldRotation = rotation();
  Vec3 worldScale = lossyScale();

  std::unique_ptr<SceneObject> owned;
  if (self.parent_) {
    auto& siblings = self.parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (it->get() == &self) {
        // The pointer is moved out before the erase; erasing it while it still owned this object
        // would destroy the object in the middle of the move.
        owned = std::move(*it);
        siblings.erase(it);
        break;
      }
  } else {
    owned = self.engine().DetachRoot(self);
  }
  self.parent_ = newParent;
  self.engine().SceneOrderChanged();
  if (newParent)
    newParent->children_.push_back(std::move(owned));
  else
    self.engine().AdoptRoot(std::move(owned));

  // The setters now work against the new parent. Scale is divided per axis: a world scale of 6
  // under a parent scale of 2 gives a local scale of 3. Where the parent scale is 0 no quotient
  // exists, and the world value becomes the local one.
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                  divide(worldScale.z, parentScale.z)};
  }
  // The new parent may differ in activity from the old one, so the inherited state is worked out
  // again.
  self.UpdateActiveInHierarchy();
}

Transform& Transform::root() {
  Transform* at = this;
  while (Transform* up = at->parent()) at = up;
  return *at;
}

int Transform::childCount() const { return static_cast<int>(object_->children_.size()); }

Transform& Transform::GetChild(int index) const {
  assert(index >= 0 && index < childCount() && "GetChild: index out of range");
  return object_->children_[static_cast<size_t>(index)]->transform_;
}

// Takes one name at a time: "Arm/Hand" looks for "Arm" among the children, then for "Hand" among
// the children of that one. The first sibling with a matching name is followed without going back,
// so a second "Arm" is not searched. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const SceneObject* at = object_;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : at->children_)
      if (child->name == name) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(&at->transform_);
}

// The walk starts at this transform, so it counts as its own child; the cycle check in SetParent
// relies on that to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* at = this; at; at = at->parent())
    if (at == &ancestor) return true;
  return false;
}

Vec3 Transform::position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* up = parent();
  localPosition = up ? up->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* up = parent();
  return up ? up->rotation() * localRotation : localRotation;
}

// Solves parent * local = world for the local rotation, the reverse of rotation(). Normalizing
// keeps rounding errors from building up over repeated turns.
void Transform::SetRotation(Quat world) {
  const Transform* up = parent();
  localRotation = up ? Normalized(Inverse(up->rotation()) * world) : Normalized(world);
}

// Combines the scales up the chain and ignores the rotations between them, so it is only
// approximate below a rotated parent with uneven scale.
Vec3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? Scale(up->lossyScale(), localScale) : localScale;
}

// Applies scale, then rotation, then position, and hands the result to the parent. With scale 2,
// no rotation and position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0) in the parent's space.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 inParent = localPosition + localRotation * Scale(localScale, local);
  const Transform* up = parent();
  return up ? up->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root downwards, so the parents' part comes off first and the
// steps here run in reverse order. An axis with scale 0 yields 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* up = parent();
  Vec3 inParent = up ? up->InverseTransformPoint(world) : world;
  Vec3 unrotated = Inverse(localRotation) * (inParent - localPosition);
  auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {divide(unrotated.x, localScale.x), divide(unrotated.y, localScale.y),
          divide(unrotated.z, localScale.z)};
}

// Subtracting the transformed origin cancels all positions and leaves rotation and scale;
// TransformDirection applies rotation alone.
Vec3 Transform::TransformVector(Vec3 local) const {
  return TransformPoint(local) - TransformPoint(Vec3::Zero());
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
  return InverseTransformPoint(world) - InverseTransformPoint(Vec3::Zero());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  Vec3 direction = worldTarget - position();
  // A target at nearly the same place gives no usable direction, so the rotation stays as it is.
  if (SqrLength(direction) < kMinVectorLength * kMinVectorLength) return;
  SetRotation(Quat::LookRotation(direction, worldUp));
}

// Multiplying the turn on the right applies it about the object's own axes; on the left of the
// world rotation it applies about the world's axes.
void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  Quat turn = Quat::Euler(eulerDegrees);
  if (space == Space::Self)
    localRotation = Normalized(localRotation * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  Quat turn = Quat::AngleAxis(degrees, axis);
  if (space == Space::Self)
    localRotation = Normalized(localRotation * turn);
  else
    SetRotation(turn * rotation());
}

// Swings the offset from the point and turns the object by the same amount. Half a turn about the
// vertical axis through (1, 0, 0) takes an object at (3, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat turn = Quat::AngleAxis(degrees, axis);
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

// A Self offset is rotated but not scaled, so its length is in world units even under a scaled
// parent.
void Transform::Translate(Vec3 offset, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

// ---- SceneObject ----

SceneObject::SceneObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), anchor_(std::make_shared<Anchor>()) {
  anchor_->target = this;
}

SceneObject::~SceneObject() {
  // Cleared first, so that anything reaching this object through its anchor while children and
  // components are torn down finds null.
  anchor_->target = nullptr;
  // Children and components go before this object's own fields.
  children_.clear();
  components_.clear();
  if (tagSlot_ != kUnlisted) engine_->tagIndex().Remove(*this);
}

void SceneObject::SetTag(std::string_view tag) {
  if (tag_ == tag) return;
  bool listed = tagSlot_ != kUnlisted;
  // The index finds the object's list by its current tag, so removal must come before tag_ changes
  // and adding after it.
  if (listed) engine_->tagIndex().Remove(*this);
  tag_ = tag;
  if (listed) engine_->tagIndex().Add(*this);
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name : name;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
}

// An object is active only if it and its parent chain are. Descendants depend on the outside only
// through this value, so when it is unchanged the walk can stop here.
void SceneObject::UpdateActiveInHierarchy() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (live_)
    for (size_t i = 0; i < components_.size(); ++i) engine_->ActiveChanged(*components_[i]);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy();
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
  for (const auto& component : components_)
    if (component->type().name == typeName) return component.get();
  return nullptr;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  // The owner is set before the engine is told, so the component can already reach its object
  // then.
  added.object_ = this;
  components_.push_back(std::move(component));
  if (live_) engine_->ComponentAdded(added);
  return added;
}

bool SceneObject::SendMessage(std::string_view operation, const std::any& argument,
                              bool requireReceiver) {
  bool received = false;
  // Receivers may add components; look only at the ones present now.
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component& component = *components_[i];
    const OperationInfo* found = component.type().FindOperation(operation);
    // An operation without a parameter still receives a message that carries an argument.
    if (!found || (found->takesArgument && !argument.has_value())) continue;
    // The call stands before the ||, so later components still get the message after one has
    // received it.
    received = found->call(component, argument) || received;
  }
  if (!received && requireReceiver)
    engine_->log().Write("SendMessage " + std::string(operation) + " has no receiver on \"" +
                         path() + "\"");
  return received;
}

}  // namespace st
