// HealthBarC: the health bar of a character, shrinking its image by each hit's share of a maximum.
#pragma once

#include "host/reflect/Fields.h"
#include "host/ui/Image.h"

class HealthBarC : public st::Component {
 public:
  ST_COMPONENT(HealthBarC)
  static void Describe(st::Fields<HealthBarC>& f);

  // Whose maxHealth scales the bar; the object tagged "Player" when not set.
  st::Ref<st::SceneObject> player;
  st::Ref<st::Image> img;

  void Awake() override;

  // Takes `amount` health points off the bar; it never refills.
  void health(int amount);

 private:
  bool reported_ = false;  // a bar that cannot draw says so once, not at every hit
};
