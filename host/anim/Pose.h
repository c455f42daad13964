// Pose: the children of an animated object that its clips move, their rest pose, and the
// weighted clip offsets of one frame laid onto that rest pose.
#pragma once

#include <string>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/core/SceneObject.h"

namespace st {

class Pose {
 public:
  // For each track of `clip`, the index of the child it moves (its rest pose taken now, the
  // first time a child is bound), or -1 where `root` has no child of that path; the missing
  // paths are appended to `missing`.
  std::vector<int> Bind(Transform& root, const AnimationClip& clip,
                        std::vector<std::string>& missing);

  // A frame: Begin, then Add for each clip with its share of the pose, then Apply.
  void Begin();
  void Add(const AnimationClip& clip, const std::vector<int>& binding, float clipTime,
           float weight);
  // Writes rest pose plus the summed offsets; a child with no share is back at rest.
  void Apply();

  bool empty() const { return targets_.empty(); }

 private:
  struct Target {
    Ref<Transform> transform;
    Vec3 restPosition;
    Quat restRotation;
    Vec3 position;  // summed offsets of this frame
    Vec3 euler;
    // The rest rotation turned by Quat::Euler of `turnedBy`, the offsets of an earlier frame:
    // many children keep theirs from one frame to the next. Compared by their bytes, so -0 is
    // not taken for 0.
    Vec3 turnedBy;
    Quat turned;
  };
  std::vector<Target> targets_;
};

}  // namespace st
