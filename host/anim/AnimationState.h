// AnimationState: the playback of one clip by an Animation: its time, speed, layer and weight.
#pragma once

#include <string>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/io/Asset.h"

namespace st {

class Animation;

struct AnimationState {
  std::string name;  // the clip's name ("run" for clips/run)
  Asset<AnimationClip> clip;
  float speed = 1;   // 1 plays as recorded, 2 twice as fast, negative backwards
  int layer = 0;     // a higher layer overrides the lower ones by its weight
  float time = 0;    // seconds played, not wrapped
  float weight = 0;  // share of the pose from 0 to 1; cross-fades move it
  float length = 0;  // seconds, the clip's
  WrapMode wrapMode = WrapMode::Once;
  bool enabled = false;  // playing: advancing and posing

  float normalizedTime() const { return length > 0 ? time / length : 0; }  // 1 at the end
  void SetNormalizedTime(float normalized) { time = normalized * length; }

 private:
  friend class Animation;
  float targetWeight = 0;
  float fadeRate = 0;          // weight per second towards targetWeight; 0 when not fading
  bool stopWhenFaded = false;  // a cross-fade out stops the clip at weight 0
  std::vector<int> binding;    // the Pose target of each track of the clip
};

}  // namespace st
