// SaveKeys: every key the game keeps in the preferences store, and the one place that spells
// their forms. Stored games rely on these exact texts: never rename one.
//
//   plain          the literal itself                   "Totalscore"
//   slot           literal + slot                       "PlayerLevel1"
//   slot element   literal + element index + slot       "Item122" (element 12 of slot 2)
//   hand-off       literal, or literal + element index  "TempItem3"
//   indexed        literal + index                      "ImageName_0"
//
// Numbers are decimal without leading zeros; the slot is always the last character.
#pragma once

#include <string>
#include <string_view>

namespace st {
class SceneObject;
}

namespace savekeys {

inline constexpr int kSlots = 3;  // save slots 0 to 2
// "PreviousSave" of a slot, the last position's mark, and "Loadgame" hold this once set.
inline constexpr int kMarked = 10;

// ---- plain keys ----
inline constexpr std::string_view kTotalScore = "Totalscore";
inline constexpr std::string_view kSaveSlot = "SaveSlot";
inline constexpr std::string_view kLoadGame = "Loadgame";
inline constexpr std::string_view kPlayerX = "PlayerX";
inline constexpr std::string_view kPlayerY = "PlayerY";
inline constexpr std::string_view kPlayerZ = "PlayerZ";
inline constexpr std::string_view kPreviousSave = "PreviousSave";  // also a slot key's literal
inline constexpr std::string_view kBannerId = "ID_2";
inline constexpr std::string_view kLevel = "Level";

// A creature's ownership key: the text form of its scene object, "Basaltor (SceneObject)".
std::string OwnershipKey(const st::SceneObject& creature);

// ---- one field of a character's record: its literal in a slot and in the hand-off record ----
struct RecordField {
  std::string_view slot;
  std::string_view handOff;  // empty: the hand-off record does not hold it
};

inline constexpr RecordField kName{"Name", "TempName"};
inline constexpr RecordField kId{"PlayerID", "TempID"};
inline constexpr RecordField kLevelField{"PlayerLevel", "TempPlayerLevel"};
inline constexpr RecordField kAtk{"PlayerATK", "TempPlayerATK"};
inline constexpr RecordField kDef{"PlayerDEF", "TempPlayerDEF"};
inline constexpr RecordField kMatk{"PlayerMATK", "TempPlayerMATK"};
inline constexpr RecordField kMdef{"PlayerMDEF", "TempPlayerMDEF"};
inline constexpr RecordField kExp{"PlayerEXP", "TempPlayerEXP"};
inline constexpr RecordField kMaxExp{"PlayerMaxEXP", "TempPlayerMaxEXP"};
inline constexpr RecordField kMaxHealth{"PlayerMaxHP", "TempPlayerMaxHP"};
inline constexpr RecordField kHealth{"PlayerHP", {}};
inline constexpr RecordField kMaxMana{"PlayerMaxMP", "TempPlayerMaxMP"};
inline constexpr RecordField kStatusPoint{"PlayerSTP", "TempPlayerSTP"};
inline constexpr RecordField kCash{"Cash", "TempCash"};
inline constexpr RecordField kItem{"Item", "TempItem"};                  // by element
inline constexpr RecordField kItemQuantity{"ItemQty", "TempItemQty"};    // by element
inline constexpr RecordField kEquipment{"Equipm", "TempEquipm"};         // by element
inline constexpr RecordField kWeapon{"WeaEquip", "TempWeaEquip"};
inline constexpr RecordField kArmor{"ArmoEquip", "TempArmoEquip"};
inline constexpr RecordField kQuestSize{"QuestSize", "TempQuestSize"};
inline constexpr RecordField kQuestProgress{"Questp", "TempQuestp"};     // by element
inline constexpr RecordField kQuestSlotSize{"QuestSlotSize", "TempQuestSlotSize"};
inline constexpr RecordField kQuestSlot{"Questslot", "TempQuestslot"};   // by element
inline constexpr RecordField kSkill{"Skill", "TempSkill"};               // by element, 0 to 2
inline constexpr RecordField kSkillList{"SkillList", "TempSkillList"};   // by element

// ---- the forms ----
std::string SlotKey(std::string_view literal, int slot);
std::string SlotElementKey(std::string_view literal, int index, int slot);
std::string HandOffElementKey(std::string_view literal, int index);
std::string IndexedKey(std::string_view literal, int index);

// The promotion cache, by promotion.
inline std::string StoreLinkKey(int i) { return IndexedKey("storeLink", i); }
inline std::string ImageLinkKey(int i) { return IndexedKey("imgLink", i); }
inline std::string ImageNameKey(int i) { return IndexedKey("ImageName_", i); }
inline std::string ImageClickKey(int i) { return IndexedKey("Imageclick_", i); }

// Where one character record lives: a save slot, or the hand-off record of the retry.
class RecordKeys {
 public:
  static RecordKeys Slot(int slot) { return RecordKeys(slot); }
  static RecordKeys HandOff() { return RecordKeys(-1); }

  bool isSlot() const { return slot_ >= 0; }
  int slot() const { return slot_; }
  // The key of a field, and of element `index` of an array field. A field the hand-off record
  // does not hold has no key there: asking for it is a programming error.
  std::string Of(const RecordField& field) const;
  std::string Of(const RecordField& field, int index) const;

 private:
  explicit RecordKeys(int slot) : slot_(slot) {}
  int slot_;
};

}  // namespace savekeys
