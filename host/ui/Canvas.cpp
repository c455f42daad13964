/*
 * Enters the canvas in the UI system when enabled, removes it when disabled.
 */
#include "host/ui/Canvas.h"

#include "host/core/Engine.h"
#include "host/ui/UiSystem.h"

namespace st {

void Canvas::OnEnable() { engine().ui().AddCanvas(*this); }
void Canvas::OnDisable() { engine().ui().RemoveCanvas(*this); }

}  // namespace st
