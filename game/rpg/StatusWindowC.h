// StatusWindowC: the character's statistics in a draggable window that pauses the game, where
// unspent status points are spent one at a time on attack, defence, magic attack or magic
// defence; and an icon at the left edge of the screen for each running buff.
#pragma once

#include <cstdint>

#include "game/rpg/NumberText.h"
#include "host/gui/GuiSkin.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class StatusC;

class StatusWindowC : public st::Component {
 public:
  ST_COMPONENT(StatusWindowC)
  static void Describe(st::Fields<StatusWindowC>& f);

  bool show = false;  // the window is open
  st::GuiStyle textStyle;   // the captions
  st::GuiStyle textStyle2;  // the values
  st::Asset<st::Texture> braveIcon;
  st::Asset<st::Texture> barrierIcon;
  st::Asset<st::Texture> faithIcon;
  st::Asset<st::Texture> magicBarrierIcon;
  st::GuiSkin skin;
  st::Rect windowRect = {180, 170, 240, 320};  // GUI pixels
  st::Rect originalRect;                       // home; windowRect when first active

  void Start() override;
  void Update() override;
  void OnGUI() override;

  void OnOffMenu();
  void StatWindow(int windowID);
  void ResetPosition();

 private:
  StatusC* Status();
  void BuffIcons(const StatusC& status);
  // Spends one point: `raise` changes the base values, then the totals are recomputed.
  template <typename Raise>
  void Spend(StatusC& status, Raise raise);

  bool statusMissingLogged_ = false;
  NumberText number_;
};
