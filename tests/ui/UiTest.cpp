// The retained UI in a scene file: buttons clicked through the pointer, what the canvases draw,
// and a click from the runner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/reflect/TypeRegistry.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/UiDrawList.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

// The target of the fixture menu's button bindings.
class UiClicks : public Component {
 public:
  ST_COMPONENT(UiClicks)
  static void Describe(Fields<UiClicks>& f) {
    // The scene file and the runner's probe "Game:UiClicks.clicks" reach this component by these
    // strings, so renaming one means changing them as well.
    f.Field("clicks", &UiClicks::clicks)
        .Operation("Count", &UiClicks::Count)
        .Operation("Add", &UiClicks::Add);
  }
  void Count() { ++clicks; }
  void Add(int amount) { clicks += amount; }
  int clicks = 0;
};

const std::string kScene = std::string(SMASHTOWN_TEST_SCENES) + "/ui_menu.json";

class UiTest : public testing::Test {
 protected:
  // Runs once, before the first SetUp, so the type is known by the time a scene naming it loads.
  // RunCommand loads the same scene in this process and relies on this registration too.
  static void SetUpTestSuite() { Types().Register<UiClicks>(); }
  // A failed load is fatal here, so the test body does not run against a half-built scene.
  void SetUp() override {
    auto loaded = engine_.LoadSceneNow(kScene);
    ASSERT_TRUE(loaded) << loaded.error();
  }
  static EngineOptions Options() {
    return coretest::ContentOptions();
  }
  // Returns the live counter by reference, so tests can zero it between cases as well as read it.
  // The scene must hold a Game object with this component.
  int& Clicks() { return engine_.FindByPath("Game")->GetComponent<UiClicks>()->clicks; }
  // Press and release are both queued before the one frame runs, so the whole click has to be
  // handled within that frame.
  void Click(Vec2 press, Vec2 release) {
    engine_.input().Press(press);
    engine_.input().Release(release);
    engine_.Frame(1.0f / 60);
  }

  // Each test gets its own fixture and so its own engine; within one test, clicks and screen size
  // carry over between cases.
  Engine engine_{Options()};
};

