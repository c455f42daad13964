// LevelLayout: gives each level of the one level scene its own streets, buildings, props and
// landmark. When the scene is created it clones the layout template of the running level (the
// level's argument is its index) and moves the scene's shared objects (start points, the
// places people appear, the police, the flock) onto the layout's markers of the same name, so
// the mission's set-up that follows finds them where this level wants them. Put it before the
// mission controller in the scene, whose set-up runs on creation too.
#pragma once

#include <string>
#include <vector>

#include "host/reflect/Fields.h"

// One shared object and the name of the layout's marker it goes to.
struct LayoutPlacement {
  static void Describe(st::Fields<LayoutPlacement>& f) {
    f.Field("target", &LayoutPlacement::target).Field("marker", &LayoutPlacement::marker);
  }
  st::Ref<st::SceneObject> target;
  std::string marker;  // a descendant of the layout of that name; none: the target stays
};

class LevelLayout : public st::Component {
 public:
  ST_COMPONENT(LevelLayout)
  static void Describe(st::Fields<LevelLayout>& f) {
    f.Field("layouts", &LevelLayout::layouts).Field("placements", &LevelLayout::placements);
  }

  std::vector<st::Template> layouts;  // by level number
  std::vector<LayoutPlacement> placements;

  void Awake() override;
};
