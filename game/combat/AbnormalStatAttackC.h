// AbnormalStatAttackC: an ailment rider on a damage carrier: a chance of poisoning, silencing,
// stunning or webbing the character of the other side that the carrier touches.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/reflect/Fields.h"

class AbnormalStatAttackC : public st::Component {
 public:
  ST_COMPONENT(AbnormalStatAttackC)
  static void Describe(st::Fields<AbnormalStatAttackC>& f);

  // The ailment numbers of StatusC.ApplyAbnormalStat.
  enum class AbStat { Poison, Silence, Stun, WebbedUp };

  AbStat inflictStatus = AbStat::Poison;
  int32_t chance = 100;          // percent
  float statusDuration = 5.5f;   // seconds; for poison the number of ticks
  std::string shooterTag = "Player";  // the carrier's side, taken when first active

  void Start() override { TakeSide(); }
  void OnTriggerEnter(st::Collider& other) override;

 private:
  // Takes the carrier's side once; a contact in the physics step before the first frame takes
  // it then, so an enemy's rider never starts out on the player's side.
  void TakeSide();
  bool sideTaken_ = false;
};

namespace st {
template <>
struct EnumNames<AbnormalStatAttackC::AbStat> {
  static constexpr std::array<std::string_view, 4> names{"Poison", "Silence", "Stun", "WebbedUp"};
};
}  // namespace st
