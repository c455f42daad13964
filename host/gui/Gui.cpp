#include "host/gui/Gui.h"

namespace st {

void Gui::BeginPass(const InputEvent& event) {
  (void)engine_;
  (void)event;
}

void Gui::EndPass() {}

}  // namespace st
