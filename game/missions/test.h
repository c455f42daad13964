// test: scene buttons that go to the main menu (build index 0) or to build index 1.
#pragma once

#include "host/reflect/Fields.h"

class test : public st::Component {
 public:
  ST_COMPONENT(test)
  static void Describe(st::Fields<test>& f) {
    f.Operation("Scene", &test::Scene).Operation("Scene1", &test::Scene1);
  }
  void Scene();
  void Scene1();
};
