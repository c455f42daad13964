/*
 * Fills in the level buttons once, in Start, from the build's level list and the completed marks,
 * and passes the buttons' operations on to the engine's Levels. It keeps no copy of progress, so a
 * mark made later does not show until Start runs again.
 */
#include "host/levels/LevelMenu.h"

#include "host/core/Engine.h"
#include "host/levels/Levels.h"
#include "host/ui/Text.h"

namespace st {

namespace {

// A Text on the button itself wins over the one on its child "Label"; null when there is neither.
Text* LabelOf(SceneObject& button) {
  if (Text* own = button.GetComponent<Text>()) return own;
  Transform* label = button.transform().Find("Label");
  return label ? label->object().GetComponent<Text>() : nullptr;
}

}  // namespace

void LevelMenu::Start() {
  Levels& levels = engine().levels();
  for (size_t i = 0; i < levelButtons.size(); ++i) {
    SceneObject* button = levelButtons[i].get();
    // An empty slot keeps its place: with slot 1 empty, button 2 still shows level 2.
    if (!button) continue;
    if (i >= levels.all().size()) {
      button->SetActive(false);
      continue;
    }
    const LevelEntry& level = levels.all()[i];
    if (Text* label = LabelOf(*button)) label->text = level.name;
    if (Transform* done = button->transform().Find("Done"))
      done->object().SetActive(levels.IsCompleted(level.name));
  }
}

void LevelMenu::StartLevel(std::string name) { engine().levels().Start(name); }

void LevelMenu::StartLevelAt(int position) {
  const auto& all = engine().levels().all();
  if (position < 0 || static_cast<size_t>(position) >= all.size()) {
    engine().log().Write("No level at position " + std::to_string(position) + " of the build");
    return;
  }
  engine().levels().Start(all[static_cast<size_t>(position)].name);
}

void LevelMenu::OpenLevelSelect() { engine().levels().LoadSelectScene(); }

}  // namespace st
