// OperationRef: a named operation of one component, bound in scene data as
// "@Canvas/Panel:gameplay.PlayGame" (a button's click handler, for one).
#pragma once

#include <any>
#include <string>

#include "host/core/Ref.h"

namespace st {

// With an argument: {"call": "@Menu:LevelMenu.StartLevel", "arg": "3"}.
struct OperationRef {
  Ref<Component> target;
  std::string operation;
  std::any argument;  // empty for operations without one

  // Calls it; false when the target is gone.
  bool Invoke() const;
};

}  // namespace st
