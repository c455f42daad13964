/*
 * Draws the title pages and turns the player's choices into a character and a scene change. `page`
 * selects what OnGUI draws, and clicks change it; the pages lead to NewGame or LoadData, which
 * clone the character, store the slot number and the load mark, and then open the play scene. The
 * mark tells SaveLoadC there whether to read the slot: 0 for a new game, kMarked for a loaded one.
 * When CreateCharacter refuses, neither the store nor the page changes.
 */
#include "game/save/TitleC.h"

#include "game/rpg/CharacterDataC.h"
#include "game/save/CharacterRecord.h"
#include "game/save/SaveKeys.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/prefs/Prefs.h"

void TitleC::Describe(st::Fields<TitleC>& f) {
  f.Field("tip", &TitleC::tip)
      .Field("goToScene", &TitleC::goToScene)
      .Field("spawnPointName", &TitleC::spawnPointName)
      .Field("characterDatabase", &TitleC::characterDatabase)
      .Field("modelPosition", &TitleC::modelPosition)
      .Field("characterUiSize", &TitleC::characterUiSize)
      .Field("page", &TitleC::page)
      .Field("saveSlot", &TitleC::saveSlot)
      .Field("charName", &TitleC::charName)
      .Field("charSelect", &TitleC::charSelect)
      .Field("maxChar", &TitleC::maxChar)
      .Field("charData", &TitleC::charData)
      .Field("showingModel", &TitleC::showingModel)
      .Operation("NewGame", &TitleC::NewGame)
      .Operation("LoadData", &TitleC::LoadData)
      .Operation("SwitchModel", &TitleC::SwitchModel);
}

void TitleC::Start() {
  engine().input().SetCursorLocked(false);
  if (characterDatabase) charData = characterDatabase->GetComponent<CharacterDataC>();
  // Without a table the screen still runs: Chosen() returns null, so no description or preview
  // shows, and CreateCharacter refuses to make a character.
  if (charData)
    maxChar = static_cast<int32_t>(charData->player.size());
  else
    engine().log().Write("TitleC on " + object().path() + " has no characterDatabase");
  if (!modelPosition) modelPosition = &transform();
  ReadSlotLabels();
}

// charSelect can be set from scene data, so it is checked against the table itself and not against
// maxChar. The result points into the table's own array and is meant for use at once, not for
// keeping.
const PlayerData* TitleC::Chosen() const {
  if (!charData || charSelect < 0 || charSelect >= static_cast<int32_t>(charData->player.size()))
    return nullptr;
  return &charData->player[static_cast<size_t>(charSelect)];
}

bool TitleC::SlotUsed(int slot) const {
  return engine().prefs().GetInt(savekeys::SlotKey(savekeys::kPreviousSave, slot)) >= 1;
}

// The texts are cached so that drawing the buttons does not read the store on each pass. A used
// slot with the name Zaraze at level 7 shows "Zaraze" with "Level 7" on the line below.
void TitleC::ReadSlotLabels() {
  const st::Prefs& prefs = engine().prefs();
  for (int i = 0; i < savekeys::kSlots; ++i)
    slotLabels_[static_cast<size_t>(i)] =
        SlotUsed(i) ? prefs.GetString(savekeys::SlotKey(savekeys::kName.slot, i)) + "\nLevel " +
                          std::to_string(prefs.GetInt(savekeys::SlotKey(savekeys::kLevelField.slot, i)))
                    : "- Empty Slot -";
}

int TitleC::SlotButtons() {
  st::Gui& gui = engine().gui();
  const float half = static_cast<float>(gui.screenWidth() / 2);
  constexpr float kTops[savekeys::kSlots] = {205, 315, 425};
  int clicked = -1;
  // The loop goes on after a click so that all the slot buttons are still drawn in that pass.
  for (int i = 0; i < savekeys::kSlots; ++i)
    if (gui.Button({half - 200, kTops[i], 400, 100}, slotLabels_[static_cast<size_t>(i)]))
      clicked = i;
  return clicked;
}

