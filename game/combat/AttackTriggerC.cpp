// The attack controller's per-frame step and its attack routines: the two combos, the skill and
// the power attack.
#include "game/combat/AttackTriggerC.h"

#include "game/combat/BulletStatusC.h"
#include "game/player/PlayerMecanimAnimationC.h"
#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/core/Engine.h"
#include "host/physics/CharacterController.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsWorld.h"

namespace {

constexpr float kComboWindow = 0.5f;  // seconds after nextFire in which a press goes on the combo
constexpr float kKnockSpeed = 6;      // units per second of knock-back
constexpr float kDashSpeed = 5;       // units per second of the melee dash
constexpr float kDashSeconds = 0.2f;
constexpr float kKnockSeconds = 0.2f;
constexpr float kPowerTimeScale = 0.4f;
constexpr float kPowerSeconds = 1.5f;  // of game time
constexpr float kCastLead = 0.3f;      // the skill object comes this long before its clip ends
// Named clips of a combo play above the movement clips, which the animation component
// cross-fades every frame and would otherwise fade an attack out at once; skill clips play on
// a layer of their own above those.
constexpr int kComboClipLayer = 10;
constexpr int kSkillClipLayer = 16;

template <typename T>
const T* At(const std::vector<st::Asset<T>>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

}  // namespace

// ---- the per-frame step ----

void AttackTriggerC::Update() {
  FindEnemy();
  if (freeze || atkDelay || engine().timeScale() == 0 || (status_ && status_->freeze)) return;
  auto* controller = GetComponent<st::CharacterController>();
  const float dt = engine().deltaTime();
  if (flinch) {
    if (controller) controller->Move(knock * (kKnockSpeed * dt));
    return;
  }
  if (meleefwd && controller) controller->Move(transform().forward() * (kDashSpeed * dt));
  Aim();

  const st::Input& input = engine().input();
  const double now = engine().time().time;
  // Key A is the keyboard's shortcut for both combos: it skips the time and casting tests, but
  // counts once a press, as the walk/run toggle on the same key does. Read on every frame it is
  // held it would start two combo routines a frame, sharing one clip index.
  const bool shortcut = input.GetKeyDown("a");
  if ((input.GetKey("t") && now > nextFire && !isCasting) || shortcut) {
    Accept(now);
    if (!attackCombo1.empty()) {
      ++conCombo;
      StartRoutine(AttackCombo1());
    }
  }
  if ((input.GetKey("r") && now > nextFire && !isCasting) || shortcut) {
    Accept(now);
    if (!attackCombo.empty()) {
      ++conCombo;
      StartRoutine(AttackCombo());
    }
  }
  if (input.GetButtonDown("Fire2") && now > nextFire && !isCasting) {
    Accept(now);
    if (!skillAnimation.empty()) {
      ++conCombo;
      StartRoutine(MagicSkill(skillEquip));
    }
  }
}

void AttackTriggerC::FindEnemy() {
  // The last one the query lists wins.
  engine().physics().OverlapSphere(transform().position(), detectRange, "Enemy", nearby_);
  if (!nearby_.empty()) Object = &nearby_.back()->object().transform();
}

void AttackTriggerC::Accept(double now) {
  // A press long after the last hit starts the combo from its first clip.
  if (now > nextFire + kComboWindow) c = 0;
}

// ---- combos ----

st::Routine AttackTriggerC::AttackCombo() { return Combo(attackCombo); }

st::Routine AttackTriggerC::AttackCombo1() { return Combo(attackCombo1); }

st::Routine AttackTriggerC::Combo(const std::vector<st::Asset<st::AnimationClip>>& clips) {
  if (!At(clips, c)) {
    engine().log().Write("Please assign attack animation in Attack Combo");
    DropPress();
    co_return;
  }
  TakeAttackValues();
  isCasting = true;
  if (whileAttack == whileAtk::MeleeFwd) {
    SetControl(false);
    StartRoutine(MeleeDash());
  } else if (whileAttack == whileAtk::Immobile) {
    SetControl(false);
  }
  if (At(sound.attackComboVoice, c)) Voice(sound.attackComboVoice[static_cast<size_t>(c)]);

  float wait = 0;
  for (;;) {
    if (conCombo <= 0) break;
    const st::AnimationClip* clip = At(clips, c);
    if (!clip) {
      // Another routine moved the shared index past this combo's clips.
      engine().log().Write("Please assign attack animation in Attack Combo");
      conCombo = 0;
      break;
    }
    wait = PlayAttackClip(*clip, kComboClipLayer, attackAnimationSpeed);
    co_await st::Seconds{atkDelay1};
    ++c;
    nextFire = static_cast<float>(engine().time().time) + attackSpeed;
    Strike(attackPrefab);
    --conCombo;
    if (static_cast<size_t>(c) < clips.size()) {
      co_await st::Seconds{attackSpeed};
    } else {
      // The last clip: the creature recovers for its length before anything else.
      c = 0;
      atkDelay = true;
      co_await st::Seconds{wait};
      atkDelay = false;
    }
  }
  isCasting = false;
  SetControl(true);
}

float AttackTriggerC::PlayAttackClip(const st::AnimationClip& clip, int layer, float speed) {
  st::SceneObject& model = mainModel ? *mainModel : object();
  if (useMecanim) {
    if (auto* animation = GetComponent<PlayerMecanimAnimationC>()) animation->AttackAnimation(clip.name);
    // The length of the clip the animator now plays (counting the clips it plays would give a
    // number, not a time).
    if (auto* animator = model.GetComponent<st::Animator>()) {
      const st::AnimatorClipList playing = animator->GetCurrentAnimatorClipInfo(0);
      if (!playing.empty() && playing[0].clip) return playing[0].clip->length;
    }
    return clip.length;
  }
  if (auto* animation = model.GetComponent<st::Animation>()) {
    if (st::AnimationState* state = animation->State(clip.name)) {
      state->speed = speed;
      state->layer = layer;
    }
    animation->PlayQueued(clip.name, st::QueueMode::PlayNow);
  }
  return clip.length;
}

void AttackTriggerC::Strike(const st::Template& prefab) {
  if (!prefab) {
    engine().log().Write("AttackTriggerC on " + object().path() + " has no template to strike with");
    return;
  }
  if (!attackPoint) return;
  st::SceneObject& hit =
      engine().Clone(prefab, attackPoint->position(), attackPoint->rotation());
  if (auto* carrier = hit.GetComponent<BulletStatusC>())
    carrier->Setting(str, matk, "Player", &object());
  else
    engine().log().Write("AttackTriggerC on " + object().path() + ": " + prefab.name() +
                         " has no BulletStatusC to arm");
}

void AttackTriggerC::DropPress() {
  if (conCombo > 0) --conCombo;
}

// ---- the skill ----

st::Routine AttackTriggerC::MagicSkill(int skillID) {
  const st::AnimationClip* clip = At(skillAnimation, skillID);
  if (!clip) {
    engine().log().Write("Please assign skill animation in Skill Animation");
    DropPress();
    co_return;
  }
  TakeAttackValues();
  const size_t slot = static_cast<size_t>(skillID);
  const int32_t cost = slot < manaCost.size() ? manaCost[slot] : 0;
  // Mana equal to the cost is not enough.
  if (!status_ || !(status_->mana > static_cast<float>(cost)) || status_->silence) {
    DropPress();
    co_return;
  }
  if (sound.magicCastVoice) Voice(sound.magicCastVoice);
  isCasting = true;
  SetControl(false);
  const float wait = PlayAttackClip(*clip, kSkillClipLayer, skillAnimationSpeed);
  nextFire = static_cast<float>(engine().time().time) + skillDelay;
  LockOn(true);
  co_await st::Seconds{wait - kCastLead};
  if (aimingType == AimType::Normal) LockOn(false);
  if (slot < skillPrefab.size() && skillPrefab[slot])
    Strike(skillPrefab[slot]);
  else
    engine().log().Write("AttackTriggerC on " + object().path() + " has no skillPrefab in slot " +
                         std::to_string(skillID));
  co_await st::Seconds{skillDelay};
  isCasting = false;
  SetControl(true);
  if (status_) status_->mana -= static_cast<float>(cost);
  // The press that cast the skill is no combo hit.
  DropPress();
}

// ---- the power attack ----

void AttackTriggerC::Attack() {
  if (attackCombo.empty()) return;
  // While the game is paused (time scale 0) the button must not bring time back.
  if (engine().timeScale() == 0) return;
  ++conCombo;
  engine().SetTimeScale(kPowerTimeScale);
  // Before any enemy has come in range there is nothing to turn to: the attack goes the way
  // the creature faces. The turn is level, so the creature never tips toward a small target.
  if (Object) {
    st::Vec3 toward = Object->position() - transform().position();
    toward.y = 0;
    if (st::Length(toward) > st::kMinVectorLength) transform().SetForward(toward);
  }
  if (AttackCam) AttackCam->SetActive(true);
  StatusC::Power = true;
  StartRoutine(AttackCombo());
  StartRoutine(time());
}

st::Routine AttackTriggerC::time() {
  co_await st::Seconds{kPowerSeconds};
  engine().SetTimeScale(1);
  if (Maincam) Maincam->object().SetActive(true);
  if (AttackCam) AttackCam->SetActive(false);
}

// ---- movement routines ----

st::Routine AttackTriggerC::MeleeDash() {
  meleefwd = true;
  co_await st::Seconds{kDashSeconds};
  meleefwd = false;
}

st::Routine AttackTriggerC::KnockBack() {
  flinch = true;
  co_await st::Seconds{kKnockSeconds};
  flinch = false;
}
