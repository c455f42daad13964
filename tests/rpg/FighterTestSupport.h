// The fighter of rpg_fighter.json: its attack controller, bag, skill window and animation, after
// its first frame, with a helper to walk it into a pick-up.
#pragma once

#include <string>

#include "game/combat/AttackTriggerC.h"
#include "game/player/PlayerAnimationC.h"
#include "game/rpg/SkillWindowC.h"
#include "tests/rpg/RpgTestSupport.h"

namespace rpgtest {

struct Fighter : PlayedScene {
  // `name`: "Fighter" on named clips, or "Params" on the animator (switched on in its place).
  explicit Fighter(const std::string& name = "Fighter") : PlayedScene("rpg_fighter.json") {
    if (name != "Fighter") {
      engine.FindByPath("Fighter")->SetActive(false);
      engine.FindByPath(name)->SetActive(true);
    }
    object = engine.FindByPath(name);
    attack = object->GetComponent<AttackTriggerC>();
    inventory = object->GetComponent<InventoryC>();
    skills = object->GetComponent<SkillWindowC>();
    status = object->GetComponent<StatusC>();
    animation = object->GetComponent<PlayerAnimationC>();
    Frame();
  }

  // Puts the fighter where a pick-up lies and lets the physics find the contact.
  void WalkTo(const char* pickup) {
    object->transform().SetPosition(engine.FindByPath(pickup)->transform().position() -
                                    st::Vec3{0, 1, 0});
    Seconds(0.1f);
  }

  st::SceneObject* object = nullptr;
  AttackTriggerC* attack = nullptr;
  InventoryC* inventory = nullptr;
  SkillWindowC* skills = nullptr;
  StatusC* status = nullptr;
  PlayerAnimationC* animation = nullptr;
};

inline std::string ClipName(const st::Asset<st::AnimationClip>& clip) {
  return clip ? clip->name : "";
}

}  // namespace rpgtest
