// The hero of rpg_quests.json with its bag, statistics and quests, after its first frame, with
// helpers to walk it into a talk area and out again and to talk with "e".
#pragma once

#include <string>

#include "game/rpg/DialogueC.h"
#include "game/rpg/QuestClientC.h"
#include "game/rpg/QuestStatC.h"
#include "game/rpg/QuestTriggerC.h"
#include "game/rpg/ShopC.h"
#include "tests/rpg/RpgTestSupport.h"

namespace rpgtest {

struct Village : PlayedScene {
  explicit Village(const std::string& scene = "rpg_quests.json") : PlayedScene(scene) {
    object = engine.FindByPath("Hero");
    inventory = object->GetComponent<InventoryC>();
    status = object->GetComponent<StatusC>();
    quests = object->GetComponent<QuestStatC>();
    Frame();
  }

  // Stands the hero in the middle of an area and lets the physics find the contact.
  void WalkTo(const char* area) {
    const st::Vec3 at = engine.FindByPath(area)->transform().position();
    object->transform().SetPosition({at.x, 0.05f, at.z});
    Seconds(0.1f);
  }
  void WalkAway() {
    object->transform().SetPosition({0, 0.05f, -40});
    Seconds(0.1f);
  }
  void Talk(int presses = 1) {
    for (int k = 0; k < presses; ++k) Key("e");
  }
  template <typename C>
  C* At(const char* path) {
    return engine.FindByPath(path)->GetComponent<C>();
  }
  // A monster's death, as a deadly hit gives it.
  void Kill(const char* monster) {
    At<StatusC>(monster)->OnDamage(100000, 0);
    Seconds(0.05f);
  }
  // The text of what the last drawing pass drew at `rect`; "" when nothing was.
  std::string TextAt(st::GuiDrawCommand::Kind kind, st::Rect rect) {
    const st::GuiDrawCommand* drawn = DrawnAt(kind, rect);
    return drawn ? drawn->text : "";
  }

  st::SceneObject* object = nullptr;
  InventoryC* inventory = nullptr;
  StatusC* status = nullptr;
  QuestStatC* quests = nullptr;
};

}  // namespace rpgtest
