/*
 * Runs a controller's state machine, one current state per layer, and blends the layers' clips
 * into one pose. The controller is only read; the parameter values, play times and clip bindings
 * live here, in arrays indexed like the controller's own lists. Sync rebuilds them when the
 * controller changes, so whatever uses those arrays must work from synced_. Setters only store
 * values: Advance tests them against the transitions, moves each layer on and then poses from the
 * top layer down.
 */
#include "host/anim/Animator.h"

#include <algorithm>
#include <cassert>

#include "host/anim/AnimationSystem.h"
#include "host/core/Engine.h"

namespace st {

using Type = AnimatorController::ParameterType;
using Test = AnimatorController::Condition::Test;

namespace {

constexpr std::string_view TypeName(Type type) {
  switch (type) {
    case Type::Bool: return "bool";
    case Type::Float: return "float";
    case Type::Int: return "integer";
    case Type::Trigger: return "trigger";
  }
  return "";
}

}  // namespace

void Animator::Awake() { Sync(); }

void Animator::OnEnable() { engine().animation().Add(*this); }

void Animator::OnDisable() { engine().animation().Remove(*this); }

void Animator::Sync() {
  // Compares pointers, so the call costs little when nothing changed. Assigning another controller
  // drops all play state and sets the parameters back to their initial values.
  if (controller.get() == synced_) return;
  synced_ = controller.get();
  values_.clear();
  layers_.clear();
  bindings_.clear();
  if (!synced_) return;
  for (const auto& parameter : synced_->parameters) values_.push_back(parameter.initial);
  for (const auto& layer : synced_->layers) {
    // The -1 stands for no previous state, which means that no cross-fade is running.
    layers_.push_back({layer.defaultState, 0, -1, 0, 0, 0});
    auto& states = bindings_.emplace_back();
    for (const auto& state : layer.states) {
      std::vector<std::string> missing;
      // A state without a clip still gets an empty binding, so that bindings_ keeps the same
      // indexes as the layer's states.
      states.push_back(state.clip ? pose_.Bind(transform(), *state.clip, missing)
                                  : std::vector<int>{});
      for (const std::string& path : missing)
        engine().log().Write("Animator on \"" + object().path() + "\": clip \"" +
                             state.clip.name() + "\" poses \"" + path +
                             "\", which is not a child of it");
    }
  }
}

void Animator::Report(std::string_view name, std::string_view problem) const {
  // Parameters and states share this list, so a name is logged once, whichever problem came first.
  if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
  reported_.emplace_back(name);
  engine().log().Write(
      "Animator on \"" + object().path() + "\": " + std::string(problem) + " \"" +
      std::string(name) + "\"" + (controller ? " in " + controller.name() : ""));
}

int Animator::Parameter(std::string_view name, Type type) const {
  // Searches synced_ rather than controller because values_ is laid out for the synced one. The
  // getters do not sync, so they see a new controller only after a setter, Play or Advance has.
  const int index = synced_ ? synced_->FindParameter(name) : -1;
  if (index < 0) {
    Report(name, "no parameter");
    return -1;
  }
  if (synced_->parameters[static_cast<size_t>(index)].type != type) {
    Report(name, "not a " + std::string(TypeName(type)) + " parameter:");
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  Sync();
  // Every parameter type is stored as a float, a bool as 1 or 0.
  if (int i = Parameter(name, Type::Bool); i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, Type::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  Sync();
  if (int i = Parameter(name, Type::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
  int i = Parameter(name, Type::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}

// The integer is kept as a float, which holds whole numbers exactly up to 16777216.
void Animator::SetInteger(std::string_view name, int value) {
  Sync();
  if (int i = Parameter(name, Type::Int); i >= 0)
    values_[static_cast<size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
  int i = Parameter(name, Type::Int);
  return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

// The trigger stays set across frames until a transition that tests it is taken or ResetTrigger
// clears it.
void Animator::SetTrigger(std::string_view name) {
  Sync();
  if (int i = Parameter(name, Type::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  Sync();
  if (int i = Parameter(name, Type::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0;
}

int Animator::layerCount() const { return synced_ ? static_cast<int>(layers_.size()) : 0; }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Sync();
  if (!synced_) return;
  assert(layer >= 0 && layer < layerCount() && "Animator::Play: no layer of that index");
  const int index = synced_->FindState(synced_->layers[static_cast<size_t>(layer)], state);
  if (index < 0) return Report(state, "no state");
  LayerPlay& play = layers_[static_cast<size_t>(layer)];
  play.state = index;
  // Half of a 2 s clip starts at 1 s. A state without a clip has length 0 and starts at 0.
  play.time = normalizedTime * Length(layer, index);
  // Drops a cross-fade in progress, so the jump shows at once.
  play.previous = -1;
}

// Needs a synced controller and valid indexes; callers check both. The asset returned may be
// empty.
const Asset<AnimationClip>& Animator::Clip(int layer, int state) const {
  return synced_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].clip;
}

float Animator::Length(int layer, int state) const {
  const auto& clip = Clip(layer, state);
  return clip ? clip->length : 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!synced_) return {};
  assert(layer >= 0 && layer < layerCount() && "GetCurrentAnimatorStateInfo: no such layer");
  const auto& data = synced_->layers[static_cast<size_t>(layer)];
  const LayerPlay& play = layers_[static_cast<size_t>(layer)];
  const auto& state = data.states[static_cast<size_t>(play.state)];
  const float length = Length(layer, play.state);
  // The normalized time is not wrapped: a 2 s loop that has played for 5 s reports 2.5.
  return {state.name, data.name, length > 0 ? play.time / length : 0, length, state.speed};
}

AnimatorClipList Animator::GetCurrentAnimatorClipInfo(int layer) const {
  AnimatorClipList list;
  if (!synced_) return list;
  assert(layer >= 0 && layer < layerCount() && "GetCurrentAnimatorClipInfo: no such layer");
  const auto& states = synced_->layers[static_cast<size_t>(layer)].states;
  const LayerPlay& play = layers_[static_cast<size_t>(layer)];
  // The division is sound because Take sets a previous state only when the fade is above zero. At
  // 0.1 s into a 0.5 s fade the new clip has 0.2 and the old one 0.8.
  const float share = play.previous >= 0 ? play.faded / play.fade : 1;
  if (const auto& clip = states[static_cast<size_t>(play.state)].clip) list.Add({clip.get(), share});
  if (play.previous >= 0)
    if (const auto& clip = states[static_cast<size_t>(play.previous)].clip)
      list.Add({clip.get(), 1 - share});
  return list;
}

bool Animator::IsInTransition(int layer) const {
  if (!synced_) return false;
  assert(layer >= 0 && layer < layerCount() && "IsInTransition: no such layer");
  return layers_[static_cast<size_t>(layer)].previous >= 0;
}

bool Animator::Holds(const AnimatorController::Transition& transition, const LayerPlay& play,
                     const AnimatorController::Layer& layer) const {
  // A negative from means any state. Such a transition is refused when the layer is already in its
  // target, or it would restart that state each frame while its conditions hold.
  if (transition.from >= 0 ? transition.from != play.state : transition.to == play.state)
    return false;
  // A negative exit time means there is none. Otherwise it is a fraction of the clip, compared
  // with unwrapped time: 0.75 of a 2 s clip is reached at 1.5 s and stays reached in later loops.
  // A state of length 0 does not wait.
  if (transition.exitTime >= 0) {
    const auto& clip = layer.states[static_cast<size_t>(play.state)].clip;
    const float length = clip ? clip->length : 0;
    if (length > 0 && play.time / length < transition.exitTime) return false;
  }
  // All conditions must hold, so a transition without any is ready as soon as its exit time
  // allows.
  for (const auto& condition : transition.conditions) {
    const float value = values_[static_cast<size_t>(condition.parameter)];
    bool holds = false;
    switch (condition.test) {
      case Test::IsSet: holds = value != 0; break;
      case Test::IsNotSet: holds = value == 0; break;
      case Test::Greater: holds = value > condition.threshold; break;
      case Test::Less: holds = value < condition.threshold; break;
      case Test::Equal: holds = value == condition.threshold; break;
      case Test::NotEqual: holds = value != condition.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::Take(const AnimatorController::Transition& transition, LayerPlay& play) {
  // Only the triggers this transition tests are used up. Layers share the values, so a trigger
  // taken by one layer is already clear when the layers after it are checked in the same frame.
  for (const auto& condition : transition.conditions)
    if (synced_->parameters[static_cast<size_t>(condition.parameter)].type == Type::Trigger)
      values_[static_cast<size_t>(condition.parameter)] = 0;
  // The old state and time must be saved before they are overwritten below. A fade of 0 keeps no
  // previous state, which makes the change a cut.
  play.previous = transition.fade > 0 ? play.state : -1;
  play.previousTime = play.time;
  play.state = transition.to;
  play.time = 0;
  play.fade = transition.fade;
  play.faded = 0;
}

// The state must have a clip, since it is used here without a check; Advance tests for one before
// each call.
void Animator::AddPose(int layer, int state, float time, float weight) {
  const auto& clip = Clip(layer, state);
  // A state's clip that plays once holds its last pose until a transition leaves it.
  const WrapMode wrap = clip->wrap == WrapMode::Once ? WrapMode::Clamp : clip->wrap;
  pose_.Add(*clip, bindings_[static_cast<size_t>(layer)][static_cast<size_t>(state)],
            clip->WrappedTime(time, wrap), weight);
}

void Animator::Advance(float dt) {
  Sync();
  if (!synced_) return;
  for (size_t i = 0; i < layers_.size(); ++i) {
    const auto& layer = synced_->layers[i];
    LayerPlay& play = layers_[i];
    // Time moves before transitions are tested, so an exit time reached in this frame counts now.
    // A state entered below starts at 0 and first moves in the next frame.
    play.time += dt * layer.states[static_cast<size_t>(play.state)].speed;
    if (play.previous >= 0) {
      play.previousTime += dt * layer.states[static_cast<size_t>(play.previous)].speed;
      play.faded += dt;
      // A fade that ends here lets the layer take a new transition in the same frame.
      if (play.faded >= play.fade) play.previous = -1;
    }
    // One transition at a time: a layer in a cross-fade finishes it first.
    if (play.previous >= 0) continue;
    // Transitions from any state come first.
    for (bool fromAny : {true, false}) {
      auto taken = std::find_if(layer.transitions.begin(), layer.transitions.end(),
                                [&](const auto& transition) {
                                  // The first pass sees only transitions from any state, the
                                  // second only the rest. Within a pass the earliest in the
                                  // controller's list wins.
                                  return (transition.from < 0) == fromAny &&
                                         Holds(transition, play, layer);
                                });
      if (taken == layer.transitions.end()) continue;
      Take(*taken, play);
      break;
    }
  }

  // Only posing is skipped here; times, triggers and transitions have already moved on.
  if (pose_.empty()) return;
  // Layers from the top down, each taking its weight of what the ones above left; a state
  // without a clip takes nothing, so the layers below show through it.
  pose_.Begin();
  float remaining = 1;
  // Testing before the decrement lets the unsigned index reach 0 without wrapping. The loop also
  // ends early once the upper layers have used up the whole pose.
  for (size_t i = layers_.size(); i-- > 0 && remaining > 0;) {
    // The bottom layer counts in full, whatever weight the controller gives it.
    const float share = remaining * (i == 0 ? 1 : mathf::Clamp01(synced_->layers[i].weight));
    const LayerPlay& play = layers_[i];
    const float in = play.previous >= 0 ? play.faded / play.fade : 1;
    float taken = 0;
    if (Clip(static_cast<int>(i), play.state)) {
      AddPose(static_cast<int>(i), play.state, play.time, share * in);
      taken += in;
    }
    if (play.previous >= 0 && Clip(static_cast<int>(i), play.previous)) {
      AddPose(static_cast<int>(i), play.previous, play.previousTime, share * (1 - in));
      taken += 1 - in;
    }
    // Take a layer of weight 0.5 that is 0.4 of the way from a state with a clip to one without.
    // Only the old clip poses, with 0.5 * 0.6 = 0.3, and 0.7 is left for the layers below.
    remaining -= share * taken;
  }
  pose_.Apply();
}

}  // namespace st
