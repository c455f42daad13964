// Shared by the saved-game tests: a small build of its own (the title, the field and the cave
// of tests/scenes, the hero and its game-over screen as templates) with a store file that
// outlives one engine, so a test can quit the game and start it again; and the player's input.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/rpg/InventoryC.h"
#include "game/rpg/QuestStatC.h"
#include "game/rpg/SkillWindowC.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/ClassState.h"
#include "tests/core/CoreTestSupport.h"

namespace savetest {

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(st::coretest::SceneFixture(name), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The saved-game build, laid out as the game's content folder is.
class SaveBuild {
 public:
  SaveBuild() {
    dir_.Write("build.json", R"({ "scenes": [
      { "name": "Title", "file": "scenes/save_title.json" },
      { "name": "Field", "file": "scenes/save_field.json" },
      { "name": "Cave", "file": "scenes/save_cave.json" } ] })");
    for (const char* scene : {"save_title.json", "save_field.json", "save_cave.json"})
      dir_.Write(std::string("scenes/") + scene, ReadFixture(scene));
    dir_.Write("templates/Hero.json", ReadFixture("save_hero.json"));
    dir_.Write("templates/GameOver.json", ReadFixture("save_gameover.json"));
  }
  st::EngineOptions Options() const {
    st::EngineOptions options;
    options.contentDir = dir_.path();
    options.prefsFile = dir_.path() / "prefs.db";
    return options;
  }
  std::filesystem::path prefsFile() const { return dir_.path() / "prefs.db"; }

 private:
  st::coretest::TempDir dir_;
};

// One run of the game on the saved-game build: start it, play, quit, start it again.
class Game {
 public:
  explicit Game(const SaveBuild& build) : build_(build) { Launch(); }
  ~Game() { st::ClassStates().ResetAll(); }

  // Quits the game (the store is committed as every frame does) and starts it again.
  void Relaunch() {
    engine.reset();
    Launch();
  }
  void Open(const std::string& scene) {
    auto loaded = engine->LoadSceneNow(scene);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
  }

  void Frame() { engine->Frame(1.0f / 60); }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
  }
  void Key(const char* key) {
    engine->input().SetKey(key, true);
    Frame();
    engine->input().SetKey(key, false);
    Frame();
  }
  void Click(st::Vec2 at) {
    engine->input().Click(at);
    Frame();
  }
  // Clicks the button of the last drawing pass with this text.
  void Press(const std::string& text) {
    for (const st::GuiDrawCommand& drawn : engine->gui().lastDrawList().commands)
      if (drawn.kind == st::GuiDrawCommand::Kind::Button && drawn.text == text) {
        Click({drawn.rect.x + drawn.rect.width / 2, drawn.rect.y + drawn.rect.height / 2});
        return;
      }
    ADD_FAILURE() << "no button \"" << text << "\" on the screen";
  }
  std::vector<std::string> Buttons() const {
    std::vector<std::string> found;
    for (const st::GuiDrawCommand& drawn : engine->gui().lastDrawList().commands)
      if (drawn.kind == st::GuiDrawCommand::Kind::Button) found.push_back(drawn.text);
    return found;
  }
  const st::GuiDrawCommand* Drawn(st::GuiDrawCommand::Kind kind, const std::string& text) const {
    for (const st::GuiDrawCommand& drawn : engine->gui().lastDrawList().commands)
      if (drawn.kind == kind && drawn.text == text) return &drawn;
    return nullptr;
  }
  bool Logged(const std::string& line) const {
    const auto& lines = engine->log().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  st::SceneObject* hero() const { return engine->FindWithTag("Player"); }
  StatusC& status() const { return *hero()->GetComponent<StatusC>(); }
  InventoryC& inventory() const { return *hero()->GetComponent<InventoryC>(); }
  SkillWindowC& skills() const { return *hero()->GetComponent<SkillWindowC>(); }
  QuestStatC& quests() const { return *hero()->GetComponent<QuestStatC>(); }
  st::Prefs& prefs() const { return engine->prefs(); }

  // Puts the hero inside a trigger and lets the physics find it.
  void WalkInto(const std::string& trigger) {
    hero()->transform().SetPosition(engine->Find(trigger)->transform().position() -
                                    st::Vec3{0, 1, 0});
    Seconds(0.1f);
  }

  std::unique_ptr<st::Engine> engine;

 private:
  void Launch() {
    st::ClassStates().ResetAll();
    engine = std::make_unique<st::Engine>(build_.Options());
  }
  const SaveBuild& build_;
};

}  // namespace savetest
