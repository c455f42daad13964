// Animator: drives its object's children from an animator controller: parameters set by the
// game pick the state of each layer through the controller's transitions, and the states'
// clips pose the children. The AnimationSystem advances it once a frame, then calls
// OnAnimatorMove on the object's components.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/AnimatorController.h"
#include "host/anim/Pose.h"
#include "host/reflect/Fields.h"

namespace st {

// The state a layer is in.
struct AnimatorStateInfo {
  std::string_view name;   // empty without a controller
  std::string_view layer;  // the layer's name
  float normalizedTime = 0;  // 1 per play of the clip, not wrapped
  float length = 0;          // seconds of the clip
  float speed = 1;
  // The state's own name, or "Layer.State".
  bool IsName(std::string_view other) const {
    return other == name || (other.size() == layer.size() + 1 + name.size() &&
                             other.starts_with(layer) && other[layer.size()] == '.' &&
                             other.ends_with(name));
  }
};

// A clip a layer plays and its share of the layer.
struct AnimatorClipInfo {
  const AnimationClip* clip = nullptr;
  float weight = 0;
};

// The clips of a layer: one, or two while it cross-fades.
class AnimatorClipList {
 public:
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const AnimatorClipInfo& operator[](size_t index) const { return clips_[index]; }
  const AnimatorClipInfo* begin() const { return clips_.data(); }
  const AnimatorClipInfo* end() const { return clips_.data() + count_; }
  void Add(AnimatorClipInfo clip) { clips_[count_++] = clip; }

 private:
  std::array<AnimatorClipInfo, 2> clips_{};
  size_t count_ = 0;
};

class Animator final : public Component {
 public:
  ST_COMPONENT(Animator)
  static void Describe(Fields<Animator>& f) { f.Field("controller", &Animator::controller); }

  Asset<AnimatorController> controller;  // none: the animator does nothing

  // Parameters by name; a name the controller lacks, or of another type, is logged once.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  // Set until a transition that tests it is taken.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Puts a layer into a state at once, with no fade, from `normalizedTime`.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorClipList GetCurrentAnimatorClipInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const;

  // Step 5 of the frame: advances the layers, takes the transitions whose conditions hold and
  // poses the children.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerPlay {
    int state = 0;
    float time = 0;      // seconds in the state
    int previous = -1;   // the state fading out, -1 when not in a transition
    float previousTime = 0;
    float fade = 0;      // seconds of the running transition
    float faded = 0;     // seconds of it gone
  };

  void Sync();  // layer play and bindings for the controller
  int Parameter(std::string_view name, AnimatorController::ParameterType type) const;
  bool Holds(const AnimatorController::Transition& transition, const LayerPlay& play,
             const AnimatorController::Layer& layer) const;
  void Take(const AnimatorController::Transition& transition, LayerPlay& play);
  const Asset<AnimationClip>& Clip(int layer, int state) const;
  float Length(int layer, int state) const;
  void AddPose(int layer, int state, float time, float weight);
  void Report(std::string_view name, std::string_view problem) const;

  const AnimatorController* synced_ = nullptr;
  std::vector<float> values_;  // by parameter; bools and triggers 0 or 1
  std::vector<LayerPlay> layers_;
  std::vector<std::vector<std::vector<int>>> bindings_;  // by layer, state
  Pose pose_;
  mutable std::vector<std::string> reported_;  // names already logged
};

}  // namespace st
