/*
 * Steps the registered Animations, then the Animators, and last sends OnAnimatorMove to the
 * components beside each animator that has a controller. Components may be disabled during a walk,
 * so Remove only nulls their slot, and Compact closes the holes once the walk is over.
 */
#include "host/anim/AnimationSystem.h"

#include <algorithm>
#include <cassert>

#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/core/Engine.h"

namespace st {

template <typename T>
void AnimationSystem::Members<T>::Remove(T* item) {
  auto found = std::find(items.begin(), items.end(), item);
  assert(found != items.end() && "removing an animation that was never added");
  *found = nullptr;
  // Keeps size() right while the empty slot is still in the list.
  ++holes;
}

template <typename T>
void AnimationSystem::Members<T>::Compact() {
  if (holes == 0) return;
  std::erase(items, nullptr);
  holes = 0;
}

void AnimationSystem::Add(Animation& animation) { animations_.Add(&animation); }
void AnimationSystem::Remove(Animation& animation) { animations_.Remove(&animation); }
void AnimationSystem::Add(Animator& animator) { animators_.Add(&animator); }
void AnimationSystem::Remove(Animator& animator) { animators_.Remove(&animator); }

void AnimationSystem::Update(float dt) {
  // The count is taken first, so a member added during the walk waits for the next one. Indexes
  // stay good if push_back moves the storage, where iterators would not.
  for (size_t i = 0, n = animations_.items.size(); i < n; ++i)
    if (Animation* animation = animations_.items[i]) animation->Advance(dt);
  animations_.Compact();

  for (size_t i = 0, n = animators_.items.size(); i < n; ++i)
    if (Animator* animator = animators_.items[i]) animator->Advance(dt);
  // Every animator has moved before any object hears of it.
  for (size_t i = 0, n = animators_.items.size(); i < n; ++i) {
    Animator* animator = animators_.items[i];
    if (!animator || !animator->controller) continue;
    SceneObject& object = animator->object();
    for (size_t c = 0, count = object.components().size(); c < count; ++c) {
      Component& component = *object.components()[c];
      if (component.enabled()) component.OnAnimatorMove();
      if (!animators_.items[i]) break;  // the object went inactive
    }
  }
  animators_.Compact();
}

}  // namespace st
