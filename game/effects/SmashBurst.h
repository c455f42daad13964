// SmashBurst: what a prop does when the creature smashes it: it bursts into the pieces and dust
// of its burst template (which carries the prop's own sound, a barrel's clang), and its own
// meshes go, so the pushed body flies on unseen until it is removed.
#pragma once

#include "host/reflect/Fields.h"

class SmashBurst : public st::Component {
 public:
  ST_COMPONENT(SmashBurst)
  static void Describe(st::Fields<SmashBurst>& f);

  st::Template burst;       // cloned where the prop stood, with the prop's rotation
  bool hideOnSmash = true;  // false: the prop stays in view as it tumbles away

  // Sent by the smash handler to the prop it smashed.
  void OnSmashed();

 private:
  bool burst_ = false;  // a prop bursts once, however it is hit again
};