TEST_F(UiTest, PointerClicksTheTopmostActiveInteractableButton) {
  struct Case {
    const char* name;
    Vec2 screen, press, release;
    int clicks;
  };
  const Vec2 layout = {1280, 720};
  // The buttons add different amounts, 1, 10 or 100, so the total tells which one took the click,
  // and 110 would mean both overlapping buttons did. On the 1920-wide screen the scale stays 1 and
  // the spare 640 pixels are split, 320 a side: x = 430 is 110 in the layout, inside Play's 100 to
  // 300, while x = 150 falls left of the layout.
  const Case cases[] = {
      {"on Play's image", layout, {150, 120}, {250, 140}, 1},
      {"on a button that is not interactable", layout, {150, 220}, {150, 220}, 0},
      {"on a button of an inactive panel", layout, {150, 320}, {150, 320}, 0},
      {"where the later button covers the earlier", layout, {500, 140}, {500, 140}, 100},
      {"on the earlier button beside the later", layout, {420, 180}, {420, 180}, 10},
      {"pressed on one button, released on another", layout, {150, 120}, {420, 180}, 0},
      {"pressed outside, released on Play", layout, {150, 180}, {150, 120}, 0},
      {"pressed on Play, released outside", layout, {150, 120}, {150, 180}, 0},
      {"a screen twice the layout", {2560, 1440}, {300, 240}, {300, 240}, 1},
      {"a wider screen centres the layout", {1920, 720}, {430, 120}, {430, 120}, 1},
      {"where Play would be without centring", {1920, 720}, {150, 120}, {150, 120}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.SetScreenSize(c.screen);
    Clicks() = 0;
    Click(c.press, c.release);
    EXPECT_EQ(Clicks(), c.clicks);
  }
}

TEST_F(UiTest, AClickThatAButtonTakesNeverHoldsFire1) {
  struct Case {
    const char* name;
    Vec2 at;
    int clicks;
    bool fires;
  } cases[] = {{"on Play", {150, 120}, 1, false},
               {"on a button that is not interactable", {150, 220}, 0, false},
               {"on free screen space", {900, 600}, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clicks() = 0;
    bool fired = false;
    engine_.input().Press(c.at);
    for (int frame = 0; frame < 6; ++frame) {  // a tenth of a second held, as a hand clicks
      engine_.Frame(1.0f / 60);
      // Sampled after every frame and accumulated, so a shot that starts late or lasts a single
      // frame still counts.
      fired = fired || engine_.input().GetButton("Fire1");
    }
    engine_.input().Release(c.at);
    engine_.Frame(1.0f / 60);
    EXPECT_EQ(Clicks(), c.clicks);
    EXPECT_EQ(fired, c.fires);
  }
}

TEST_F(UiTest, ActivatingAPanelMakesItsButtonsClickable) {
  engine_.FindByPath("Canvas/Panel")->SetActive(true);
  Click({150, 320}, {150, 320});
  EXPECT_EQ(Clicks(), 1);
  engine_.FindByPath("Canvas")->SetActive(false);  // the whole canvas goes
  // The counter is not reset here, so it stays at 1 only if neither the panel's button nor Play
  // responds under the inactive canvas.
  Click({150, 320}, {150, 320});
  Click({150, 120}, {150, 120});
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(UiTest, AHigherSortingOrderStaysOnTopOfCanvasesEnabledLater) {
  // A canvas over Play that takes the click for itself, like an ad's screen.
  SceneObject& cover = engine_.CreateObject("Cover");
  Canvas& canvas = cover.AddComponent<Canvas>();
  canvas.sortingOrder = 10;
  canvas.SetEnabled(false);
  canvas.SetEnabled(true);
  // Parented to the cover so that it belongs to that canvas. Its button has no bindings: it takes
  // the click and adds nothing.
  SceneObject& blocker = engine_.CreateObject("Blocker", &cover.transform());
  blocker.AddComponent<Image>().rect = {0, 0, 1280, 720};
  blocker.AddComponent<Button>();
  // The game's canvas enabled again afterwards still draws below.
  engine_.FindByPath("Canvas")->SetActive(false);
  // This makes the game's canvas the last one enabled. If enabling order alone decided, Play would
  // be on top and the count below would be 1.
  engine_.FindByPath("Canvas")->SetActive(true);
  Click({150, 120}, {150, 120});
  EXPECT_EQ(Clicks(), 0);
  // With the cover gone the same click counts, which shows that the cover, not a misplaced press,
  // blocked it before.
  cover.SetActive(false);
  Click({150, 120}, {150, 120});
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(UiTest, CollectUiListsWhatTheCanvasesDrawInOrderOnScreen) {
  engine_.SetScreenSize({2560, 1440});
  std::vector<UiDrawItem> items;
  CollectUi(engine_, items);
  struct Drawn {
    UiDrawItem::Kind kind;
    Rect rect;
    std::string text;
    bool operator==(const Drawn&) const = default;
  };
  std::vector<Drawn> drawn;
  for (const UiDrawItem& item : items) drawn.push_back({item.kind, item.rect, item.text});
  using K = UiDrawItem::Kind;
  // The screen is twice the layout, so Play's {100, 100, 200, 50} is drawn at {200, 200, 400,
  // 100}. Order matters: later items draw over earlier ones, and the checks below pick items by
  // index.
  const std::vector<Drawn> expected = {
      {K::Image, {200, 200, 400, 100}, ""},      {K::Text, {200, 200, 400, 100}, "Play"},
      {K::Text, {200, 400, 400, 100}, "Locked"}, {K::Image, {800, 200, 400, 200}, ""},
      {K::Image, {900, 240, 200, 100}, ""},      {K::Image, {1400, 200, 128, 128}, ""},
  };
  // Fatal on a mismatch, because the lines below index up to items[5].
  ASSERT_EQ(drawn, expected);
  EXPECT_EQ(items[0].color, (Color{48 / 255.f, 128 / 255.f, 1, 1}));
  EXPECT_EQ(items[1].fontSize, 40);  // scaled with the canvas
  EXPECT_EQ(items[1].alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(items[2].color.a, 0.5f);  // a button that ignores clicks is faded
  const UiDrawItem& gauge = items[5];
  EXPECT_NE(gauge.texture, nullptr);
  EXPECT_EQ(gauge.fillMethod, FillMethod::Radial);
  EXPECT_EQ(gauge.fillAmount, 0.25f);

  // However a script sets the fill amount, it draws within 0..1.
  Image& image = *engine_.FindByPath("Canvas/Gauge")->GetComponent<Image>();
  struct Fill {
    float set, drawn;
  };
  // Values outside the range land on its nearer end, 1.7 on 1 and -0.5 on 0, while 0.6 passes
  // unchanged. CollectUi refills the vector each time, so the loop reads items[5] afresh instead
  // of the earlier gauge reference.
  for (Fill fill : {Fill{1.7f, 1}, Fill{-0.5f, 0}, Fill{0.6f, 0.6f}}) {
    image.fillAmount = fill.set;
    CollectUi(engine_, items);
    EXPECT_EQ(items[5].fillAmount, fill.drawn) << "set " << fill.set;
  }
}

TEST_F(UiTest, RunnerClickReachesABoundButton) {
  // The process id keeps test processes running side by side from sharing one file.
  auto input =
      std::filesystem::temp_directory_path() / ("ui-click-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the runner opens it.
  std::ofstream(input) << R"([{"t": 0.05, "click": [150, 120]}, {"t": 0.1, "click": [500, 140]}])";
  std::ostringstream out, err;
  const int status = RunCommand(
      {kScene, "--frames", "10", "--input", input.string(), "--probe", "Game:UiClicks.clicks"}, out,
      err);
  // Removed before the assertion, which would otherwise return early and leave the file behind.
  std::filesystem::remove(input);
  ASSERT_EQ(status, 0) << err.str();
  // Play adds 1 and the later of the overlapping buttons adds 100, so 101 needs both clicks to
  // arrive, each on the right button.
  EXPECT_NE(out.str().find(R"("value":101)"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace st
