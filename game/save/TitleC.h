// TitleC: the title screen of the role-playing game. It starts a new game in one of the three
// save slots, with a character chosen from the playable ones and named by the player, or loads
// a used slot; either way it creates the character and opens the first play scene by name.
//
// Pages: 0 title, 1 how to play, 2 the slot of a new game, 3 the slot to load, 4 confirm
// overwriting a used slot, 5 choose and name the character.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class CharacterDataC;
class PlayerData;

class TitleC : public st::Component {
 public:
  ST_COMPONENT(TitleC)
  static void Describe(st::Fields<TitleC>& f);

  static constexpr int kNameLength = 25;  // characters a name may have

  st::Asset<st::Texture> tip;                 // the how-to-play picture
  std::string goToScene = "Field1";           // opened by a new or loaded game
  std::string spawnPointName = "PlayerSpawnPointC";  // where the character enters that scene
  st::Ref<st::SceneObject> characterDatabase;        // carries the CharacterDataC
  st::Ref<st::Transform> modelPosition;              // the preview's place; own transform if unset
  st::Vec2 characterUiSize = {400, 460};             // the description picture, GUI pixels
  int32_t page = 0;
  int32_t saveSlot = 0;  // the chosen slot
  std::string charName = "Zaraze";
  int32_t charSelect = 0;  // index into the character table
  int32_t maxChar = 1;     // rows of the character table
  st::Ref<CharacterDataC> charData;
  st::Ref<st::SceneObject> showingModel;  // the preview on display

  void Start() override;
  void OnGUI() override;

  // Starts a new game in `saveSlot` with the chosen, named character.
  void NewGame();
  // Loads the used slot `saveSlot`.
  void LoadData();
  // Shows the chosen character's preview model.
  void SwitchModel();

 private:
  const PlayerData* Chosen() const;
  bool SlotUsed(int slot) const;
  // The slot buttons' texts, read from the store when a slot page opens.
  void ReadSlotLabels();
  // The three slot buttons; returns the slot clicked, or -1.
  int SlotButtons();
  // Clones the character of row `row` at the title's place, to carry into the play scene.
  st::SceneObject* CreateCharacter(int row);
  void OpenPlayScene();

  std::array<std::string, 3> slotLabels_;
  bool opening_ = false;  // the play scene is on its way: a second click creates nothing more
};
