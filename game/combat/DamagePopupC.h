// DamagePopupC: the number a hit or a heal leaves over its target, drawn through the camera the
// screen shows and rising for its short life.
#pragma once

#include <cstdint>
#include <string>

#include "host/gui/GuiStyle.h"
#include "host/reflect/Fields.h"

class DamagePopupC : public st::Component {
 public:
  ST_COMPONENT(DamagePopupC)
  static void Describe(st::Fields<DamagePopupC>& f);

  st::Vec3 targetScreenPosition;  // recomputed in every GUI pass
  std::string damage;             // the text shown, written right after cloning
  st::GuiStyle fontStyle;
  float duration = 0.5f;  // seconds
  int32_t glide = 50;     // GUI pixels above the projected point; grows while it lives

  void Start() override;
  void OnGUI() override;
  // Raises the number by 2 pixels every 0.03 s until the object goes.
  st::Routine Glide();
};
