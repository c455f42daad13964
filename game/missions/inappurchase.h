// inappurchase: the creature selection screen; for now only the chosen creature, which the
// mission controller reads when a level starts.
#pragma once

class inappurchase {
 public:
  static inline int index = 0;  // the chosen creature; 0 until the selection screen has run
};
