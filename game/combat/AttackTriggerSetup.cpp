// The attack controller's description, its set-up (model, camera, attack point, minimap), the
// aim of the attack point, the knock-back of hits taken and its small helpers.
#include "game/combat/AttackTriggerC.h"

#include "game/player/ARPGcameraC.h"
#include "game/player/CharacterMotorC.h"
#include "game/player/MinimapCameraC.h"
#include "game/player/MinimapOnOffC.h"
#include "game/player/PlayerAnimationC.h"
#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "host/audio/AudioSource.h"
#include "host/core/Engine.h"
#include "host/physics/PhysicsWorld.h"
#include "host/render/Camera.h"

namespace {
// Aiming counts a hit farther off than these 10,000 units as a miss and falls back on the camera's
// rotation.
constexpr float kAimReach = 1e4f;  // world units: as far as any scene reaches
}  // namespace

void AttackTriggerC::AtkSound::Describe(st::Fields<AtkSound>& f) {
  f.Field("attackComboVoice", &AtkSound::attackComboVoice)
      .Field("magicCastVoice", &AtkSound::magicCastVoice)
      .Field("hurtVoice", &AtkSound::hurtVoice);
}

// setUp_, status_ and nearby_ are left out: they are working state that SetUp and FindEnemy fill.
// BulletStatusC::Finish sends "Flinch" by name, so a rename of that operation has to be made there
// too.
void AttackTriggerC::Describe(st::Fields<AttackTriggerC>& f) {
  f.Field("mainModel", &AttackTriggerC::mainModel)
      .Field("attackPoint", &AttackTriggerC::attackPoint)
      .Field("cameraZoomPoint", &AttackTriggerC::cameraZoomPoint)
      .Field("attackPrefab", &AttackTriggerC::attackPrefab)
      .Field("useMecanim", &AttackTriggerC::useMecanim)
      .Field("whileAttack", &AttackTriggerC::whileAttack)
      .Field("aimingType", &AttackTriggerC::aimingType)
      .Field("skillPrefab", &AttackTriggerC::skillPrefab)
      .Field("atkDelay", &AttackTriggerC::atkDelay)
      .Field("freeze", &AttackTriggerC::freeze)
      .Field("skillIcon", &AttackTriggerC::skillIcon)
      .Field("attackSpeed", &AttackTriggerC::attackSpeed)
      .Field("nextFire", &AttackTriggerC::nextFire)
      .Field("atkDelay1", &AttackTriggerC::atkDelay1)
      .Field("skillDelay", &AttackTriggerC::skillDelay)
      .Field("attackCombo", &AttackTriggerC::attackCombo)
      .Field("attackCombo1", &AttackTriggerC::attackCombo1)
      .Field("attackAnimationSpeed", &AttackTriggerC::attackAnimationSpeed)
      .Field("skillAnimation", &AttackTriggerC::skillAnimation)
      .Field("skillAnimationSpeed", &AttackTriggerC::skillAnimationSpeed)
      .Field("manaCost", &AttackTriggerC::manaCost)
      .Field("hurt", &AttackTriggerC::hurt)
      .Field("detectRange", &AttackTriggerC::detectRange)
      .Field("meleefwd", &AttackTriggerC::meleefwd)
      .Field("isCasting", &AttackTriggerC::isCasting)
      .Field("c", &AttackTriggerC::c)
      .Field("conCombo", &AttackTriggerC::conCombo)
      .Field("Maincam", &AttackTriggerC::Maincam)
      .Field("attackPointPrefab", &AttackTriggerC::attackPointPrefab)
      .Field("str", &AttackTriggerC::str)
      .Field("matk", &AttackTriggerC::matk)
      .Field("flinch", &AttackTriggerC::flinch)
      .Field("skillEquip", &AttackTriggerC::skillEquip)
      .Field("knock", &AttackTriggerC::knock)
      .Field("sound", &AttackTriggerC::sound)
      .Field("pet", &AttackTriggerC::pet)
      .Field("AttackCam", &AttackTriggerC::AttackCam)
      .Field("Object", &AttackTriggerC::Object)
      .Operation("Attack", &AttackTriggerC::Attack)
      .Operation("AttackCombo", &AttackTriggerC::AttackCombo)
      .Operation("AttackCombo1", &AttackTriggerC::AttackCombo1)
      .Operation("MagicSkill", &AttackTriggerC::MagicSkill)
      .Operation("MeleeDash", &AttackTriggerC::MeleeDash)
      .Operation("Flinch", &AttackTriggerC::Flinch)
      .Operation("KnockBack", &AttackTriggerC::KnockBack)
      .Operation("WhileAttackSet", &AttackTriggerC::WhileAttackSet)
      .Operation("Aiming", &AttackTriggerC::Aiming)
      .Operation("time", &AttackTriggerC::time);
}

// ---- set-up ----

void AttackTriggerC::OnEnable() {
  // The set-up belongs to the creature that plays: a creature that waits inactive in the scene
  // (the one not chosen) must not take the camera and the minimap, so it runs when the creature
  // is first active, not when it is loaded.
  if (!setUp_) SetUp();
}

