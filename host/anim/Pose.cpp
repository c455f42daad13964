/*
 * Maps clip tracks to child transforms and blends the clips' offsets onto each child's rest pose.
 * Bind gives each track an index into `targets_`, which only grows, so earlier bindings stay
 * valid. Each frame, Begin clears the sums, Add accumulates weighted samples and Apply writes the
 * result.
 */
#include "host/anim/Pose.h"

#include <cstring>

namespace st {

std::vector<int> Pose::Bind(Transform& root, const AnimationClip& clip,
                            std::vector<std::string>& missing) {
  std::vector<int> binding;
  binding.reserve(clip.tracks.size());
  for (const PoseTrack& track : clip.tracks) {
    Transform* child = root.Find(track.path);
    if (!child) {
      missing.push_back(track.path);
      binding.push_back(-1);
      continue;
    }
    int index = -1;
    // Clips that move the same child share one target, so their offsets add up and the rest pose
    // is taken once, before Apply moves the child.
    for (size_t i = 0; i < targets_.size(); ++i)
      if (targets_[i].transform.get() == child) index = static_cast<int>(i);
    if (index < 0) {
      index = static_cast<int>(targets_.size());
      // `turned` must match the zero `turnedBy` from the start, because Apply reuses it unless the
      // offsets differ.
      targets_.push_back({Ref<Transform>(child), child->localPosition, child->localRotation, {}, {},
                          {}, child->localRotation * Quat::Euler(Vec3{})});
    }
    binding.push_back(index);
  }
  return binding;
}

void Pose::Begin() {
  for (Target& target : targets_) target.position = target.euler = {};
}

void Pose::Add(const AnimationClip& clip, const std::vector<int>& binding, float clipTime,
               float weight) {
  if (weight <= 0) return;
  // `binding` must come from Bind with this same clip: entry i belongs to track i.
  for (size_t i = 0; i < binding.size(); ++i) {
    if (binding[i] < 0) continue;
    Target& target = targets_[static_cast<size_t>(binding[i])];
    const PoseTrack& track = clip.tracks[i];
    if (!track.position.empty())
      target.position = target.position + AnimationClip::Sample(track.position, clipTime) * weight;
    if (!track.rotation.empty())
      target.euler = target.euler + AnimationClip::Sample(track.rotation, clipTime) * weight;
  }
}

void Pose::Apply() {
  for (Target& target : targets_) {
    Transform* transform = target.transform.get();
    if (!transform) continue;  // the child was destroyed
    transform->localPosition = target.restPosition + target.position;
    // Summed Euler offsets blend well enough for the small swings and whole spins clips use.
    if (std::memcmp(&target.euler, &target.turnedBy, sizeof(Vec3)) != 0) {
      target.turnedBy = target.euler;
      target.turned = target.restRotation * Quat::Euler(target.euler);
    }
    transform->localRotation = target.turned;
  }
}

}  // namespace st
