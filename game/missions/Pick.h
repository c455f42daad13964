// Pick: a hold-to-fill gauge on a UI element. Pressing the element starts the fill and letting go
// flips it again; a full gauge empties and stops by itself.
#pragma once

#include "host/reflect/Fields.h"
#include "host/ui/Image.h"
#include "host/ui/PointerHandler.h"

class Pick : public st::Component, public st::PointerHandler {
 public:
  ST_COMPONENT(Pick)
  static void Describe(st::Fields<Pick>& f) { f.Field("im", &Pick::im); }
  static void RegisterClassState();

  // Fill added each frame while filling: a fixed step, whatever the frame time.
  static constexpr float kFillStep = 0.03f;
  // Past this the gauge counts as full.
  static constexpr float kFull = 0.9f;

  st::Ref<st::Image> im;  // the gauge

  static inline bool PickAnimal = false;  // the gauge is filling

  void Update() override;
  void OnPointerDown() override { PickAnimal = !PickAnimal; }
  void OnPointerUp() override { PickAnimal = !PickAnimal; }
};
