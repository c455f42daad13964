// Shared by the role-playing layer's tests: a fixture scene run by the engine with the input a
// player gives (keys, clicks and taps) and what the GUI drew; and the hero of
// rpg_inventory.json with its bag, its statistics and its status window, loaded and started.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/rpg/InventoryC.h"
#include "game/rpg/StatusWindowC.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/reflect/ClassState.h"
#include "tests/core/CoreTestSupport.h"

namespace rpgtest {

class PlayedScene {
 public:
  explicit PlayedScene(const std::string& scene) {
    st::ClassStates().ResetAll();
    auto loaded = engine.LoadSceneNow(st::coretest::SceneFixture(scene));
    EXPECT_TRUE(loaded.ok()) << loaded.error();
  }
  ~PlayedScene() { st::ClassStates().ResetAll(); }
  PlayedScene(const PlayedScene&) = delete;
  PlayedScene& operator=(const PlayedScene&) = delete;

  void Frame() { engine.Frame(1.0f / 60); }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
  }
  void Key(const char* key) {
    engine.input().SetKey(key, true);
    Frame();
    engine.input().SetKey(key, false);
    Frame();
  }
  // A click (a tap is the same press and release) at GUI pixels, and the frame it lands in.
  void Click(st::Vec2 at) {
    engine.input().Click(at);
    Frame();
  }
  bool Logged(const std::string& line) {
    const auto& lines = engine.log().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The buttons of the last drawing pass, as the runner's `gui` probe shows them.
  std::vector<std::pair<std::string, st::Rect>> Buttons() {
    std::vector<std::pair<std::string, st::Rect>> found;
    for (const st::GuiDrawCommand& drawn : engine.gui().lastDrawList().commands)
      if (drawn.kind == st::GuiDrawCommand::Kind::Button) found.emplace_back(drawn.text, drawn.rect);
    return found;
  }
  const st::GuiDrawCommand* DrawnAt(st::GuiDrawCommand::Kind kind, st::Rect rect) {
    for (const st::GuiDrawCommand& drawn : engine.gui().lastDrawList().commands)
      if (drawn.kind == kind && drawn.rect == rect) return &drawn;
    return nullptr;
  }
  int CountOf(st::GuiDrawCommand::Kind kind) {
    int count = 0;
    for (const st::GuiDrawCommand& drawn : engine.gui().lastDrawList().commands)
      count += drawn.kind == kind ? 1 : 0;
    return count;
  }
  // Elements of a kind drawn inside the window at `window`.
  int CountIn(st::GuiDrawCommand::Kind kind, st::Rect window) {
    int count = 0;
    for (const st::GuiDrawCommand& drawn : engine.gui().lastDrawList().commands)
      count += drawn.kind == kind && drawn.clip == window ? 1 : 0;
    return count;
  }

  st::Engine engine{st::coretest::ContentOptions()};
};

// The hero after its first frame: every component has started.
struct Hero : PlayedScene {
  Hero() : PlayedScene("rpg_inventory.json") {
    object = engine.FindByPath("Hero");
    inventory = object->GetComponent<InventoryC>();
    status = object->GetComponent<StatusC>();
    window = object->GetComponent<StatusWindowC>();
    Frame();
  }

  st::SceneObject* object = nullptr;
  InventoryC* inventory = nullptr;
  StatusC* status = nullptr;
  StatusWindowC* window = nullptr;
};

template <size_t N>
std::array<int32_t, N> Slots(std::initializer_list<int32_t> ids) {
  std::array<int32_t, N> slots{};
  std::copy(ids.begin(), ids.end(), slots.begin());
  return slots;
}

inline std::array<int32_t, InventoryC::kItemSlots> Items(std::initializer_list<int32_t> ids) {
  return Slots<InventoryC::kItemSlots>(ids);
}
inline std::array<int32_t, InventoryC::kEquipmentSlots> Gear(std::initializer_list<int32_t> ids) {
  return Slots<InventoryC::kEquipmentSlots>(ids);
}

}  // namespace rpgtest
