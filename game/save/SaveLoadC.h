// SaveLoadC: the save slot of a play scene. It loads the slot the title screen chose when the
// scene starts, and offers the in-game menu (Escape) that saves the player's character to that
// slot or loads it back with its position.
#pragma once

#include <cstdint>
#include <optional>

#include "game/save/CharacterRecord.h"
#include "host/reflect/Fields.h"

class SaveLoadC : public st::Component {
 public:
  ST_COMPONENT(SaveLoadC)
  static void Describe(st::Fields<SaveLoadC>& f);

  bool autoLoad = false;            // load the slot every time the component starts
  st::Ref<st::SceneObject> player;  // the player's character; the object tagged "Player" if unset
  bool menu = false;                // the in-game menu is open
  st::Vec3 lastPosition;            // read by the last in-game load
  st::Ref<st::Transform> mainCam;   // found by the last in-game load
  int32_t saveSlot = 0;             // the slot in use, from "SaveSlot"

  void Start() override;
  void Update() override;
  void OnGUI() override;

  void OnOffMenu();
  // Writes the whole slot record of the player's character.
  void SaveData();
  // The in-game load, with the saved position and health.
  void LoadData();
  // The load when the scene starts: at full health, where the spawn point put the character.
  void LoadGame();

 private:
  // The slot read as one the game can use: 0 to 2.
  int Slot() const;
  bool SlotUsed() const;
  // The parts of `target` a load goes into; none, with a line in the log, when there is no
  // target, the slot was never saved or the character lacks a part of the record.
  std::optional<characterrecord::Parts> LoadablePartsOf(st::SceneObject* target);
};
