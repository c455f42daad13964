/*
 * Copies a character field by field between its components and the preference store, with
 * RecordKeys turning each field into the key of a slot or of the hand-off record. Of gathers the
 * four components; Write and Read dereference them untested, so a caller checks Parts::complete
 * first. Read restores statistics, bags, quests and skills in turn and leaves the name and id to
 * ReadIdentity. The three Point functions then turn the hostiles, the minimap and the main camera
 * to the character now in play.
 */
#include "game/save/CharacterRecord.h"

#include <algorithm>
#include <vector>

#include "game/ai/AIsetC.h"
#include "game/combat/AttackTriggerC.h"
#include "game/player/ARPGcameraC.h"
#include "game/player/MinimapCameraC.h"
#include "game/player/MinimapOnOffC.h"
#include "game/rpg/InventoryC.h"
#include "game/rpg/QuestStatC.h"
#include "game/rpg/SkillWindowC.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"

namespace characterrecord {

using savekeys::RecordKeys;

namespace {

// A worn weapon put on again from outside the bag: one past its end, never a slot of it.
constexpr int kOutsideTheBag = InventoryC::kEquipmentSlots + 5;

// Writes as many elements as the array has now and removes none, so keys of a longer array saved
// earlier stay in the store.
template <typename Array>
void WriteArray(st::Prefs& prefs, const RecordKeys& keys, const savekeys::RecordField& field,
                const Array& values) {
  for (size_t i = 0; i < values.size(); ++i)
    prefs.SetInt(keys.Of(field, static_cast<int>(i)), values[i]);
}

// Every element of the receiving array; elements never saved read 0.
template <typename Array>
void ReadArray(const st::Prefs& prefs, const RecordKeys& keys, const savekeys::RecordField& field,
               Array& values) {
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = prefs.GetInt(keys.Of(field, static_cast<int>(i)));
}

}  // namespace

// A component the character lacks comes back as null, which is what Parts::complete looks for.
Parts Of(st::SceneObject& character) {
  return {character.GetComponent<StatusC>(), character.GetComponent<InventoryC>(),
          character.GetComponent<SkillWindowC>(), character.GetComponent<QuestStatC>()};
}

// A field added here needs its counterpart in the Read helpers under the same key, or it is stored
// but never restored.
void Write(st::Prefs& prefs, const RecordKeys& keys, const Parts& parts, st::Vec3 position) {
  const StatusC& status = *parts.status;
  const InventoryC& inventory = *parts.inventory;
  const SkillWindowC& skills = *parts.skills;
  const QuestStatC& quests = *parts.quests;
  // A slot has a mark of its own; the hand-off record uses the bare key, which WriteLastPosition
  // sets as well.
  prefs.SetInt(keys.isSlot() ? savekeys::SlotKey(savekeys::kPreviousSave, keys.slot())
                             : std::string(savekeys::kPreviousSave),
               savekeys::kMarked);
  prefs.SetString(keys.Of(savekeys::kName), status.characterName);
  // For the hand-off record `position` is ignored, and the last recorded position stays as
  // WriteLastPosition left it.
  if (keys.isSlot()) {
    prefs.SetFloat(savekeys::kPlayerX, position.x);
    prefs.SetFloat(savekeys::kPlayerY, position.y);
    prefs.SetFloat(savekeys::kPlayerZ, position.z);
  }
  prefs.SetInt(keys.Of(savekeys::kId), status.characterId);
  prefs.SetInt(keys.Of(savekeys::kLevelField), status.level);
  prefs.SetInt(keys.Of(savekeys::kAtk), status.atk);
  prefs.SetInt(keys.Of(savekeys::kDef), status.def);
  prefs.SetInt(keys.Of(savekeys::kMatk), status.matk);
  prefs.SetInt(keys.Of(savekeys::kMdef), status.mdef);
  prefs.SetInt(keys.Of(savekeys::kExp), status.exp);
  prefs.SetInt(keys.Of(savekeys::kMaxExp), status.maxExp);
  prefs.SetInt(keys.Of(savekeys::kMaxHealth), status.maxHealth);
  // The hand-off record gets no current health, so it has to be read with Health::Full;
  // Health::Saved would find no value written for it.
  if (keys.isSlot()) prefs.SetInt(keys.Of(savekeys::kHealth), status.health);
  prefs.SetInt(keys.Of(savekeys::kMaxMana), status.maxMana);
  prefs.SetInt(keys.Of(savekeys::kStatusPoint), status.statusPoint);
  prefs.SetInt(keys.Of(savekeys::kCash), inventory.cash);
  for (size_t i = 0; i < inventory.itemSlot.size(); ++i) {
    // Both bags are walked by the length of itemSlot, so itemQuantity must be at least as long,
    // here and in ReadInventory.
    prefs.SetInt(keys.Of(savekeys::kItem, static_cast<int>(i)), inventory.itemSlot[i]);
    prefs.SetInt(keys.Of(savekeys::kItemQuantity, static_cast<int>(i)), inventory.itemQuantity[i]);
  }
  WriteArray(prefs, keys, savekeys::kEquipment, inventory.equipment);
  prefs.SetInt(keys.Of(savekeys::kWeapon), inventory.weaponEquip);
  prefs.SetInt(keys.Of(savekeys::kArmor), inventory.armorEquip);
  // The length is stored because old elements are not removed: when a list of 5 shrinks to 3,
  // elements 3 and 4 remain in the store, and only the 3 kept here stops them from being read
  // back.
  prefs.SetInt(keys.Of(savekeys::kQuestSize), static_cast<int>(quests.questProgress.size()));
  WriteArray(prefs, keys, savekeys::kQuestProgress, quests.questProgress);
  prefs.SetInt(keys.Of(savekeys::kQuestSlotSize), static_cast<int>(quests.questSlot.size()));
  WriteArray(prefs, keys, savekeys::kQuestSlot, quests.questSlot);
  WriteArray(prefs, keys, savekeys::kSkill, skills.skill);
  WriteArray(prefs, keys, savekeys::kSkillList, skills.skillListSlot);
}

st::Vec3 LastPosition(const st::Prefs& prefs) {
  return {prefs.GetFloat(savekeys::kPlayerX), prefs.GetFloat(savekeys::kPlayerY),
          prefs.GetFloat(savekeys::kPlayerZ)};
}

void WriteLastPosition(st::Prefs& prefs, st::Vec3 position) {
  prefs.SetInt(savekeys::kPreviousSave, savekeys::kMarked);
  prefs.SetFloat(savekeys::kPlayerX, position.x);
  prefs.SetFloat(savekeys::kPlayerY, position.y);
  prefs.SetFloat(savekeys::kPlayerZ, position.z);
}

namespace {

void ReadStatistics(const st::Prefs& prefs, const RecordKeys& keys, StatusC& status,
                    Health health) {
  status.level = prefs.GetInt(keys.Of(savekeys::kLevelField));
  status.atk = prefs.GetInt(keys.Of(savekeys::kAtk));
  status.def = prefs.GetInt(keys.Of(savekeys::kDef));
  status.matk = prefs.GetInt(keys.Of(savekeys::kMatk));
  status.mdef = prefs.GetInt(keys.Of(savekeys::kMdef));
  status.exp = prefs.GetInt(keys.Of(savekeys::kExp));
  status.maxExp = prefs.GetInt(keys.Of(savekeys::kMaxExp));
  status.maxHealth = prefs.GetInt(keys.Of(savekeys::kMaxHealth));
  // maxHealth has to be read before this line, because a full read copies it.
  status.health = health == Health::Saved ? prefs.GetInt(keys.Of(savekeys::kHealth))
                                          : status.maxHealth;
  status.maxMana = prefs.GetInt(keys.Of(savekeys::kMaxMana));
  // Current mana is not part of the record, so each load gives it back full, whichever health was
  // asked for.
  status.mana = static_cast<float>(status.maxMana);
  status.statusPoint = prefs.GetInt(keys.Of(savekeys::kStatusPoint));
}

void ReadInventory(const st::Prefs& prefs, const RecordKeys& keys, InventoryC& inventory) {
  inventory.cash = prefs.GetInt(keys.Of(savekeys::kCash));
  for (size_t i = 0; i < inventory.itemSlot.size(); ++i) {
    inventory.itemSlot[i] = prefs.GetInt(keys.Of(savekeys::kItem, static_cast<int>(i)));
    inventory.itemQuantity[i] = prefs.GetInt(keys.Of(savekeys::kItemQuantity, static_cast<int>(i)));
  }
  ReadArray(prefs, keys, savekeys::kEquipment, inventory.equipment);
  // Cleared before the stored weapon is put on, so that EquipItem does not find the weapon worn
  // before the load still in place. It also stays 0 when the record holds no weapon.
  inventory.weaponEquip = 0;
  inventory.armorEquip = prefs.GetInt(keys.Of(savekeys::kArmor));
  // A stored 0 means that no weapon was worn. The bags are already filled by now, so the index
  // given to EquipItem has to lie outside them, or a restored slot could be taken for the weapon's
  // source.
  if (const int weapon = prefs.GetInt(keys.Of(savekeys::kWeapon)); weapon != 0) {
    inventory.EquipItem(weapon, kOutsideTheBag);
  } else {
    // Bare hands again: what the character held before the load is gone from it.
    inventory.RemoveWeaponMesh();
    auto* attack = inventory.object().GetComponent<AttackTriggerC>();
    // Without a fistPrefab the controller keeps the attack it had.
    if (attack && inventory.fistPrefab) attack->attackPrefab = inventory.fistPrefab;
  }
  // The armour's bonuses count too when no weapon was put on.
  inventory.RecomputeBonuses();
}

void ReadSkills(const st::Prefs& prefs, const RecordKeys& keys, SkillWindowC& skills) {
  ReadArray(prefs, keys, savekeys::kSkill, skills.skill);
  ReadArray(prefs, keys, savekeys::kSkillList, skills.skillListSlot);
  // Comes after both arrays are filled, since the assignment works from their contents.
  skills.AssignAllSkill();
}

// A new array of the stored length, each element from its key.
void ReadSizedArray(const st::Prefs& prefs, const RecordKeys& keys,
                    const savekeys::RecordField& size, const savekeys::RecordField& field,
                    std::vector<int32_t>& values) {
  // The stored length is clamped before the cast: -3 gives an empty list and 5000 gives 1000
  // elements. Unclamped, a negative length would turn into an enormous size_t.
  const int stored = prefs.GetInt(keys.Of(size));
  // The vector gets its length first because ReadArray fills only the elements that are already
  // there.
  values.assign(static_cast<size_t>(std::clamp(stored, 0, kLongestQuestList)), 0);
  ReadArray(prefs, keys, field, values);
}

// The two lists have separate lengths, so one may be longer than the other after a load.
void ReadQuests(const st::Prefs& prefs, const RecordKeys& keys, QuestStatC& quests) {
  ReadSizedArray(prefs, keys, savekeys::kQuestSize, savekeys::kQuestProgress,
                 quests.questProgress);
  ReadSizedArray(prefs, keys, savekeys::kQuestSlotSize, savekeys::kQuestSlot, quests.questSlot);
}

}  // namespace

void Read(const st::Prefs& prefs, const RecordKeys& keys, const Parts& parts, Health health) {
  ReadStatistics(prefs, keys, *parts.status, health);
  ReadInventory(prefs, keys, *parts.inventory);
  ReadQuests(prefs, keys, *parts.quests);
  ReadSkills(prefs, keys, *parts.skills);
}

void ReadIdentity(const st::Prefs& prefs, const RecordKeys& keys, StatusC& status) {
  status.characterId = prefs.GetInt(keys.Of(savekeys::kId));
  status.characterName = prefs.GetString(keys.Of(savekeys::kName));
}

// The target is one particular transform, so this has to be called again whenever the character is
// replaced by a new object.
void PointHostilesAt(st::Engine& engine, st::Transform& character) {
  for (st::SceneObject* hostile : engine.FindAllWithTag("Enemy")) {
    if (hostile->destroyPending()) continue;
    if (auto* ai = hostile->GetComponent<AIsetC>()) ai->followTarget = &character;
  }
}

void PointMinimapAt(st::Engine& engine, st::Transform& character) {
  st::SceneObject* minimap = engine.FindWithTag("Minimap");
  if (!minimap) return;
  // The camera is reached in two steps: the tagged object's MinimapOnOffC names the camera object,
  // and that one carries the MinimapCameraC. If a link is missing, the minimap is left as it is.
  const auto* onOff = minimap->GetComponent<MinimapOnOffC>();
  if (!onOff || !onOff->minimapCam) return;
  if (auto* camera = onOff->minimapCam->GetComponent<MinimapCameraC>()) camera->target = &character;
}

st::Transform* PointCameraAt(st::Engine& engine, st::Transform& character) {
  st::SceneObject* camera = engine.FindWithTag("MainCamera");
  if (!camera) return nullptr;
  // A camera without an ARPGcameraC follows nothing new, but its transform is still returned.
  if (auto* follow = camera->GetComponent<ARPGcameraC>()) follow->target = &character;
  return &camera->transform();
}

}  // namespace characterrecord