void TitleC::OnGUI() {
  if (opening_) return;
  st::Gui& gui = engine().gui();
  const int width = gui.screenWidth();
  const int height = gui.screenHeight();
  const float w = static_cast<float>(width);
  const float half = static_cast<float>(width / 2);

  // A page changed by a click is drawn in the rest of the same pass, so each page follows the
  // one before it instead of standing in an else.
  if (page == 0) {
    if (gui.Button({w - 420, 160, 280, 100}, "Start Game")) {
      ReadSlotLabels();
      page = 2;
    }
    if (gui.Button({w - 420, 280, 280, 100}, "Load Game")) {
      ReadSlotLabels();
      page = 3;
    }
    if (gui.Button({w - 420, 400, 280, 100}, "How to Play")) page = 1;
  }
  if (page == 1) {
    gui.Box({half - 250, 115, 400, 400}, st::GuiContent(tip.get()));
    if (gui.Button({w - 280, static_cast<float>(height - 150), 250, 90}, "Back")) page = 0;
  }
  if (page == 2) {
    gui.Box({half - 250, 170, 500, 400}, "Select your slot");
    if (gui.Button({half + 185, 175, 30, 30}, "X")) page = 0;
  }
  // The page is tested again because the X above may just have set it to 0, and the slot buttons
  // are then left out.
  if (page == 2) {
    if (const int slot = SlotButtons(); slot >= 0) {
      saveSlot = slot;
      // Choosing a slot writes nothing to the store yet. A used slot asks for confirmation on page
      // 4, while an empty one goes straight to page 5. The preview is made on the way in, because
      // page 5 itself replaces it only when an arrow changes the choice.
      if (SlotUsed(slot)) {
        page = 4;
      } else {
        page = 5;
        SwitchModel();
      }
    }
  }
  if (page == 3) {
    gui.Box({half - 250, 170, 500, 400}, "Menu");
    if (gui.Button({half + 185, 175, 30, 30}, "X")) page = 0;
  }
  if (page == 3) {
    // An empty slot has nothing to load: its button does nothing.
    if (const int slot = SlotButtons(); slot >= 0 && SlotUsed(slot)) {
      saveSlot = slot;
      LoadData();
    }
  }
  if (page == 4) {
    gui.Box({half - 150, 200, 300, 180}, "Are you sure to overwrite this slot?");
    if (gui.Button({half - 110, 260, 100, 40}, "Yes")) {
      page = 5;
      SwitchModel();
    }
    if (gui.Button({half + 20, 260, 100, 40}, "No")) page = 0;
  }
  if (page == 5) {
    gui.Box({80, 100, 300, 360}, "Enter Your Name");
    charName = gui.TextField({120, 140, 220, 40}, charName, kNameLength);
    if (const PlayerData* chosen = Chosen()) {
      gui.Label({100, 200, 300, 40}, chosen->description.textLine1);
      gui.Label({100, 230, 300, 40}, chosen->description.textLine2);
      gui.Label({100, 260, 300, 40}, chosen->description.textLine3);
      gui.Label({100, 290, 300, 40}, chosen->description.textLine4);
    }
    if (gui.Button({180, 400, 100, 40}, "Done")) NewGame();
    // The button stands first in the condition so that it is drawn even at the first character,
    // where a click does nothing.
    if (gui.Button({half - 110, 380, 50, 150}, "<") && charSelect - 1 >= 0) {
      --charSelect;
      SwitchModel();
    }
    // With maxChar 3 the choice stops at 2, the last row, because 2 < 2 fails.
    if (gui.Button({half + 190, 380, 50, 150}, ">") && charSelect < maxChar - 1) {
      ++charSelect;
      SwitchModel();
    }
    // Chosen() is asked again because an arrow above may have changed the choice in this pass. The
    // picture keeps 5 pixels from the right edge: on a screen 1280 wide, a width of 400 puts its
    // left side at 875.
    if (const PlayerData* chosen = Chosen(); chosen && chosen->guiDescription)
      gui.DrawTexture({w - characterUiSize.x - 5, 40, characterUiSize.x, characterUiSize.y},
                      chosen->guiDescription.get());
  }
}

// The old preview is destroyed and the reference cleared before the new row is looked at, so a row
// without a model leaves the place empty.
void TitleC::SwitchModel() {
  if (showingModel) engine().Destroy(*showingModel);
  showingModel = nullptr;
  const PlayerData* chosen = Chosen();
  if (!chosen || !chosen->characterSelectModel) return;
  // The fallback covers a call made before Start has filled in modelPosition.
  const st::Transform& at = modelPosition ? *modelPosition : transform();
  showingModel = &engine().Clone(chosen->characterSelectModel, at.position(), at.rotation());
}

// The row is checked here because LoadData passes one read from the store, which the table need
// not contain. A row without a prefab is refused in the same way, and the caller then has to stop
// before it writes to the store.
st::SceneObject* TitleC::CreateCharacter(int row) {
  if (!charData || row < 0 || row >= static_cast<int>(charData->player.size()) ||
      !charData->player[static_cast<size_t>(row)].playerPrefab) {
    engine().log().Write("TitleC on " + object().path() + ": there is no playable character " +
                         std::to_string(row));
    return nullptr;
  }
  st::SceneObject& created = engine().Clone(charData->player[static_cast<size_t>(row)].playerPrefab,
                                            transform().position(), transform().rotation());
  StatusC* status = created.GetComponent<StatusC>();
  if (status) status->spawnPointName = spawnPointName;
  return &created;
}

void TitleC::OpenPlayScene() {
  // OnGUI tests this flag on entry, so it takes effect from the next pass; the rest of the current
  // pass is still drawn.
  opening_ = true;
  engine().LoadScene(goToScene);
}

void TitleC::NewGame() {
  // Nothing is written until the character exists: the slot's keys stay as they were.
  st::SceneObject* created = CreateCharacter(charSelect);
  if (!created) return;
  if (StatusC* status = created->GetComponent<StatusC>()) {
    status->characterId = charSelect;
    status->characterName = charName;
  }
  st::Prefs& prefs = engine().prefs();
  prefs.SetInt(savekeys::kSaveSlot, saveSlot);
  // A mark left by an earlier load would make SaveLoadC read the slot's old record over the new
  // character.
  prefs.SetInt(savekeys::kLoadGame, 0);
  OpenPlayScene();
}

void TitleC::LoadData() {
  const st::Prefs& prefs = engine().prefs();
  const int row = prefs.GetInt(savekeys::SlotKey(savekeys::kId.slot, saveSlot));
  st::SceneObject* created = CreateCharacter(row);
  if (!created) return;
  // The saved name and id go with the character, so its next save keeps them.
  if (StatusC* status = created->GetComponent<StatusC>())
    characterrecord::ReadIdentity(prefs, savekeys::RecordKeys::Slot(saveSlot), *status);
  engine().prefs().SetInt(savekeys::kSaveSlot, saveSlot);
  // Only the name and id are read on this screen. The mark has SaveLoadC read the slot's record
  // into the character once the play scene starts.
  engine().prefs().SetInt(savekeys::kLoadGame, savekeys::kMarked);
  OpenPlayScene();
}
