// SkillDataC: the skill database, each skill addressed by its position; id 0 is the blank skill
// of an empty shortcut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class SkillDataC : public st::Component {
 public:
  ST_COMPONENT(SkillDataC)
  static void Describe(st::Fields<SkillDataC>& f);

  class Skil {
   public:
    static constexpr std::string_view kTypeName = "SkillDataC.Skil";
    static void Describe(st::Fields<Skil>& f);

    std::string skillName;
    st::Asset<st::Texture> icon;  // in the skill window and on the skill buttons
    st::Template skillPrefab;     // what a cast creates
    st::Asset<st::AnimationClip> skillAnimation;
    int32_t manaCost = 10;
    std::string description;
  };

  std::vector<Skil> skill = std::vector<Skil>(3);

  bool Has(int id) const { return id > 0 && static_cast<size_t>(id) < skill.size(); }
  // The skill of an id; an id the list does not hold reads as a skill of nothing that costs 0.
  const Skil& SkillAt(int id) const;
};
