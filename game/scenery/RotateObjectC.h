// RotateObjectC and Rotate: spin an object about its own axes at designer-set rates.
#pragma once

#include "host/reflect/Fields.h"

class RotateObjectC : public st::Component {
 public:
  ST_COMPONENT(RotateObjectC)
  static void Describe(st::Fields<RotateObjectC>& f);

  float rotateX = 0;  // degrees per second about the object's own axes
  float rotateY = 5;
  float rotateZ = 0;

  void Update() override;
};

class Rotate : public st::Component {
 public:
  ST_COMPONENT(Rotate)
  static void Describe(st::Fields<Rotate>& f);

  float angleYPerSecond = 0;  // degrees per second about the object's own vertical axis

  void Update() override;
};
