/*
 * Shows one enemy at a time from values kept between calls. GetHP stores the enemy and restarts
 * the timer, Update advances the timer and reads the enemy's current health, and OnGUI draws the
 * stored values while show is set. maxHp changes only with a new GetHP, whereas hp is refreshed by
 * Update, so the bar also follows health changes between hits.
 */
#include "game/combat/ShowEnemyHealthC.h"

#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

namespace {
constexpr float kBorderTop = 25;  // GUI pixels from the top of the screen
}  // namespace

void ShowEnemyHealthC::Describe(st::Fields<ShowEnemyHealthC>& f) {
  f.Field("border", &ShowEnemyHealthC::border)
      .Field("hpBar", &ShowEnemyHealthC::hpBar)
      .Field("enemyName", &ShowEnemyHealthC::enemyName)
      .Field("duration", &ShowEnemyHealthC::duration)
      .Field("show", &ShowEnemyHealthC::show)
      .Field("borderWidth", &ShowEnemyHealthC::borderWidth)
      .Field("borderHeigh", &ShowEnemyHealthC::borderHeigh)
      .Field("hpBarHeight", &ShowEnemyHealthC::hpBarHeight)
      .Field("hpBarY", &ShowEnemyHealthC::hpBarY)
      .Field("barMultiply", &ShowEnemyHealthC::barMultiply)
      .Field("hpBarWidth", &ShowEnemyHealthC::hpBarWidth)
      .Field("textStyle", &ShowEnemyHealthC::textStyle)
      .Field("maxHp", &ShowEnemyHealthC::maxHp)
      .Field("hp", &ShowEnemyHealthC::hp)
      .Field("wait", &ShowEnemyHealthC::wait)
      .Field("target", &ShowEnemyHealthC::target);
}

// The default 1.8 gives 180 pixels. This is computed once, so a later change of barMultiply alters
// the fill but not the width used to centre it.
void ShowEnemyHealthC::Start() { hpBarWidth = barMultiply * 100; }

// A hit on another enemy replaces the one shown, and a repeated hit restarts the full duration. hp
// is left as it was until the next Update reads it.
void ShowEnemyHealthC::GetHP(int mhealth, st::SceneObject* mon, std::string monName) {
  maxHp = mhealth;
  target = mon;
  enemyName = std::move(monName);
  wait = 0;
  show = true;
}

void ShowEnemyHealthC::Update() {
  if (!show) return;
  if (wait >= duration) {
    show = false;
    return;
  }
  wait += engine().deltaTime();
  // A destroyed enemy keeps its name and shows an empty bar.
  const StatusC* status = target ? target->GetComponent<StatusC>() : nullptr;
  hp = status ? status->health : 0;
}

void ShowEnemyHealthC::OnGUI() {
  if (!show) return;
  st::Gui& gui = engine().gui();
  // Whole percent, rounded down, with 64-bit arithmetic against overflow and 0 when no maximum is
  // known. Health 45 of 60 gives 75, drawn as 135 of 180 pixels.
  const int64_t percent = maxHp == 0 ? 0 : int64_t{hp} * 100 / maxHp;
  const int half = gui.screenWidth() / 2;
  gui.DrawTexture({static_cast<float>(half - borderWidth / 2), kBorderTop,
                   static_cast<float>(borderWidth), static_cast<float>(borderHeigh)},
                  border.get());
  // The left edge comes from the full width, not the current fill, so the bar shrinks from its
  // right end.
  const float left = static_cast<float>(half) - hpBarWidth * 0.5f;
  gui.DrawTexture({left, hpBarY, barMultiply * static_cast<float>(percent),
                   static_cast<float>(hpBarHeight)},
                  hpBar.get());
  gui.Label({left, hpBarY, hpBarWidth, static_cast<float>(hpBarHeight)}, enemyName, textStyle);
}
