// CharacterRecord: a character's statistics, bags, worn equipment, quests and skills written to and read
// from the store, under the keys of a save slot or of the hand-off record the retry reads. The
// whole record is written in one call, so the frame's single commit stores all of it or none.
#pragma once

#include "game/save/SaveKeys.h"
#include "host/core/Math.h"

namespace st {
class Engine;
class Prefs;
class SceneObject;
class Transform;
}  // namespace st
class StatusC;
class InventoryC;
class SkillWindowC;
class QuestStatC;

namespace characterrecord {

// The parts of a character a record holds.
struct Parts {
  StatusC* status = nullptr;
  InventoryC* inventory = nullptr;
  SkillWindowC* skills = nullptr;
  QuestStatC* quests = nullptr;
  // Every part is there; a record of some parts only would mix two games.
  bool complete() const { return status && inventory && skills && quests; }
};

Parts Of(st::SceneObject& character);

// The whole record, in the order a save writes it: the mark that the record holds a save, the
// name, (in a slot) the position and the current health, the statistics, the bags, the worn
// equipment, the quests with their lengths and the skills.
void Write(st::Prefs& prefs, const savekeys::RecordKeys& keys, const Parts& parts,
           st::Vec3 position);

// The last recorded position, shared by every slot, and its mark.
st::Vec3 LastPosition(const st::Prefs& prefs);
void WriteLastPosition(st::Prefs& prefs, st::Vec3 position);

// Which health a read gives: the saved one (a load from the in-game menu) or full (a load when
// the scene starts, and a retry).
enum class Health { Saved, Full };

// The longest quest list a record is read back at; a stored length past it is a damaged store.
inline constexpr int kLongestQuestList = 1000;

// Everything of the record but the name and id, into a complete character: level, attack and
// defence values, experience, health, mana and status points; cash, both bags and what is worn,
// with the weapon's model, attack and bonuses put on again; both quest arrays at their stored
// lengths; the shortcuts and the learned list, handed to the attack controller again.
void Read(const st::Prefs& prefs, const savekeys::RecordKeys& keys, const Parts& parts,
          Health health);
// The character's name and id.
void ReadIdentity(const st::Prefs& prefs, const savekeys::RecordKeys& keys, StatusC& status);

// Every hostile creature's AI, and the minimap camera, follow `character` from now on.
void PointHostilesAt(st::Engine& engine, st::Transform& character);
void PointMinimapAt(st::Engine& engine, st::Transform& character);
// The main camera follows `character`; returns the camera's transform, if there is a camera.
st::Transform* PointCameraAt(st::Engine& engine, st::Transform& character);

}  // namespace characterrecord
