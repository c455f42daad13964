// The HUDs of the playable scenes laid out on the screen shapes of phones, tablets and desktops:
// every element stays on the screen, and no two overlap except where one sits wholly on another
// (a value on its strip, a bar in its frame). The playing HUD is read with everything the player
// can see at once: the canvases, the minimap, the touch pads and the stamina gauge of a sprint;
// each of the city level's mission screens is read on its own, over the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "game/missions/gameplay.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/input/TouchControls.h"
#include "host/levels/Levels.h"
#include "host/reflect/ClassState.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/UiDrawList.h"
#include "host/ui/UiSystem.h"

namespace st {
namespace {

struct Placed {
  std::string what;
  Rect rect;  // GUI pixels from the top-left
};

std::ostream& operator<<(std::ostream& out, const Placed& placed) {
  return out << placed.what << " at [" << placed.rect.x << ", " << placed.rect.y << ", "
             << placed.rect.width << ", " << placed.rect.height << "]";
}

bool Overlap(Rect a, Rect b) {
  constexpr float kSlack = 0.5f;  // pixels: edges that touch are no overlap
  return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() &&
         b.y + kSlack < a.yMax();
}

bool Inside(Rect inner, Rect outer) {
  constexpr float kSlack = 0.5f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

void ExpectLaidOut(const std::vector<Placed>& placed, Vec2 screen) {
  const Rect whole{0, 0, screen.x, screen.y};
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_TRUE(Inside(placed[i].rect, whole)) << placed[i] << " leaves the screen";
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Rect a = placed[i].rect, b = placed[j].rect;
      if (Overlap(a, b) && !Inside(a, b) && !Inside(b, a))
        ADD_FAILURE() << placed[i] << " and " << placed[j] << " overlap";
    }
  }
}

// A scene with a playing HUD, and what starts its play.
struct HudScene {
  const char* name;
  const char* argument;  // the level's argument string
  bool mission;          // a city level: its mission panel's play button starts it
};

std::ostream& operator<<(std::ostream& out, const HudScene& scene) { return out << scene.name; }

const HudScene kCityLevel{"Level", "2", true};  // a city level with the police about

const HudScene kHudScenes[] = {
    kCityLevel,
    {"TrainingYard", "yard", false},
    {"Meadow", "", false},  // the adventure's first scene, its creature spawned from a template
    {"Hollow", "", false},
    {"MonsterField", "field", false},
    {"Wilds", "wilds", false},  // the adventure's open land, with the HUD's skill bar
};

const Vec2 kScreenShapes[] = {{1280, 720}, {1920, 1080},  // 16:9
                              {2400, 1080},               // 20:9
                              {2340, 1080},               // 19.5:9
                              {2160, 1080},               // 18:9
                              {1024, 768}, {2048, 1536}};  // 4:3

std::string ShapeName(Vec2 screen) {
  return std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
}

class HudLayout {
 protected:
  void Load(const HudScene& scene, Vec2 screen) {
    ClassStates().ResetAll();
    EngineOptions options;
    options.contentDir = SMASHTOWN_CONTENT_DIR;
    options.screenSize = screen;
    engine_ = std::make_unique<Engine>(options);
    engine_->levels().SetCurrent(scene.argument);
    auto loaded = engine_->LoadSceneNow(std::string(scene.name));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    if (scene.mission) engine_->FindByPath("Mission")->GetComponent<gameplay>()->PlayGame();
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 30);
  }

  // What the canvases draw now.
  std::vector<Placed> CanvasItems() {
    std::vector<UiDrawItem> items;
    CollectUi(*engine_, items);
    std::vector<Placed> placed;
    for (const UiDrawItem& item : items) {
      const std::string what = (item.kind == UiDrawItem::Kind::Text ? "text \"" + item.text + "\""
                                                                     : std::string("an image"));
      placed.push_back({what, item.rect});
    }
    return placed;
  }

  std::vector<Placed> Playing() {
    std::vector<Placed> placed = CanvasItems();
    const Vec2 screen = engine_->screenSize();
    if (SceneObject* minimap = engine_->FindByPath("Minimap/MinimapCamera")) {
      const Rect viewport = minimap->GetComponent<Camera>()->pixelRect();
      placed.push_back({"the minimap", {viewport.x, screen.y - viewport.yMax(), viewport.width,
                                        viewport.height}});
    }
    for (const GuiDrawCommand& command : engine_->gui().lastDrawList().commands)
      placed.push_back({"a GUI element", command.rect});
    const auto* touch = engine_->FindByPath("TouchControls")->GetComponent<TouchControls>();
    placed.push_back({"the stick", touch->StickArea()});
    for (const TouchButton& button : touch->buttons)
      placed.push_back({"the " + button.label + " pad", touch->ButtonArea(button)});
    return placed;
  }

  std::unique_ptr<Engine> engine_;
};

class PlayingHudLayoutTest : public HudLayout,
                             public testing::TestWithParam<std::tuple<HudScene, Vec2>> {
 protected:
  void SetUp() override { Load(std::get<0>(GetParam()), std::get<1>(GetParam())); }
  void TearDown() override { ClassStates().ResetAll(); }
};

class LevelHudLayoutTest : public HudLayout, public testing::TestWithParam<Vec2> {
 protected:
  void SetUp() override { Load(kCityLevel, GetParam()); }
  void TearDown() override { ClassStates().ResetAll(); }
};

