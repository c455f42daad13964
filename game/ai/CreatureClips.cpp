/*
 * Turns the AI's animation requests into calls on one of two systems: named clips on the model's
 * Animation, or flags and states on an Animator. A missing model, animator or clip is absorbed
 * here, so callers need no tests of their own and the creature simply goes without that animation.
 */
#include "game/ai/CreatureClips.h"

#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/core/SceneObject.h"

namespace creature_clips {

bool IsCrocodile(const st::SceneObject& creature) { return creature.name == kCrocodile; }

st::Animation* AnimationOf(const st::Ref<st::SceneObject>& model) {
  return model ? model->GetComponent<st::Animation>() : nullptr;
}

void CrossFade(const st::Ref<st::SceneObject>& model, const st::Asset<st::AnimationClip>& clip) {
  if (clip) CrossFade(model, clip->name);
}

// Tests only the model, not the name as Play does, so callers must pass a real clip name.
void CrossFade(const st::Ref<st::SceneObject>& model, std::string_view clipName) {
  if (st::Animation* animation = AnimationOf(model)) animation->CrossFade(clipName, kFadeSeconds);
}

// The crocodile is recognised by the creature's own object, since the model may be a different
// object with another name.
void CrossFadeMoving(const st::SceneObject& creature, const st::Ref<st::SceneObject>& model,
                     const st::Asset<st::AnimationClip>& movingClip) {
  if (IsCrocodile(creature))
    CrossFade(model, kSwimmingLegs);
  else
    CrossFade(model, movingClip);
}

// The empty test pairs with NameOf, which gives an empty name for an unset clip.
void Play(const st::Ref<st::SceneObject>& model, std::string_view clipName) {
  if (st::Animation* animation = AnimationOf(model); animation && !clipName.empty())
    animation->Play(clipName);
}

void PlayNow(const st::Ref<st::SceneObject>& model, std::string_view clipName) {
  if (st::Animation* animation = AnimationOf(model); animation && !clipName.empty())
    animation->PlayQueued(clipName, st::QueueMode::PlayNow);
}

void Run(bool useMecanim, const st::Ref<st::Animator>& animator,
         const st::Ref<st::SceneObject>& model, const st::Asset<st::AnimationClip>& movingClip) {
  if (useMecanim)
    SetBool(animator, "run", true);
  else
    CrossFade(model, movingClip);
}

void Stand(bool useMecanim, const st::Ref<st::Animator>& animator,
           const st::Ref<st::SceneObject>& model, const st::Asset<st::AnimationClip>& idleClip) {
  if (useMecanim)
    SetBool(animator, "run", false);
  else
    CrossFade(model, idleClip);
}

void SetBool(const st::Ref<st::Animator>& animator, std::string_view name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void PlayState(const st::Ref<st::Animator>& animator, std::string_view state) {
  if (animator && !state.empty()) animator->Play(state);
}

// The view borrows the clip's own name, so use it while the clip is alive and do not store it.
std::string_view NameOf(const st::Asset<st::AnimationClip>& clip) {
  return clip ? std::string_view(clip->name) : std::string_view();
}

}  // namespace creature_clips
