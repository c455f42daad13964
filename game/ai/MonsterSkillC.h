// MonsterSkillC: on a fixed rhythm picks one of the creature's skills, shows its cast effect and
// asks AIsetC to cast it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/anim/AnimationClip.h"
#include "host/reflect/Fields.h"

class MonsterSkillC : public st::Component {
 public:
  ST_COMPONENT(MonsterSkillC)
  static void Describe(st::Fields<MonsterSkillC>& f);

  class SkillSetting {
   public:
    static constexpr std::string_view kTypeName = "MonsterSkillC.SkillSetting";
    static void Describe(st::Fields<SkillSetting>& f);

    std::string skillName;  // a label
    st::Template skillPrefab;  // the skill's damage carrier
    st::Asset<st::AnimationClip> skillAnimation;
    st::Template castEffect;  // shown while the skill is cast
    float castTime = 0.5f;    // seconds the cast effect stays
    float delayTime = 1.5f;   // seconds after it before the cycle ends
  };

  st::Ref<st::SceneObject> mainModel;  // where cast effects appear; own object when unset
  float skillDistance = 4.5f;  // a target further than this is out of the skill's reach
  float delay = 2.0f;          // seconds from the end of one skill to the next attempt
  bool begin = false;
  bool onSkill = false;
  float wait = 0;
  st::Ref<st::SceneObject> eff;  // the cast effect shown now
  std::vector<SkillSetting> skillSet = std::vector<SkillSetting>(1);

  static constexpr float kWarmUp = 1.5f;  // seconds before the first skill

  void Start() override;
  void Update() override;

  st::Routine Begin();
  st::Routine UseSkill();
};
