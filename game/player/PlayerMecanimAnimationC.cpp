#include "game/player/PlayerMecanimAnimationC.h"

#include "host/anim/Animator.h"
#include "host/core/Engine.h"
#include "host/io/LiveSceneContext.h"
#include "host/physics/CharacterController.h"

namespace {

// The attack controller is reached by its class name and field names, so either animation mode
// works on creatures that carry one and on creatures (and tests) that do not.
st::Component* AttackTrigger(const st::SceneObject& object) {
  return object.GetComponent("AttackTriggerC");
}

st::SceneObject* AttackTriggerModel(st::Engine& engine, st::Component& trigger) {
  const st::FieldInfo* field = trigger.type().FindField("mainModel");
  if (!field) return nullptr;
  st::Json path = field->save(&trigger);  // the object's path, or null
  return path.is_string() ? engine.FindByPath(path.get<std::string>()) : nullptr;
}

bool AttackTriggerFlag(st::Component* trigger, const char* name) {
  const st::FieldInfo* field = trigger ? trigger->type().FindField(name) : nullptr;
  if (!field) return false;
  st::Json value = field->save(trigger);
  return value.is_boolean() && value.get<bool>();
}

void SetAttackTriggerFlag(st::Engine& engine, st::Component& trigger, const char* name,
                          bool value) {
  if (const st::FieldInfo* field = trigger.type().FindField(name)) {
    st::LiveSceneContext context(engine);
    field->load(&trigger, st::Json(value), context);
  }
}

}  // namespace

void PlayerMecanimAnimationC::Describe(st::Fields<PlayerMecanimAnimationC>& f) {
  f.Field("player", &PlayerMecanimAnimationC::player)
      .Field("mainModel", &PlayerMecanimAnimationC::mainModel)
      .Field("animator", &PlayerMecanimAnimationC::animator)
      .Field("controller", &PlayerMecanimAnimationC::controller)
      .Field("moveHorizontalState", &PlayerMecanimAnimationC::moveHorizontalState)
      .Field("moveVerticalState", &PlayerMecanimAnimationC::moveVerticalState)
      .Field("jumpState", &PlayerMecanimAnimationC::jumpState)
      .Field("hurtState", &PlayerMecanimAnimationC::hurtState)
      .Field("jumping", &PlayerMecanimAnimationC::jumping)
      .Field("attacking", &PlayerMecanimAnimationC::attacking)
      .Field("flinch", &PlayerMecanimAnimationC::flinch)
      .Operation("AttackAnimation", &PlayerMecanimAnimationC::AttackAnimation)
      .Operation("PlayAnim", &PlayerMecanimAnimationC::PlayAnim);
}

void PlayerMecanimAnimationC::Start() {
  if (!player) player = &object();
  st::Component* trigger = AttackTrigger(object());
  if (!mainModel) {
    st::SceneObject* model = trigger ? AttackTriggerModel(engine(), *trigger) : nullptr;
    mainModel = model ? model : &object();
  }
  if (!animator) animator = mainModel->GetComponent<st::Animator>();
  controller = player->GetComponent<st::CharacterController>();
  if (trigger) SetAttackTriggerFlag(engine(), *trigger, "useMecanim", true);
}

void PlayerMecanimAnimationC::Update() {
  if (!animator || !controller) {
    // Once, not every frame.
    if (!reported_)
      engine().log().Write("PlayerMecanimAnimationC on " + object().path() +
                           " needs an animator and a player controller");
    reported_ = true;
    return;
  }
  st::Component* trigger = AttackTrigger(object());
  attacking = AttackTriggerFlag(trigger, "isCasting");
  flinch = AttackTriggerFlag(trigger, "flinch");
  animator->SetBool(hurtState, flinch);
  // The movement parameters hold their last values through an attack or a flinch.
  if (attacking || flinch) return;

  if (!controller->isGrounded()) {
    jumping = true;
    animator->SetBool(jumpState, true);
    return;
  }
  const st::Input& input = engine().input();
  animator->SetFloat(moveHorizontalState, input.GetAxis("Horizontal"));
  animator->SetFloat(moveVerticalState, input.GetAxis("Vertical"));
  if (jumping) {
    jumping = false;
    animator->SetBool(jumpState, false);
  }
}

void PlayerMecanimAnimationC::AttackAnimation(std::string anim) {
  if (!animator) return;
  animator->SetBool(jumpState, false);
  animator->Play(anim);
}

void PlayerMecanimAnimationC::PlayAnim(std::string anim) {
  if (animator) animator->Play(anim);
}

void PlayerMecanimAnimationC::SetWeaponType(int32_t val, std::string idle) {
  if (!animator) return;
  animator->SetInteger("weaponType", val);
  animator->Play(idle);
}
