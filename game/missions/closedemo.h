// closedemo: the button that quits the app.
#pragma once

#include "host/reflect/Fields.h"

class closedemo : public st::Component {
 public:
  ST_COMPONENT(closedemo)
  static void Describe(st::Fields<closedemo>& f) {
    f.Operation("CloseDemo", &closedemo::CloseDemo);
  }
  void CloseDemo();
};
