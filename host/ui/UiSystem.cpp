#include "host/ui/UiSystem.h"

namespace st {

void UiSystem::HandleEvent(const InputEvent& event) {
  (void)engine_;
  (void)event;
}

}  // namespace st
