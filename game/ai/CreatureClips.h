// CreatureClips: the clip and animator calls that the creature AI shares: cross-fades on the
// model's named-clip animation, the animator's "run" flag, and the crocodile's swimming clips.
#pragma once

#include <string_view>

#include "host/anim/AnimationClip.h"
#include "host/core/Ref.h"
#include "host/io/Asset.h"
#include "host/reflect/Fields.h"

namespace st {
class Animation;
class Animator;
}  // namespace st

namespace creature_clips {

// Every AI cross-fade takes this long.
constexpr float kFadeSeconds = 0.2f;
// A creature whose object has this name swims: these stand in for its moving and attack clips.
constexpr std::string_view kCrocodile = "crocodile";
constexpr std::string_view kSwimmingLegs = "Swiming Leg";
constexpr std::string_view kSwimmingAttack = "Swiming Attack";

bool IsCrocodile(const st::SceneObject& creature);

// The named-clip animation of a model; null when it has none.
st::Animation* AnimationOf(const st::Ref<st::SceneObject>& model);

// Cross-fades to a clip; an unset clip changes nothing.
void CrossFade(const st::Ref<st::SceneObject>& model, const st::Asset<st::AnimationClip>& clip);
void CrossFade(const st::Ref<st::SceneObject>& model, std::string_view clipName);
// The moving clip, or the swimming legs for a crocodile.
void CrossFadeMoving(const st::SceneObject& creature, const st::Ref<st::SceneObject>& model,
                     const st::Asset<st::AnimationClip>& movingClip);
void Play(const st::Ref<st::SceneObject>& model, std::string_view clipName);
// Queues a clip to play at once, ahead of anything queued.
void PlayNow(const st::Ref<st::SceneObject>& model, std::string_view clipName);

// The moving state: "run" on in the animator, or a cross-fade to the moving clip when it is set.
void Run(bool useMecanim, const st::Ref<st::Animator>& animator,
         const st::Ref<st::SceneObject>& model, const st::Asset<st::AnimationClip>& movingClip);
// The standing state: "run" off, or a cross-fade to the idle clip when it is set.
void Stand(bool useMecanim, const st::Ref<st::Animator>& animator,
           const st::Ref<st::SceneObject>& model, const st::Asset<st::AnimationClip>& idleClip);

void SetBool(const st::Ref<st::Animator>& animator, std::string_view name, bool value);
void PlayState(const st::Ref<st::Animator>& animator, std::string_view state);

// The name of a clip, empty when unset.
std::string_view NameOf(const st::Asset<st::AnimationClip>& clip);

}  // namespace creature_clips
