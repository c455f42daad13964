// GameOverC: the game-over screen. After a delay it offers to retry, which brings the player's
// character back from the hand-off record at the last recorded position, or to quit to the
// title scene.
#pragma once

#include "host/reflect/Fields.h"

class GameOverC : public st::Component {
 public:
  ST_COMPONENT(GameOverC)
  static void Describe(st::Fields<GameOverC>& f);

  static constexpr float kRaise = 0.2f;  // metres above the recorded position a retry starts

  float delay = 3;                     // seconds of game time before the menu shows
  st::Template player;                 // the character a retry creates
  bool menu = false;                   // the menu is shown
  st::Vec3 lastPosition;               // used by the last retry
  st::Ref<st::Transform> mainCam;      // found by the last retry or quit
  st::Ref<st::SceneObject> oldPlayer;  // the character found when a retry began

  void Start() override;
  void OnGUI() override;

  // The retry.
  void LoadData();
  void QuitGame();

 private:
  st::Routine ShowMenu();
  // The character that fell stays behind, inactive, kept across scene loads; it goes now.
  void RemoveFallenCharacters();
};