// The order matters: the model gets its default before StatusC receives it, and Maincam is found
// before LockOn, which reaches the camera through it. Because setUp_ is raised first, a set-up
// that stops for lack of an attack point is not tried again at the next enable.
void AttackTriggerC::SetUp() {
  setUp_ = true;
  if (!mainModel) mainModel = &object();
  status_ = GetComponent<StatusC>();
  if (status_) {
    status_->mainModel = mainModel;
    status_->useMecanim = useMecanim;
  }
  // Maincam is kept even when the camera has no ARPGcameraC, because Aiming needs only its
  // st::Camera.
  if (st::SceneObject* camera = engine().FindWithTag("MainCamera")) {
    Maincam = &camera->transform();
    if (auto* follow = camera->GetComponent<ARPGcameraC>()) {
      follow->target = &transform();
      // Raycast aiming follows cameraZoomPoint if there is one; Normal aiming follows the creature
      // even when a zoom point is set. targetBody is the creature in both cases.
      follow->target = cameraZoomPoint && aimingType != AimType::Normal ? cameraZoomPoint.get()
                                                                         : &transform();
      follow->targetBody = &transform();
    }
  }
  TakeAttackValues();
  if (!attackPoint) {
    if (!attackPointPrefab) {
      engine().log().Write("Please assign Attack Point");
      // Update now returns before it moves, aims or reads a control. The camera and StatusC are
      // already wired, but the hurt clip, the lock and the minimap below are skipped.
      freeze = true;
      return;
    }
    attackPoint = &engine()
                       .Clone(attackPointPrefab, transform().position(), transform().rotation(),
                              &transform())
                       .transform();
  }
  // Replaces whatever clip the hurt field held. With useMecanim set, Flinch plays no clip, so none
  // is fetched.
  if (!useMecanim)
    if (auto* animation = GetComponent<PlayerAnimationC>()) hurt = animation->hurt;
  // In this mode the lock stays on after a skill, since MagicSkill releases it only in Normal
  // aiming.
  if (aimingType == AimType::Raycast) LockOn(true);
  if (st::SceneObject* minimap = engine().FindWithTag("Minimap"))
    if (auto* onOff = minimap->GetComponent<MinimapOnOffC>(); onOff && onOff->minimapCam)
      if (auto* follower = onOff->minimapCam->GetComponent<MinimapCameraC>())
        follower->target = &transform();
}

// Runs at set-up and as each combo or skill begins, so a change of addAtk or addMatk during a
// combo counts from the next call. Without a StatusC the old values stay.
void AttackTriggerC::TakeAttackValues() {
  if (!status_) return;
  str = status_->addAtk;
  matk = status_->addMatk;
}

// ---- aim ----

ARPGcameraC* AttackTriggerC::FollowCamera() const {
  return Maincam ? Maincam->object().GetComponent<ARPGcameraC>() : nullptr;
}

// Update gets here only past its freeze, recovery, pause and flinch tests; until then the attack
// point is not aimed anew.
void AttackTriggerC::Aim() {
  if (!attackPoint) return;
  if (aimingType == AimType::Raycast) {
    Aiming();
    return;
  }
  // Before the camera's first step its aim is still all zeros, which is no rotation.
  if (const ARPGcameraC* follow = FollowCamera(); follow && st::Dot(follow->aim, follow->aim) > 0)
    attackPoint->SetRotation(follow->aim);
}

void AttackTriggerC::Aiming() {
  if (!attackPoint || !Maincam) return;
  const st::Camera* camera = Maincam->object().GetComponent<st::Camera>();
  if (!camera) return;
  // Viewport coordinates run from 0 to 1, so 0.5 and 0.5 give the centre at any screen size.
  const st::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  // The creature stands between the camera and the aim; the ray passes through its own body.
  const auto hit = engine().physics().Raycast(ray.origin, ray.direction, kAimReach,
                                              st::QueryTriggers::Ignore, &object());
  // The attack point stands apart from the camera, so it has to look at the hit point itself; with
  // the camera's rotation a strike would run parallel to the view and pass beside the target. On a
  // miss there is no point to meet, and the parallel line serves.
  if (hit)
    attackPoint->LookAt(hit->point);
  else
    attackPoint->SetRotation(Maincam->rotation());
}

// ---- hits taken ----

void AttackTriggerC::Flinch(st::Vec3 dir) {
  // The carrier sends Flinch after dealing its damage, so a creature then at 0 health stays
  // silent, though its knock-back still starts.
  if (sound.hurtVoice && status_ && status_->health > 0) Voice(sound.hurtVoice);
  // Set before the routine raises flinch, because Update moves by knock while that flag is up: 6
  // units per second for 0.2 seconds, about 1.2 units for a unit vector.
  knock = dir;
  StartRoutine(KnockBack());
  if (useMecanim || !hurt) return;
  st::SceneObject& model = mainModel ? *mainModel : object();
  if (auto* animation = model.GetComponent<st::Animation>())
    animation->PlayQueued(hurt->name, st::QueueMode::PlayNow);
}

void AttackTriggerC::WhileAttackSet(int watk) {
  // Combo reads the mode once, as it starts, so a call during a combo takes effect with the next
  // one.
  whileAttack = watk == 2 ? whileAtk::WalkFree : watk == 1 ? whileAtk::Immobile : whileAtk::MeleeFwd;
}

// ---- helpers ----

void AttackTriggerC::SetControl(bool control) {
  // Combo and MagicSkill take control away only after their early exits and give it back at their
  // end; an exit added in between must give it back too.
  if (auto* motor = GetComponent<CharacterMotorC>()) motor->canControl = control;
}

void AttackTriggerC::LockOn(bool lockOn) {
  if (ARPGcameraC* follow = FollowCamera()) follow->lockOn = lockOn;
}

void AttackTriggerC::Voice(const st::Asset<st::AudioClip>& clip) {
  // The voice replaces whatever the creature's own source was playing.
  if (auto* source = GetComponent<st::AudioSource>()) {
    source->clip = clip;
    source->Play();
  }
}
