// Player_Controller: the playable creature's smash and takedown handler: knocks tagged props
// away for points and takes down people tagged "Enemy" on contact.
#pragma once

#include <vector>

#include "host/physics/Collider.h"
#include "host/reflect/Fields.h"

class Player_Controller : public st::Component {
 public:
  ST_COMPONENT(Player_Controller)
  static void Describe(st::Fields<Player_Controller>& f);

  // Push of a smashed prop along the creature's forward direction, newton seconds.
  static constexpr float kSmashImpulse = 200;
  // A smashed prop stays this long (tagged "temp") before it goes, seconds of game time.
  static constexpr float kSmashedLifetime = 2;

  std::vector<st::Ref<st::SceneObject>> Sounds;  // 0: fences and barrels, 1: trees
  st::Template score;                            // popup cloned at each smashed prop

  void OnTriggerEnter(st::Collider& other) override;

  // Smashes the prop of `col`; `scr` and `sound` are unused.
  void Action(int scr, int sound, st::Collider& col);
  // Takes down the person of `col` at once; `scr` and `sound` are unused.
  st::Routine HumanAction(int scr, int sound, st::Collider& col);

 private:
  void PlaySound(size_t index) const;
};
