// The timed ailments (poison, silence, stun, web) and buffs (barrier, magic barrier, brave,
// faith) of StatusC. Each is a routine on the character's own component that sets its flag for
// its time; a second one of a kind that is running is ignored.
#include <cmath>
#include <limits>

#include "game/status/Saturate.h"
#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/core/Engine.h"

namespace {

constexpr float kPoisonTickSeconds = 0.7f;
constexpr int kPoisonTickPercent = 2;  // of maxHealth, per tick
constexpr int kAilmentClipLayer = 25;  // above every movement, attack and dodge clip

// A float's whole part as a tick count, without overflow for absurd durations.
int WholeTicks(float dur) {
  const float whole = std::floor(dur);
  if (!(whole > static_cast<float>(std::numeric_limits<int>::min()))) return 0;
  if (whole >= static_cast<float>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

}  // namespace

void StatusC::ApplyAbnormalStat(int statId, float dur) {
  switch (statId) {
    case 0: StartRoutine(OnPoison(WholeTicks(dur))); break;
    case 1: StartRoutine(OnSilence(dur)); break;
    case 2: StartRoutine(OnStun(dur)); break;
    case 3: StartRoutine(OnWebbedUp(dur)); break;
    default: break;
  }
}

void StatusC::ApplyBuff(int statId, float dur, int amount) {
  switch (statId) {
    case 1: StartRoutine(OnBarrier(amount, dur)); break;
    case 2: StartRoutine(OnMagicBarrier(amount, dur)); break;
    case 3: StartRoutine(OnBrave(amount, dur)); break;
    case 4: StartRoutine(OnFaith(amount, dur)); break;
    default: break;
  }
}

bool StatusC::TakesHold(int32_t resistance) {
  const int64_t chance = 100 - int64_t{resistance};
  if (chance < 1) return false;
  return engine().random().Range(0, 100) <= chance;
}

st::Ref<st::SceneObject> StatusC::ShowEffect(const st::Template& effect, bool characterRotation) {
  if (!effect) return {};
  const st::Quat rotation =
      characterRotation ? transform().rotation() : effect->transform().localRotation;
  return &engine().Clone(effect, transform().position(), rotation, &transform());
}

void StatusC::RemoveEffect(st::Ref<st::SceneObject>& effect) {
  if (effect) effect->engine().Destroy(*effect);
  effect = nullptr;
}

st::Routine StatusC::OnPoison(int hurtTime) {
  if (poison) co_return;
  if (!TakesHold(statusResist.poisonResist)) co_return;
  poison = true;
  const int32_t amount = static_cast<int32_t>(int64_t{maxHealth} * kPoisonTickPercent / 100);
  // A poison of no ticks would leave the flag set for good, and the character immune to every
  // later poison; it ends at once instead.
  if (hurtTime <= 0) {
    poison = false;
    co_return;
  }
  const uint32_t cured = poisonsCured_;
  // One cloud for the whole poison: cloned anew at each tick it would restart its puffs and
  // turn, and blink.
  st::Ref<st::SceneObject> cloud = ShowEffect(poisonEffect, false);
  for (;;) {
    co_await st::Seconds{kPoisonTickSeconds};
    // Cured meanwhile, even if a new poison has taken hold since: that one ticks on its own.
    if (poisonsCured_ != cured) break;
    // Poison never kills: it stops at 1 health. A character already dead keeps its 0.
    if (health > 0) {
      const int64_t left = int64_t{health} - amount;
      health = left <= 1 ? 1 : Saturate(left);
    }
    if (--hurtTime <= 0) {
      poison = false;
      break;
    }
  }
  RemoveEffect(cloud);
}

void StatusC::CurePoison() {
  if (!poison) return;
  poison = false;
  ++poisonsCured_;
}

st::Routine StatusC::OnSilence(float dur) {
  if (silence) co_return;
  if (!TakesHold(statusResist.silenceResist)) co_return;
  silence = true;
  st::Ref<st::SceneObject> effect = ShowEffect(silenceEffect, true);
  co_await st::Seconds{dur};
  RemoveEffect(effect);
  silence = false;
}

st::Routine StatusC::OnStun(float dur) {
  return Immobilise(&StatusC::stun, statusResist.stunResist, stunEffect, false, stunAnimation, dur);
}

st::Routine StatusC::OnWebbedUp(float dur) {
  return Immobilise(&StatusC::web, statusResist.webResist, webbedUpEffect, true, webbedUpAnimation,
                    dur);
}

st::Routine StatusC::Immobilise(bool StatusC::*flag, int32_t resistance, st::Template effectTemplate,
                                bool characterRotation, st::Asset<st::AnimationClip> clip,
                                float dur) {
  if (this->*flag) co_return;
  if (!TakesHold(resistance)) co_return;
  this->*flag = true;
  freeze = true;
  st::Ref<st::SceneObject> effect = ShowEffect(effectTemplate, characterRotation);
  if (clip) PlayAilmentClip(*clip);
  co_await st::Seconds{dur};
  RemoveEffect(effect);
  if (clip && !useMecanim) StopAilmentClip(*clip);
  // Stun and web share the one freeze: whichever ends first frees the character.
  this->*flag = false;
  freeze = false;
}

void StatusC::PlayAilmentClip(const st::AnimationClip& clip) {
  st::SceneObject& model = mainModel ? *mainModel : object();
  if (useMecanim) {
    // The creature's animation component plays the state by name. A character in animator mode
    // without one (a monster, an ally) has the state played on its animator directly.
    if (object().SendMessage("PlayAnim", clip.name)) return;
    if (auto* animator = model.GetComponent<st::Animator>()) animator->Play(clip.name);
    return;
  }
  if (auto* animation = model.GetComponent<st::Animation>()) {
    if (st::AnimationState* state = animation->State(clip.name)) state->layer = kAilmentClipLayer;
    animation->Play(clip.name);
  }
}

void StatusC::StopAilmentClip(const st::AnimationClip& clip) {
  st::SceneObject& model = mainModel ? *mainModel : object();
  if (auto* animation = model.GetComponent<st::Animation>()) animation->Stop(clip.name);
}

st::Routine StatusC::OnBarrier(int amount, float dur) {
  return Buff(&StatusC::barrier, &StatusC::buffDef, amount, dur);
}

st::Routine StatusC::OnMagicBarrier(int amount, float dur) {
  return Buff(&StatusC::mbarrier, &StatusC::buffMdef, amount, dur);
}

st::Routine StatusC::OnBrave(int amount, float dur) {
  return Buff(&StatusC::brave, &StatusC::buffAtk, amount, dur);
}

st::Routine StatusC::OnFaith(int amount, float dur) {
  return Buff(&StatusC::faith, &StatusC::buffMatk, amount, dur);
}

st::Routine StatusC::Buff(bool StatusC::*flag, int32_t StatusC::*bonus, int amount, float dur) {
  // A running buff is neither refreshed, extended nor stacked.
  if (this->*flag) co_return;
  this->*flag = true;
  this->*bonus = amount;
  CalculateStatus();
  co_await st::Seconds{dur};
  this->*bonus = 0;
  this->*flag = false;
  CalculateStatus();
}
