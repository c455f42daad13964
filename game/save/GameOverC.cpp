/*
 * Waits `delay` seconds after Start, then offers Retry and Quit Game. Retry clones `player` at the
 * last recorded position, fills the clone from the hand-off record and turns the camera, hostiles
 * and minimap to it; if a tagged player is found already, it makes no second one. Quit removes the
 * camera and the fallen characters and loads the title scene. A completed retry ends by destroying
 * this object.
 */
#include "game/save/GameOverC.h"

#include <vector>

#include "game/save/CharacterRecord.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/prefs/Prefs.h"

using characterrecord::Health;
using savekeys::RecordKeys;

void GameOverC::Describe(st::Fields<GameOverC>& f) {
  f.Field("delay", &GameOverC::delay)
      .Field("player", &GameOverC::player)
      .Field("menu", &GameOverC::menu)
      .Field("lastPosition", &GameOverC::lastPosition)
      .Field("mainCam", &GameOverC::mainCam)
      .Field("oldPlayer", &GameOverC::oldPlayer)
      .Operation("LoadData", &GameOverC::LoadData)
      .Operation("QuitGame", &GameOverC::QuitGame);
}

void GameOverC::Start() { StartRoutine(ShowMenu()); }

st::Routine GameOverC::ShowMenu() {
  co_await st::Seconds{delay};
  menu = true;
  engine().input().SetCursorLocked(false);
}

void GameOverC::OnGUI() {
  if (!menu) return;
  st::Gui& gui = engine().gui();
  const float halfW = static_cast<float>(gui.screenWidth() / 2);
  const float halfH = static_cast<float>(gui.screenHeight() / 2);
  gui.Box({halfW - 100, halfH - 120, 200, 160}, "Game Over");
  if (gui.Button({halfW - 80, halfH - 80, 160, 40}, "Retry")) LoadData();
  if (gui.Button({halfW - 80, halfH - 20, 160, 40}, "Quit Game")) QuitGame();
}

void GameOverC::RemoveFallenCharacters() {
  // The characters are collected first and destroyed afterwards, so the roots are not removed
  // while they are being walked.
  std::vector<st::SceneObject*> fallen;
  engine().ForEachRoot([&](st::SceneObject& root) {
    // Whatever ended it (a hit, a takedown, a death invoked from scene data), a character that
    // fell is inactive: `dead` alone is set only by damage.
    if (root.activeSelf() || !root.CompareTag("Player")) return;
    if (root.GetComponent<StatusC>()) fallen.push_back(&root);
  });
  for (st::SceneObject* character : fallen) engine().Destroy(*character);
}

void GameOverC::QuitGame() {
  if (st::SceneObject* camera = engine().FindWithTag("MainCamera")) {
    mainCam = &camera->transform();
    engine().Destroy(*camera);
  }
  RemoveFallenCharacters();
  menu = false;
  engine().LoadScene(std::string("Title"));
}

void GameOverC::LoadData() {
  // The retry depends on this search passing over the fallen character, which is inactive; if it
  // were found, no new one would be made.
  oldPlayer = engine().FindWithTag("Player");
  if (!oldPlayer) {
    // Returning here leaves `menu` set, so Quit Game can still be chosen.
    if (!player) {
      engine().log().Write("GameOverC on " + object().path() + " has no player to bring back");
      return;
    }
    const st::Prefs& prefs = engine().prefs();
    const RecordKeys keys = RecordKeys::HandOff();
    lastPosition = characterrecord::LastPosition(prefs) + st::Vec3{0, kRaise, 0};
    // Done before cloning, so the new character can never be among those removed.
    RemoveFallenCharacters();
    st::SceneObject& created = engine().Clone(player, lastPosition, transform().rotation());
    const characterrecord::Parts parts = characterrecord::Of(created);
    // Without a hand-off record the character comes back as its template made it, not with
    // nothing at all (which would fall again at once).
    if (parts.complete() && prefs.HasKey(keys.Of(savekeys::kMaxHealth))) {
      // The maximum health key stands for the whole record, because the plain mark is also set by
      // WriteLastPosition, which stores a position and no character.
      characterrecord::ReadIdentity(prefs, keys, *parts.status);
      characterrecord::Read(prefs, keys, parts, Health::Full);
    }
    mainCam = characterrecord::PointCameraAt(engine(), created.transform());
    engine().input().SetCursorLocked(true);
    // Hostiles may still be following the character that was just removed, so they are given the
    // new transform.
    characterrecord::PointHostilesAt(engine(), created.transform());
    characterrecord::PointMinimapAt(engine(), created.transform());
  }
  menu = false;
  engine().Destroy(object());
}
