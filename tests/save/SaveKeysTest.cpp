// The store's keys: every form with slots 0 to 2 and element indices past 9, and the record
// fields' literals in a slot and in the hand-off record.
#include <gtest/gtest.h>

#include "game/save/SaveKeys.h"

namespace {

using savekeys::RecordKeys;

// Name, element index and slot are joined with no separator, so a key can only be read back while
// the slot stays a single digit: Item122 is element 12 of slot 2, and Questp1002 is element 100 of
// slot 2. A change in order or padding would make keys already in a player's store unreachable,
// which is why the expected texts are spelled out here and not built.
TEST(SaveKeysTest, TheFormsSpellNumbersAsDecimalWithTheSlotLast) {
  struct Case {
    std::string key, expected;
  };
  const Case cases[] = {
      {savekeys::SlotKey("PlayerLevel", 0), "PlayerLevel0"},
      {savekeys::SlotKey("PlayerLevel", 1), "PlayerLevel1"},
      {savekeys::SlotKey("PreviousSave", 2), "PreviousSave2"},
      {savekeys::SlotElementKey("Item", 0, 0), "Item00"},
      {savekeys::SlotElementKey("Item", 9, 1), "Item91"},
      {savekeys::SlotElementKey("Item", 12, 2), "Item122"},
      {savekeys::SlotElementKey("ItemQty", 15, 0), "ItemQty150"},
      {savekeys::SlotElementKey("Questp", 19, 1), "Questp191"},
      {savekeys::SlotElementKey("Questp", 100, 2), "Questp1002"},
      {savekeys::HandOffElementKey("TempItem", 3), "TempItem3"},
      {savekeys::HandOffElementKey("TempItem", 10), "TempItem10"},
      {savekeys::HandOffElementKey("TempSkillList", 8), "TempSkillList8"},
      {savekeys::IndexedKey("ImageName_", 0), "ImageName_0"},
      {savekeys::ImageClickKey(11), "Imageclick_11"},
      {savekeys::StoreLinkKey(2), "storeLink2"},
      {savekeys::ImageLinkKey(2), "imgLink2"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

// The hand-off literal cannot be derived from the slot's by one rule, so pairs are listed:
// PlayerMaxHP1 becomes TempPlayerMaxHP, but PlayerID2 becomes TempID.
TEST(SaveKeysTest, ARecordFieldHasItsLiteralInEachRecord) {
  struct Case {
    savekeys::RecordField field;
    int index;  // -1: a field of one value
    int slot;   // -1: the hand-off record
    std::string expected;
  };
  const Case cases[] = {
      {savekeys::kName, -1, 0, "Name0"},
      {savekeys::kName, -1, -1, "TempName"},
      {savekeys::kId, -1, 2, "PlayerID2"},
      {savekeys::kId, -1, -1, "TempID"},
      {savekeys::kMaxHealth, -1, 1, "PlayerMaxHP1"},
      {savekeys::kMaxHealth, -1, -1, "TempPlayerMaxHP"},
      {savekeys::kHealth, -1, 2, "PlayerHP2"},
      {savekeys::kCash, -1, -1, "TempCash"},
      {savekeys::kWeapon, -1, 0, "WeaEquip0"},
      {savekeys::kArmor, -1, -1, "TempArmoEquip"},
      {savekeys::kItem, 12, 2, "Item122"},
      {savekeys::kItem, 3, -1, "TempItem3"},
      {savekeys::kItemQuantity, 10, 1, "ItemQty101"},
      {savekeys::kEquipment, 7, -1, "TempEquipm7"},
      {savekeys::kQuestSize, -1, 1, "QuestSize1"},
      {savekeys::kQuestProgress, 11, 0, "Questp110"},
      {savekeys::kQuestSlotSize, -1, -1, "TempQuestSlotSize"},
      {savekeys::kQuestSlot, 4, -1, "TempQuestslot4"},
      {savekeys::kSkill, 2, 1, "Skill21"},
      {savekeys::kSkillList, 8, -1, "TempSkillList8"},
  };
  for (const Case& c : cases) {
    // A negative slot stands for the hand-off record, whose keys carry no slot digit.
    const RecordKeys keys = c.slot < 0 ? RecordKeys::HandOff() : RecordKeys::Slot(c.slot);
    // A negative index selects the one-argument Of, for fields of one value. The row with index 12
    // and slot 2 goes through Slot(2).Of(kItem, 12) and gives Item122.
    EXPECT_EQ(c.index < 0 ? keys.Of(c.field) : keys.Of(c.field, c.index), c.expected);
  }
}

}  // namespace
