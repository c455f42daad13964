// The level's HUD laid out on the screen shapes of phones, tablets and desktops: every element
// stays on the screen, and no two overlap except where one sits wholly on another (a value on
// its strip, a bar in its frame). The playing HUD is read with everything the player can see
// at once: the canvas, the minimap, the touch pads and the stamina gauge of a sprint; each
// mission screen is read on its own, over the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/missions/gameplay.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/input/TouchControls.h"
#include "host/levels/Levels.h"
#include "host/reflect/ClassState.h"
#include "host/render/Camera.h"
#include "host/ui/UiDrawList.h"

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

class LevelHudLayoutTest : public testing::TestWithParam<Vec2> {
 protected:
  void SetUp() override {
    ClassStates().ResetAll();
    EngineOptions options;
    options.contentDir = SMASHTOWN_CONTENT_DIR;
    options.screenSize = GetParam();
    engine_ = std::make_unique<Engine>(options);
    engine_->levels().SetCurrent("2");  // a city level with the police about
    auto loaded = engine_->LoadSceneNow(std::string("Level"));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    engine_->FindByPath("Mission")->GetComponent<gameplay>()->PlayGame();
  }
  void TearDown() override { ClassStates().ResetAll(); }

  void Run(int frames) {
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
    const Rect viewport =
        engine_->FindByPath("Minimap/MinimapCamera")->GetComponent<Camera>()->pixelRect();
    placed.push_back({"the minimap", {viewport.x, screen.y - viewport.yMax(), viewport.width,
                                      viewport.height}});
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

TEST_P(LevelHudLayoutTest, ThePlayingHudFitsWithoutOverlaps) {
  Input& input = engine_->input();
  input.SetKey("w", true);  // walk, then sprint: the stamina gauge shows
  Run(30);
  input.SetKey("left shift", true);
  Run(10);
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
    Run(1);
    ExpectLaidOut(CanvasItems(), engine_->screenSize());
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, LevelHudLayoutTest,
                         testing::Values(Vec2{1280, 720}, Vec2{1920, 1080},  // 16:9
                                         Vec2{2400, 1080},                   // 20:9
                                         Vec2{2340, 1080},                   // 19.5:9
                                         Vec2{2160, 1080},                   // 18:9
                                         Vec2{1024, 768}, Vec2{2048, 1536}),  // 4:3
                         [](const testing::TestParamInfo<Vec2>& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace st