TEST_P(PlayingHudLayoutTest, ThePlayingHudFitsWithoutOverlaps) {
  Input& input = engine_->input();
  input.SetKey("w", true);  // walk, then sprint: the stamina gauge shows
  RunFrames(30);
  input.SetKey("left shift", true);
  RunFrames(10);
  bool stamina = false;
  for (const GuiDrawCommand& command : engine_->gui().lastDrawList().commands)
    stamina = stamina || command.text == "STAMINA";
  EXPECT_TRUE(stamina) << "the sprint should show the stamina gauge";
  ExpectLaidOut(Playing(), engine_->screenSize());
}

TEST_P(LevelHudLayoutTest, EachMissionScreenFitsWithoutOverlaps) {
  for (const char* panel : {"HUD/Instructions", "HUD/Success", "HUD/Failed", "HUD/Pause", "HUD/Rate"}) {
    SCOPED_TRACE(panel);
    // The panel alone, without the HUD it covers.
    SceneObject& hud = *engine_->FindByPath("HUD");
    for (const auto& child : hud.children()) child->SetActive(child->path() == panel);
    RunFrames(1);
    ExpectLaidOut(CanvasItems(), engine_->screenSize());
  }
}

// Over the playing HUD, a mission screen's buttons take every tap: no touch pad lies over one
// (on a squarer screen the pads reach in under the screen's outer buttons).
TEST_P(LevelHudLayoutTest, NoTouchPadLiesOverAMissionScreensButtons) {
  const auto* touch = engine_->FindByPath("TouchControls")->GetComponent<TouchControls>();
  for (const char* panel : {"HUD/Instructions", "HUD/Success", "HUD/Failed", "HUD/Pause", "HUD/Rate"}) {
    SCOPED_TRACE(panel);
    SceneObject& shown = *engine_->FindByPath(panel);
    shown.SetActive(true);
    RunFrames(1);
    const bool padsThere = touch->enabled() && touch->object().activeInHierarchy();
    engine_->ui().ForEachDrawn([&](const SceneObject& object, const Canvas& canvas) {
      if (!object.GetComponent<Button>() || !object.path().starts_with(panel)) return;
      const auto hit = UiSystem::HitRect(object, canvas, engine_->screenSize());
      if (!hit || !padsThere) return;
      if (Overlap(*hit, touch->StickArea())) ADD_FAILURE() << "the stick lies over " << object.path();
      for (const TouchButton& button : touch->buttons)
        if (Overlap(*hit, touch->ButtonArea(button)))
          ADD_FAILURE() << "the " << button.label << " pad lies over " << object.path();
    });
    shown.SetActive(false);
  }
  RunFrames(1);
  EXPECT_TRUE(touch->enabled()) << "the pads come back with the game";
}

// The adventure's scenes and the keys of the windows their creature carries.
struct WindowScene {
  HudScene scene;
  std::vector<const char*> keys;
};

std::ostream& operator<<(std::ostream& out, const WindowScene& scene) { return out << scene.scene; }

const WindowScene kWindowScenes[] = {
    {{"Wilds", "wilds", false}, {"i", "c", "q", "k"}},  // bag, status, quests, skills
    {{"Meadow", "", false}, {"i", "q", "k"}},
    {{"Hollow", "", false}, {"i", "q", "k"}},
};

class WindowLayoutTest : public HudLayout,
                         public testing::TestWithParam<std::tuple<WindowScene, Vec2>> {
 protected:
  void SetUp() override { Load(std::get<0>(GetParam()).scene, std::get<1>(GetParam())); }
  void TearDown() override { ClassStates().ResetAll(); }
};

// The adventure's windows open over the playing HUD; no touch pad lies over one, where it would
// hide the window's corner and take its taps.
TEST_P(WindowLayoutTest, NoTouchPadLiesOverAnOpenWindow) {
  const auto* touch = engine_->FindByPath("TouchControls")->GetComponent<TouchControls>();
  RunFrames(5);  // the adventure's creature is spawned into its first frames
  for (const char* key : std::get<0>(GetParam()).keys) {
    SCOPED_TRACE(std::string("the window of key ") + key);
    auto press = [&] {
      engine_->input().SetKey(key, true);
      RunFrames(1);
      engine_->input().SetKey(key, false);
      RunFrames(1);
    };
    press();
    // The window is the largest box or window drawn.
    std::optional<Rect> window;
    for (const GuiDrawCommand& command : engine_->gui().lastDrawList().commands) {
      if (command.kind != GuiDrawCommand::Kind::Window && command.kind != GuiDrawCommand::Kind::Box) continue;
      if (!window || command.rect.width * command.rect.height > window->width * window->height)
        window = command.rect;
    }
    ASSERT_TRUE(window) << "no window opened";
    if (touch->enabled())
      for (const TouchButton& button : touch->buttons)
        EXPECT_FALSE(Overlap(*window, touch->ButtonArea(button)))
            << "the " << button.label << " pad lies over the window";
    press();  // closes it
  }
}

INSTANTIATE_TEST_SUITE_P(ScenesAndScreenShapes, PlayingHudLayoutTest,
                         testing::Combine(testing::ValuesIn(kHudScenes),
                                          testing::ValuesIn(kScreenShapes)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  ShapeName(std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(ScreenShapes, LevelHudLayoutTest, testing::ValuesIn(kScreenShapes),
                         [](const testing::TestParamInfo<Vec2>& info) {
                           return ShapeName(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(ScenesAndScreenShapes, WindowLayoutTest,
                         testing::Combine(testing::ValuesIn(kWindowScenes),
                                          testing::ValuesIn(kScreenShapes)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).scene.name) + "_" +
                                  ShapeName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace st
