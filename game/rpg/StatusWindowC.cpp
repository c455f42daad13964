/*
 * Draws the statistics window and the buff icons from the StatusC on the same object, which is
 * looked up anew in each GUI pass. The "c" key and the window's X button both go through
 * OnOffMenu, which opens or closes the window and brings a lost one home. While it is open, OnGUI
 * hands the window's body to StatWindow, where each "+" button passes a small change of base
 * values to Spend. Start records the home position that ResetPosition falls back to.
 */
#include "game/rpg/StatusWindowC.h"

#include "game/rpg/PausingWindow.h"
#include "game/status/Saturate.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

namespace {

// The sum is formed in 64 bits, so a value of 2147483647 raised by 5 reaches Saturate as
// 2147483652 instead of overflowing on the way.
void Raise(int32_t& value, int by) { value = Saturate(int64_t{value} + by); }

}  // namespace

void StatusWindowC::Describe(st::Fields<StatusWindowC>& f) {
  f.Field("show", &StatusWindowC::show)
      .Field("textStyle", &StatusWindowC::textStyle)
      .Field("textStyle2", &StatusWindowC::textStyle2)
      .Field("braveIcon", &StatusWindowC::braveIcon)
      .Field("barrierIcon", &StatusWindowC::barrierIcon)
      .Field("faithIcon", &StatusWindowC::faithIcon)
      .Field("magicBarrierIcon", &StatusWindowC::magicBarrierIcon)
      .Field("skin", &StatusWindowC::skin)
      .Field("windowRect", &StatusWindowC::windowRect)
      .Field("originalRect", &StatusWindowC::originalRect)
      .Operation("OnOffMenu", &StatusWindowC::OnOffMenu)
      .Operation("ResetPosition", &StatusWindowC::ResetPosition);
}

void StatusWindowC::Start() { originalRect = windowRect; }

void StatusWindowC::Update() {
  if (engine().input().GetKeyDown("c")) OnOffMenu();
}

void StatusWindowC::OnOffMenu() {
  show = pausingwindow::Toggle(engine(), show);
  // The position is checked on opening, so a window that was dragged out of sight comes back when
  // it is closed and opened again with the key.
  if (show) ResetPosition();
  engine().input().SetCursorLocked(false);
}

void StatusWindowC::ResetPosition() {
  if (pausingwindow::LostOffScreen(windowRect, engine().screenSize())) windowRect = originalRect;
}

StatusC* StatusWindowC::Status() {
  StatusC* status = GetComponent<StatusC>();
  // This runs in every GUI pass, so the flag keeps a missing StatusC to one log line for the life
  // of the component.
  if (!status && !statusMissingLogged_) {
    statusMissingLogged_ = true;
    engine().log().Write("StatusWindowC on " + object().path() + " needs a StatusC beside it");
  }
  return status;
}

void StatusWindowC::OnGUI() {
  StatusC* status = Status();
  if (!status) return;
  st::Gui& gui = engine().gui();
  gui.skin = &skin;
  // The returned rectangle is stored back, which is what makes a drag last into the next pass.
  if (show) windowRect = gui.Window(0, windowRect, [this](int id) { StatWindow(id); }, "Status");
  BuffIcons(*status);
}

// Each buff has a fixed place in a column of 60-pixel steps, so a buff that is not running leaves
// its gap and the others do not move up.
void StatusWindowC::BuffIcons(const StatusC& status) {
  st::Gui& gui = engine().gui();
  if (status.brave) gui.DrawTexture({30, 200, 60, 60}, braveIcon.get());
  if (status.barrier) gui.DrawTexture({30, 260, 60, 60}, barrierIcon.get());
  if (status.faith) gui.DrawTexture({30, 320, 60, 60}, faithIcon.get());
  if (status.mbarrier) gui.DrawTexture({30, 380, 60, 60}, magicBarrierIcon.get());
}

void StatusWindowC::StatWindow(int /*windowID*/) {
  StatusC* status = Status();
  if (!status) return;
  st::Gui& gui = engine().gui();
  // The values read at the start of the pass, even when a button below changes them.
  struct Row {
    const char* caption;
    st::Rect captionRect;
    // The "Next LV" difference is taken in 64 bits and kept so, as extreme values of maxExp and
    // exp could overflow 32.
    int64_t value;
    st::Rect valueRect;
  };
  const Row rows[] = {
      {"Level", {20, 40, 100, 50}, status->level, {30, 40, 100, 50}},
      {"STR", {20, 70, 100, 50}, status->atk, {70, 70, 100, 50}},
      {"DEF", {20, 100, 100, 50}, status->def, {70, 100, 100, 50}},
      {"MATK", {20, 130, 100, 50}, status->matk, {70, 130, 100, 50}},
      {"MDEF", {20, 160, 100, 50}, status->mdef, {70, 160, 100, 50}},
      {"EXP", {20, 220, 100, 50}, status->exp, {95, 220, 100, 50}},
      {"Next LV", {20, 250, 100, 50}, int64_t{status->maxExp} - status->exp, {95, 250, 100, 50}},
      {"Status Point", {20, 280, 120, 50}, status->statusPoint, {95, 280, 100, 50}},
  };
  for (const Row& row : rows) {
    gui.Label(row.captionRect, row.caption, textStyle);
    gui.Label(row.valueRect, number_(row.value), textStyle2);
  }
  if (gui.Button({200, 5, 30, 30}, "X")) OnOffMenu();
  if (status->statusPoint > 0) {
    if (gui.Button({200, 70, 25, 25}, "+")) Spend(*status, [](StatusC& s) { Raise(s.atk, 1); });
    if (gui.Button({200, 100, 25, 25}, "+"))
      Spend(*status, [](StatusC& s) {
        Raise(s.def, 1);
        Raise(s.maxHealth, 5);
      });
    if (gui.Button({200, 130, 25, 25}, "+"))
      Spend(*status, [](StatusC& s) {
        Raise(s.matk, 1);
        Raise(s.maxMana, 3);
      });
    if (gui.Button({200, 160, 25, 25}, "+")) Spend(*status, [](StatusC& s) { Raise(s.mdef, 1); });
  }
  // The drag area covers the whole window, so it comes after the buttons; placed before them it
  // could take their clicks.
  gui.DragWindow({0, 0, 10000, 10000});
}

template <typename Raise>
void StatusWindowC::Spend(StatusC& status, Raise raise) {
  // Two buttons of one pass never spend a point the character no longer has.
  if (status.statusPoint < 1) return;
  raise(status);
  status.statusPoint -= 1;
  status.CalculateStatus();
}
