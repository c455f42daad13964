/*
 * Registers the skill list's fields by name and looks skills up by position, answering an id
 * outside the list with one shared blank skill, so callers get a usable reference without checking
 * first.
 */
#include "game/rpg/SkillDataC.h"

void SkillDataC::Skil::Describe(st::Fields<Skil>& f) {
  f.Field("skillName", &Skil::skillName)
      .Field("icon", &Skil::icon)
      .Field("skillPrefab", &Skil::skillPrefab)
      .Field("skillAnimation", &Skil::skillAnimation)
      .Field("manaCost", &Skil::manaCost)
      .Field("description", &Skil::description);
}

void SkillDataC::Describe(st::Fields<SkillDataC>& f) { f.Field("skill", &SkillDataC::skill); }

const SkillDataC::Skil& SkillDataC::SkillAt(int id) const {
  // Built once, on first use; the cost is cleared because a new Skil starts at 10.
  static const Skil nothing = [] {
    Skil blank;
    blank.manaCost = 0;
    return blank;
  }();
  return id >= 0 && static_cast<size_t>(id) < skill.size() ? skill[static_cast<size_t>(id)]
                                                           : nothing;
}
