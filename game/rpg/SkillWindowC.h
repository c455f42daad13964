// SkillWindowC: the skills the player has learned, the three shortcut slots the attack
// controller casts from, and the skills learned on reaching a level. It copies a chosen skill's
// cost, cast object, clip and icon from the skill database into the attack controller's
// shortcut arrays, shows a notice when a skill is learned, and draws a window of two pages: the
// three shortcuts, and the list of learned skills a shortcut is filled from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/rpg/NumberText.h"
#include "host/gui/GuiSkin.h"
#include "host/reflect/Fields.h"

class SkillDataC;
class AttackTriggerC;

class SkillWindowC : public st::Component {
 public:
  ST_COMPONENT(SkillWindowC)
  static void Describe(st::Fields<SkillWindowC>& f);

  static constexpr int kShortcuts = 3;
  static constexpr int kListLength = 9;
  static constexpr float kNoticeSeconds = 10.5f;  // of game time

  // A skill learned once the character's level reaches `level`.
  class LearnSkillLV {
   public:
    static constexpr std::string_view kTypeName = "SkillWindowC.LearnSkillLV";
    static void Describe(st::Fields<LearnSkillLV>& f);
    int32_t level = 1;
    int32_t skillId = 1;
  };

  st::Ref<st::SceneObject> player;    // whose attack controller casts; own object if unset
  st::Ref<st::SceneObject> database;  // carries the SkillDataC
  std::array<int32_t, kShortcuts> skill{};           // skill id of shortcuts 1 to 3; 0 empty
  std::array<int32_t, kListLength> skillListSlot{};  // learned skill ids in learning order
  std::vector<LearnSkillLV> learnSkill = std::vector<LearnSkillLV>(2);
  bool menu = false;  // the window is open
  bool shortcutPage = true;
  bool skillListPage = false;
  int32_t skillSelect = 0;  // the shortcut (0 to 2) being filled from the list
  st::Rect windowRect = {360, 80, 360, 185};  // GUI pixels
  st::Rect originalRect;                      // home; windowRect when first active
  st::GuiStyle textStyle;   // the list's names and costs
  st::GuiStyle textStyle2;  // the notice of a learned skill
  st::GuiSkin skin;         // the window's look
  bool showSkillLearned = false;
  std::string showSkillName;
  int32_t pageMultiply = 8;  // rows a list page; page 2 starts at this list position
  int32_t page = 0;          // list position of the first row shown
  bool autoAssignSkill = false;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // Puts the learned skill at list position `sk` into shortcut `id` (0 to 2).
  void AssignSkill(int id, int sk);
  void AssignAllSkill();
  // Learns every skill of the level table whose level is `lv` or lower.
  void LearnSkillByLevel(int lv);
  void AddSkill(int id);
  st::Routine ShowLearnedSkill(int id);
  void OnOffMenu();
  void ResetPosition();
  void SkillShortcut(int windowID);
  void AllSkill(int windowID);

 private:
  st::SceneObject& Player();
  const SkillDataC* Database();
  // Copies skill `id` of the database into the attack controller's shortcut `slot`.
  void CopyToAttack(int slot, int id);
  // Where the learned-skill notice reads in full: its own place, or beside the open window
  // when the window lies over that place.
  st::Rect NoticeRect(int screenWidth, int screenHeight) const;

  bool databaseMissingLogged_ = false;
  bool cursorWasLocked_ = false;  // the cursor's lock when the window opened
  uint32_t notices_ = 0;          // notices started; only the latest one's end hides it
  std::string noticeText_;
  NumberText number_;
};
