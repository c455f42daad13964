// HealingSkillC: turns a cast into healing and a buff on the caster, with a popup of the health
// restored; the cast object goes at once.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/reflect/Fields.h"

class HealingSkillC : public st::Component {
 public:
  ST_COMPONENT(HealingSkillC)
  static void Describe(st::Fields<HealingSkillC>& f);

  // The buff numbers of StatusC.ApplyBuff.
  enum class buff { None, Barrier, MagicBarrier, Brave, Faith };

  int32_t hpRestore = 0;  // health restored before the spread
  int32_t variance = 15;  // percent
  st::Template Popup;     // carries a DamagePopupC
  buff buffs = buff::None;
  int32_t statusAmount = 0;     // the buff's strength
  float statusDuration = 5.5f;  // the buff's seconds
  st::Template hitEffect;
  st::Ref<st::SceneObject> target;  // the caster, taken from the carrier

  void Start() override;
};

namespace st {
template <>
struct EnumNames<HealingSkillC::buff> {
  static constexpr std::array<std::string_view, 5> names{"None", "Barrier", "MagicBarrier",
                                                         "Brave", "Faith"};
};
}  // namespace st
