// ShowEnemyHealthC: on the player, the name and health bar of the enemy hit last, at the top of
// the screen for a few seconds after each hit.
#pragma once

#include <cstdint>
#include <string>

#include "host/gui/GuiStyle.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class ShowEnemyHealthC : public st::Component {
 public:
  ST_COMPONENT(ShowEnemyHealthC)
  static void Describe(st::Fields<ShowEnemyHealthC>& f);

  st::Asset<st::Texture> border;
  st::Asset<st::Texture> hpBar;
  std::string enemyName;
  float duration = 7;  // seconds the bar stays after the last hit
  bool show = false;
  int32_t borderWidth = 200;  // GUI pixels
  int32_t borderHeigh = 26;
  int32_t hpBarHeight = 20;
  float hpBarY = 28;         // top of the fill and the name
  float barMultiply = 1.8f;  // GUI pixels of fill per percent of health
  float hpBarWidth = 0;      // the full fill, barMultiply x 100, set when first active
  st::GuiStyle textStyle;
  int32_t maxHp = 0;
  int32_t hp = 0;  // the shown enemy's health, read every frame
  float wait = 0;  // seconds since the last hit
  st::Ref<st::SceneObject> target;

  // After each outgoing hit of the player: the enemy's maximum health, the enemy and its name.
  void GetHP(int mhealth, st::SceneObject* mon, std::string monName);

  void Start() override;
  void Update() override;
  void OnGUI() override;
};
