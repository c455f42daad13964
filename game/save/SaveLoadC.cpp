/*
 * Moves one character's record between the preferences store and the live components of the
 * player. Start takes the slot number from the store and runs LoadGame if the title screen left
 * its mark there or autoLoad is set; after that the menu leads to SaveData or LoadData. Both loads
 * pass through LoadablePartsOf first, so the character stays untouched until the target, the slot
 * and the components have been checked. SaveData and LoadData also rewrite the hand-off record,
 * which keeps a later retry in step with the slot.
 */
#include "game/save/SaveLoadC.h"

#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/prefs/Prefs.h"

using characterrecord::Health;

namespace {
constexpr const char* kIncomplete =
    "SaveLoadC: the player needs StatusC, InventoryC, SkillWindowC and QuestStatC";
}  // namespace
using savekeys::RecordKeys;

void SaveLoadC::Describe(st::Fields<SaveLoadC>& f) {
  f.Field("autoLoad", &SaveLoadC::autoLoad)
      .Field("player", &SaveLoadC::player)
      .Field("menu", &SaveLoadC::menu)
      .Field("lastPosition", &SaveLoadC::lastPosition)
      .Field("mainCam", &SaveLoadC::mainCam)
      .Field("saveSlot", &SaveLoadC::saveSlot)
      .Operation("OnOffMenu", &SaveLoadC::OnOffMenu)
      .Operation("SaveData", &SaveLoadC::SaveData)
      .Operation("LoadData", &SaveLoadC::LoadData)
      .Operation("LoadGame", &SaveLoadC::LoadGame);
}

int SaveLoadC::Slot() const {
  // A store edited by hand may name a slot that is not there; slot 0 stands in for it.
  return saveSlot >= 0 && saveSlot < savekeys::kSlots ? saveSlot : 0;
}

// An unused slot counts as such because its mark reads as less than 1.
bool SaveLoadC::SlotUsed() const {
  return engine().prefs().GetInt(savekeys::SlotKey(savekeys::kPreviousSave, Slot())) >= 1;
}

void SaveLoadC::Start() {
  if (!player) player = engine().FindWithTag("Player");
  st::Prefs& prefs = engine().prefs();
  saveSlot = prefs.GetInt(savekeys::kSaveSlot);
  if (prefs.GetInt(savekeys::kLoadGame) == savekeys::kMarked || autoLoad) {
    LoadGame();
    // The mark is used up here, so the next play scene does not load the slot over newer progress.
    // LoadGame returns no result, so the mark is cleared even when nothing could be loaded.
    if (!autoLoad) prefs.SetInt(savekeys::kLoadGame, 0);
  }
}

void SaveLoadC::Update() {
  if (engine().input().GetKeyDown("escape")) OnOffMenu();
}

// Opening is refused while the time scale is already 0, so this menu does not open over a pause
// set elsewhere and then end it. Closing sets the scale to 1, not to the value it had before
// opening.
void SaveLoadC::OnOffMenu() {
  if (menu) {
    menu = false;
    engine().SetTimeScale(1);
    engine().input().SetCursorLocked(true);
  } else if (engine().timeScale() != 0) {
    menu = true;
    engine().SetTimeScale(0);
    engine().input().SetCursorLocked(false);
  }
}

void SaveLoadC::OnGUI() {
  if (!menu) return;
  st::Gui& gui = engine().gui();
  const float half = static_cast<float>(gui.screenWidth() / 2);
  gui.Box({half - 110, 230, 220, 200}, "Menu");
  if (gui.Button({half - 45, 285, 90, 40}, "Save Game")) {
    SaveData();
    // The menu is still open here, so this call closes it and lets time run again, whether or not
    // SaveData wrote anything.
    OnOffMenu();
  }
  if (gui.Button({half - 45, 365, 90, 40}, "Load Game")) {
    LoadData();
    OnOffMenu();
  }
  if (gui.Button({half + 55, 235, 30, 30}, "X")) OnOffMenu();
}

// The null test has to come first, because the later steps dereference the target. Each refusal
// writes its own line to the log, so callers just return.
std::optional<characterrecord::Parts> SaveLoadC::LoadablePartsOf(st::SceneObject* target) {
  if (!target) {
    engine().log().Write("There is no player to load the slot into");
    return std::nullopt;
  }
  // A slot never saved would read as a character with nothing: nothing is loaded from it.
  if (!SlotUsed()) {
    engine().log().Write("Nothing is saved in this slot");
    return std::nullopt;
  }
  const characterrecord::Parts parts = characterrecord::Of(*target);
  if (!parts.complete()) {
    engine().log().Write(kIncomplete);
    return std::nullopt;
  }
  return parts;
}

void SaveLoadC::SaveData() {
  if (!player) player = engine().FindWithTag("Player");
  if (!player) {
    engine().log().Write("There is no player to save");
    return;
  }
  const characterrecord::Parts parts = characterrecord::Of(*player);
  if (!parts.complete()) {
    engine().log().Write(kIncomplete);
    return;
  }
  if (!player->activeInHierarchy() || parts.status->dead) {
    // A slot saved now would hold a character without health, dead again once loaded.
    engine().log().Write("A fallen character is not saved");
    return;
  }
  const st::Vec3 position = player->transform().position();
  characterrecord::Write(engine().prefs(), RecordKeys::Slot(Slot()), parts, position);
  // The save moved the last position a retry starts at: the retry's character is this one.
  characterrecord::Write(engine().prefs(), RecordKeys::HandOff(), parts, position);
  engine().log().Write("Saved");
}

void SaveLoadC::LoadData() {
  // The tag is looked up afresh, and `player` takes the result only after the checks, so a refused
  // load leaves `player` as it was.
  st::SceneObject* target = engine().FindWithTag("Player");
  const auto parts = LoadablePartsOf(target);
  if (!parts) return;
  const st::Prefs& prefs = engine().prefs();
  lastPosition = characterrecord::LastPosition(prefs);
  target->transform().SetPosition(lastPosition);
  characterrecord::Read(prefs, RecordKeys::Slot(Slot()), *parts, Health::Saved);
  mainCam = characterrecord::PointCameraAt(engine(), target->transform());
  engine().input().SetCursorLocked(true);
  characterrecord::PointHostilesAt(engine(), target->transform());
  characterrecord::PointMinimapAt(engine(), target->transform());
  player = target;
  // A retry from here on brings back the character as loaded, at the loaded position.
  characterrecord::Write(engine().prefs(), RecordKeys::HandOff(), *parts, lastPosition);
  engine().log().Write("Loaded");
}

// Works on `player`, which Start has looked up by then, and leaves the position, the camera and
// the hand-off record alone.
void SaveLoadC::LoadGame() {
  const auto parts = LoadablePartsOf(player.get());
  if (!parts) return;
  characterrecord::Read(engine().prefs(), RecordKeys::Slot(Slot()), *parts, Health::Full);
  engine().input().SetCursorLocked(true);
  characterrecord::PointHostilesAt(engine(), player->transform());
  engine().log().Write("Loaded");
}
