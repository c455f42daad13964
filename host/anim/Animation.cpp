/*
 * Plays clips by name on one object and blends those that are playing into a single pose. Sync
 * makes a state for each clip in the list, and the play, fade, queue and stop calls only edit
 * those states or the queue. The pose itself changes in Advance, which steps times and fades,
 * stops what has ended, starts queued clips and ends with Blend. OnEnable and OnDisable put the
 * component on and off the AnimationSystem's list, so a disabled one keeps its states but is not
 * advanced.
 */
#include "host/anim/Animation.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "host/anim/AnimationSystem.h"
#include "host/core/Engine.h"

namespace st {

void Animation::Awake() { Sync(); }

void Animation::Start() {
  if (playAutomatically && !clips.empty() && clips.front()) Play(clips.front()->name);
}

void Animation::OnEnable() { engine().animation().Add(*this); }

void Animation::OnDisable() { engine().animation().Remove(*this); }

void Animation::Sync() {
  // synced_ counts the slots passed, empty ones included, so clips appended later get a state on
  // the next call. A slot already passed is not read again.
  for (; synced_ < clips.size(); ++synced_) {
    const Asset<AnimationClip>& clip = clips[synced_];
    if (!clip) continue;  // an empty slot of the list
    AnimationState& state = states_.emplace_back();
    state.name = clip->name;
    state.clip = clip;
    state.length = clip->length;
    state.wrapMode = clip->wrap;
    std::vector<std::string> missing;
    state.binding = pose_.Bind(transform(), *clip, missing);
    for (const std::string& path : missing)
      engine().log().Write("Animation on \"" + object().path() + "\": clip \"" + clip.name() +
                           "\" poses \"" + path + "\", which is not a child of it");
  }
}

AnimationState* Animation::Find(std::string_view name) {
  Sync();
  if (AnimationState* state = State(name)) return state;
  // Scripts may ask for the same wrong name every frame, so a name is logged only the first time.
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.emplace_back(name);
    engine().log().Write("Animation on \"" + object().path() + "\" has no clip named \"" +
                         std::string(name) + "\"");
  }
  return nullptr;
}

AnimationState* Animation::State(std::string_view name) {
  for (AnimationState& state : states_)
    if (state.name == name) return &state;
  return nullptr;
}

const AnimationState* Animation::State(std::string_view name) const {
  return const_cast<Animation*>(this)->State(name);
}

AnimationState& Animation::operator[](std::string_view name) {
  Sync();
  AnimationState* state = State(name);
  assert(state && "Animation[name]: no clip of that name; check with State(name) first");
  return *state;
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* state = State(name);
  return state && state->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(),
                     [](const AnimationState& state) { return state.enabled; });
}

void Animation::StopState(AnimationState& state) {
  state.enabled = false;
  state.weight = state.targetWeight = state.fadeRate = 0;
  state.stopWhenFaded = false;
  state.time = 0;
}

void Animation::StopOthers(const AnimationState& keep, PlayMode mode) {
  for (AnimationState& state : states_)
    if (&state != &keep && (mode == PlayMode::StopAll || state.layer == keep.layer))
      StopState(state);
}

void Animation::StartAtFullWeight(AnimationState& state, PlayMode mode, bool rewind) {
  StopOthers(state, mode);
  // A clip that runs backwards starts at its end, because Advance takes time <= 0 as its end:
  // length 2 and speed -1 start at 2. Without rewind, a clip already playing keeps its time.
  if (rewind || !state.enabled) state.time = state.speed < 0 ? state.length : 0;
  state.enabled = true;
  state.weight = state.targetWeight = 1;
  state.fadeRate = 0;
  state.stopWhenFaded = false;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* state = Find(name);
  if (!state) return false;
  StartAtFullWeight(*state, mode, false);
  return true;
}

bool Animation::CrossFade(std::string_view name, float fadeTime, PlayMode mode) {
  // Zero or negative fades go to Play, which also keeps the division below away from zero.
  if (fadeTime <= 0) return Play(name, mode);
  AnimationState* state = Find(name);
  if (!state) return false;
  // Weight per second: a fade of 0.5 s gives 2, so a clip at weight 0 reaches 1 in 0.5 s, while
  // one already down at 0.4 fades out in 0.2 s.
  const float rate = 1 / fadeTime;
  for (AnimationState& other : states_)
    if (&other != state && other.enabled &&
        (mode == PlayMode::StopAll || other.layer == state->layer)) {
      other.targetWeight = 0;
      other.fadeRate = rate;
      other.stopWhenFaded = true;
    }
  // A clip still playing, even one that was fading out, keeps its time and rises from its present
  // weight, so the pose does not jump.
  if (!state->enabled) {
    state->time = state->speed < 0 ? state->length : 0;
    state->weight = 0;
    state->enabled = true;
  }
  state->targetWeight = 1;
  state->fadeRate = rate;
  state->stopWhenFaded = false;
  return true;
}

