// Animation: plays named clips on its object's children: play, cross-fade, queue and stop,
// with per-clip speed, layer, time and weight. The AnimationSystem advances it once a frame.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/AnimationState.h"
#include "host/anim/Pose.h"
#include "host/reflect/Fields.h"

namespace st {

// Which playing clips a new one stops.
enum class PlayMode { StopSameLayer, StopAll };
// When a queued clip starts: once the others are done, or at once.
enum class QueueMode { CompleteOthers, PlayNow };

template <>
struct EnumNames<PlayMode> {
  static constexpr std::array<std::string_view, 2> names{"StopSameLayer", "StopAll"};
};
template <>
struct EnumNames<QueueMode> {
  static constexpr std::array<std::string_view, 2> names{"CompleteOthers", "PlayNow"};
};

class Animation final : public Component {
 public:
  ST_COMPONENT(Animation)
  static void Describe(Fields<Animation>& f) {
    f.Field("clips", &Animation::clips).Field("playAutomatically", &Animation::playAutomatically);
  }

  std::vector<Asset<AnimationClip>> clips;
  bool playAutomatically = true;  // starts the first clip when the object starts

  // Each returns false, and logs once, when there is no clip of that name.
  // Plays the clip at full weight, stopping others; a clip already playing keeps its time.
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the clip in and the others out over `fadeTime` seconds; the faded-out ones stop.
  bool CrossFade(std::string_view name, float fadeTime = 0.3f,
                 PlayMode mode = PlayMode::StopSameLayer);
  // CompleteOthers starts the clip when no other clip plays (on its layer, or at all with
  // StopAll); PlayNow starts it from the beginning at once, ahead of anything queued.
  bool PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                  PlayMode mode = PlayMode::StopSameLayer);
  void Stop();  // every clip, and the queue
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;  // any clip

  // The state of a clip by name; nullptr when there is none. States live as long as the
  // component, so a pointer or reference stays good.
  AnimationState* State(std::string_view name);
  const AnimationState* State(std::string_view name) const;
  AnimationState& operator[](std::string_view name);
  size_t stateCount() const { return states_.size(); }

  // Step 5 of the frame: advances times and fades, starts queued clips and poses the children.
  void Advance(float dt);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Queued {
    AnimationState* state;
    PlayMode mode;
  };

  void Sync();  // a state for each clip, bound to the children
  AnimationState* Find(std::string_view name);
  void StopState(AnimationState& state);
  void StopOthers(const AnimationState& keep, PlayMode mode);
  void StartAtFullWeight(AnimationState& state, PlayMode mode, bool rewind);
  bool Blocked(const Queued& queued) const;
  void Blend();

  std::deque<AnimationState> states_;  // a deque, so references to states stay good
  std::vector<Queued> queue_;
  std::vector<std::string> reported_;  // names already logged as missing
  size_t synced_ = 0;                  // clips with states
  Pose pose_;
  bool atRest_ = true;  // nothing played since the pose went back to rest
};

}  // namespace st
