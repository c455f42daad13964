// BulletStatusC: the damage carrier of every attack. Armed once with the attacker's values and
// side, it rolls its damage and hits the opposing side's characters that its volume touches:
// their StatusC takes the damage, a popup shows the number, and the carrier goes unless it
// pierces.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/reflect/Fields.h"

class StatusC;

class BulletStatusC final : public st::Component {
 public:
  ST_COMPONENT(BulletStatusC)
  static void Describe(st::Fields<BulletStatusC>& f);

  enum class AtkType { Physic, Magic };
  // The row of the target's element table.
  enum class Elementala { Normal, Fire, Ice, Earth, Lightning };

  // Which way a contact between a side and a target tag goes.
  enum class Pairing { None, Outgoing, Incoming };
  static Pairing PairingOf(std::string_view shooterTag, std::string_view targetTag);

  int32_t damage = 10;     // lower bound of the carrier's own base damage
  int32_t damageMax = 20;  // upper bound, exclusive
  int32_t playerAttack = 5;
  int32_t totalDamage = 0;
  int32_t variance = 15;  // percent of spread around 100
  std::string shooterTag = "Player";
  st::Ref<st::SceneObject> shooter;
  st::Template Popup;  // carries a DamagePopupC
  st::Template hitEffect;
  bool flinch = false;     // knocks the target back
  bool penetrate = false;  // survives its hits
  std::string popDamage;
  AtkType AttackType = AtkType::Physic;
  Elementala element = Elementala::Normal;

  // Arms a freshly cloned carrier with the attacker's physical and magic attack, its side and
  // itself; rolls the damage.
  void Setting(int str, int mag, std::string tag, st::SceneObject* owner);

  // Whether this carrier may still act on a contact with `target`: a carrier that has gone
  // with its hit counts only for the target of that hit (its riders act on the same contact).
  bool StillHits(const st::SceneObject& target) const;

  void Start() override;
  void OnTriggerEnter(st::Collider& other) override;

 private:
  void ClampVariance();
  std::string Deal(StatusC& target);
  void ShowPopup(st::Vec3 position, const std::string& text);
  void Finish(st::SceneObject& target);

  st::Ref<st::SceneObject> lastTarget_;
};

namespace st {
template <>
struct EnumNames<BulletStatusC::AtkType> {
  static constexpr std::array<std::string_view, 2> names{"Physic", "Magic"};
};
template <>
struct EnumNames<BulletStatusC::Elementala> {
  static constexpr std::array<std::string_view, 5> names{"Normal", "Fire", "Ice", "Earth",
                                                         "Lightning"};
};
}  // namespace st
