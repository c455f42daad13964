// Shared by the role-playing layer's tests: the hero of rpg_inventory.json with its bag, its
// statistics and its windows, loaded and started, and small helpers to fill its bags.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/rpg/InventoryC.h"
#include "game/rpg/StatusWindowC.h"
#include "game/status/StatusC.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/reflect/ClassState.h"
#include "tests/core/CoreTestSupport.h"

namespace rpgtest {

// The hero after its first frame: every component has started.
struct Hero {
  explicit Hero(const std::string& scene = "rpg_inventory.json") {
    st::ClassStates().ResetAll();
    auto loaded = engine.LoadSceneNow(st::coretest::SceneFixture(scene));
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    object = engine.FindByPath("Hero");
    inventory = object->GetComponent<InventoryC>();
    status = object->GetComponent<StatusC>();
    window = object->GetComponent<StatusWindowC>();
    Frame();
  }
  ~Hero() { st::ClassStates().ResetAll(); }

  void Frame() { engine.Frame(1.0f / 60); }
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

  st::Engine engine{st::coretest::ContentOptions()};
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