bool Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
  AnimationState* state = Find(name);
  if (!state) return false;
  if (queue == QueueMode::PlayNow)
    StartAtFullWeight(*state, mode, true);
  else
    queue_.push_back({state, mode});
  return true;
}

void Animation::Stop() {
  for (AnimationState& state : states_) StopState(state);
  queue_.clear();
}

void Animation::Stop(std::string_view name) {
  // Uses State rather than Find, so an unknown name is ignored without a log line. Queued entries
  // stay in the queue.
  if (AnimationState* state = State(name)) StopState(*state);
}

// The queued clip's own state counts too: a clip queued while it plays waits for itself to end. A
// looping clip holds the queue until something stops it.
bool Animation::Blocked(const Queued& queued) const {
  return std::any_of(states_.begin(), states_.end(), [&](const AnimationState& state) {
    return state.enabled &&
           (queued.mode == PlayMode::StopAll || state.layer == queued.state->layer);
  });
}

void Animation::Advance(float dt) {
  Sync();
  for (AnimationState& state : states_) {
    if (!state.enabled) continue;
    state.time += dt * state.speed;
    if (state.fadeRate > 0) {
      state.weight = mathf::MoveTowards(state.weight, state.targetWeight, state.fadeRate * dt);
      // The exact comparison relies on MoveTowards landing on the target itself instead of passing
      // it.
      if (state.weight == state.targetWeight) {
        state.fadeRate = 0;
        if (state.stopWhenFaded && state.weight <= 0) StopState(state);
      }
    }
    const bool ended = state.speed >= 0 ? state.time >= state.length : state.time <= 0;
    // The fade above may have stopped the state already, hence the second look at enabled. Other
    // wrap modes keep running past the end, and WrappedTime brings their time back into the clip.
    if (state.enabled && ended && state.wrapMode == WrapMode::Once) StopState(state);
  }
  // Queued clips start in order, each once nothing it waits for is playing.
  while (!queue_.empty() && !Blocked(queue_.front())) {
    // Copied out because erase invalidates a reference to the front. Once started, this clip can
    // block the next entry, and a blocked front holds back everything behind it.
    Queued next = queue_.front();
    queue_.erase(queue_.begin());
    StartAtFullWeight(*next.state, next.mode, true);
  }
  Blend();
}

// Layers from the highest down: each takes its weights' share of what the layers above left,
// and what is left at the bottom stays at rest.
void Animation::Blend() {
  if (pose_.empty()) return;
  const bool playing = isPlaying();
  // When the last clip stops, one more blend runs with nothing added, which returns the children
  // to rest. Later frames then leave them alone.
  if (!playing && atRest_) return;
  pose_.Begin();
  float remaining = 1;
  int above = INT_MAX;
  while (remaining > 0) {
    int layer = INT_MIN;
    for (const AnimationState& state : states_)
      if (state.enabled && state.weight > 0 && state.layer < above)
        layer = std::max(layer, state.layer);
    if (layer == INT_MIN) break;
    float sum = 0;
    for (const AnimationState& state : states_)
      if (state.enabled && state.layer == layer) sum += state.weight;
    // A sum above 1 is scaled down to fill the layer, so two clips at weight 1 get half each. A
    // sum below 1 is kept as it is and leaves room for lower layers.
    const float scale = remaining / std::max(sum, 1.0f);
    for (const AnimationState& state : states_)
      if (state.enabled && state.layer == layer)
        pose_.Add(*state.clip, state.binding, state.clip->WrappedTime(state.time, state.wrapMode),
                  state.weight * scale);
    // With weight 0.25 on layer 1 and 1 on layer 0, layer 1 adds 0.25 and leaves 0.75, which layer
    // 0 then takes in full.
    remaining -= remaining * std::min(sum, 1.0f);
    // The next pass looks strictly below this layer, so each layer is blended once and the loop
    // ends.
    above = layer;
  }
  pose_.Apply();
  atRest_ = !playing;
}

}  // namespace st
