#include "game/combat/DamagePopupC.h"

#include "host/core/Engine.h"
#include "host/gui/Gui.h"

namespace {
constexpr int kGlideStep = 2;            // GUI pixels
constexpr float kGlideSeconds = 0.03f;
constexpr float kLabelLeft = 6;          // GUI pixels left of the projected point
constexpr st::Vec2 kLabelSize{200, 50};  // GUI pixels
}  // namespace

void DamagePopupC::Describe(st::Fields<DamagePopupC>& f) {
  f.Field("targetScreenPosition", &DamagePopupC::targetScreenPosition)
      .Field("damage", &DamagePopupC::damage)
      .Field("fontStyle", &DamagePopupC::fontStyle)
      .Field("duration", &DamagePopupC::duration)
      .Field("glide", &DamagePopupC::glide)
      .Operation("Glide", &DamagePopupC::Glide);
}

void DamagePopupC::Start() {
  engine().Destroy(object(), duration);
  StartRoutine(Glide());
}

st::Routine DamagePopupC::Glide() {
  for (;;) {
    glide += kGlideStep;
    co_await st::Seconds{kGlideSeconds};
  }
}

void DamagePopupC::OnGUI() {
  // Through the camera the screen shows: the main camera, or the power attack's close-up while
  // it is on, so the number stays over its target.
  st::Gui& gui = engine().gui();
  targetScreenPosition = gui.WorldToScreenPoint(transform().position());
  if (targetScreenPosition.z <= 0) return;  // behind the camera
  const float top = static_cast<float>(gui.screenHeight()) - targetScreenPosition.y -
                    static_cast<float>(glide);
  gui.Label({targetScreenPosition.x - kLabelLeft, top, kLabelSize.x, kLabelSize.y}, damage,
            fontStyle);
}
