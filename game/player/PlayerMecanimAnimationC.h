// PlayerMecanimAnimationC: feeds the creature's movement, jump and hurt into the parameters of
// its animator and plays attack, dodge and ailment states by name for the other components.
#pragma once

#include <cstdint>
#include <string>

#include "host/reflect/Fields.h"

namespace st {
class Animator;
class CharacterController;
}  // namespace st

class PlayerMecanimAnimationC : public st::Component {
 public:
  ST_COMPONENT(PlayerMecanimAnimationC)
  static void Describe(st::Fields<PlayerMecanimAnimationC>& f);

  st::Ref<st::SceneObject> player;     // with the character controller; own object if unset
  st::Ref<st::SceneObject> mainModel;  // with the animator
  st::Ref<st::Animator> animator;
  st::Ref<st::CharacterController> controller;  // taken from player when first active
  std::string moveHorizontalState = "horizontal";
  std::string moveVerticalState = "vertical";
  std::string jumpState = "jump";
  std::string hurtState = "hurt";
  bool jumping = false;
  bool attacking = false;  // the attack trigger is casting this frame
  bool flinch = false;     // the attack trigger flinches this frame

  void Start() override;
  void Update() override;
  // Combo, skill and dodge states: always out of the jump first.
  void AttackAnimation(std::string anim);
  // Ailment states (stun, web).
  void PlayAnim(std::string anim);
  // A newly equipped weapon: its type parameter and its idle state (called directly, as named
  // operations take one argument at most).
  void SetWeaponType(int32_t val, std::string idle);

 private:
  bool reported_ = false;  // a missing animator or controller was logged
};
