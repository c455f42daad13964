// The immediate-mode GUI as the engine loop drives it: button clicks, text fields, dragged
// windows, tooltips, skins, the drawing pass's record and the runner's `gui` probe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/render/Camera.h"
#include "host/reflect/TypeRegistry.h"
#include "host/render/Texture.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

// The fixture scene's screen: its GUI hook draws whatever the test puts in `draw`.
class GuiScreen : public Component {
 public:
  ST_COMPONENT(GuiScreen)
  static void Describe(Fields<GuiScreen>& f) {
    f.Field("skin", &GuiScreen::skin).Field("title", &GuiScreen::title);
  }
  // Static because the scene loader creates the component, so a test has no instance to hand its
  // hook to. Hooks capture locals of the test body by reference and must not outlive their test,
  // which is why TearDown empties this.
  static inline std::function<void(GuiScreen&, Gui&)> draw;

  GuiSkin skin;
  GuiStyle title;
  // Runs in the passes for input events as well as in the drawing pass, so a hook may be called
  // several times per Frame() and its side effects must allow for that.
  void OnGUI() override {
    if (draw) draw(*this, engine().gui());
  }
};

const std::string kScene = std::string(SMASHTOWN_TEST_SCENES) + "/gui_screen.json";

class GuiTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { Types().Register<GuiScreen>(); }
  void SetUp() override {
    auto loaded = engine_.LoadSceneNow(kScene);
    ASSERT_TRUE(loaded) << loaded.error();
  }
  void TearDown() override { GuiScreen::draw = nullptr; }

  static EngineOptions Options() {
    return coretest::ContentOptions();
  }
  void Frame() { engine_.Frame(1.0f / 60); }
  const std::vector<GuiDrawCommand>& Drawn() { return engine_.gui().lastDrawList().commands; }

  Engine engine_{Options()};
};

TEST_F(GuiTest, APressAnElementTakesStartsNoDragOverFreeSpaceAndFiresNothing) {
  struct Case {
    const char* what;
    Vec2 at;
    bool drags;
  } cases[] = {{"on a button", {60, 30}, false},
               {"on a window's background", {420, 260}, false},
               {"beside them", {900, 600}, true}};
  GuiScreen::draw = [](GuiScreen&, Gui& gui) {
    gui.Button({20, 10, 80, 40}, "OK");
    gui.Window(1, {400, 200, 200, 150}, [](int) {}, "Bag");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.input().Press(c.at);
    Frame();
    // Even the free press does not fire in its first frame: the GUI has to see the press before it
    // is known whether an element takes it. The second frame gives the verdict.
    EXPECT_FALSE(engine_.input().GetButton("Fire1"));
    Frame();
    EXPECT_EQ(engine_.input().freeDrag(), c.drags);
    EXPECT_EQ(engine_.input().GetButton("Fire1"), c.drags) << "only a free press fires";
    engine_.input().Release(c.at);
    Frame();
  }
}

TEST_F(GuiTest, ButtonIsPressedOnlyByAReleaseOverThePressThatBeganOnIt) {
  struct Case {
    const char* name;
    Vec2 press, release;
    bool releaseNextFrame;
    std::vector<InputEvent::Type> clicks;  // the passes in which Button() returned true
  };
  const Vec2 inside = {120, 110}, alsoInside = {170, 125}, outside = {20, 20};
  const Case cases[] = {
      {"press and release inside", inside, alsoInside, false, {InputEvent::Type::MouseUp}},
      {"released a frame later", inside, inside, true, {InputEvent::Type::MouseUp}},
      {"starts outside, ends inside", outside, inside, false, {}},
      {"starts inside, ends outside", inside, outside, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<InputEvent::Type> clicks;
    // Button() is asked in every pass. Noting the event type shows which pass answered true, and a
    // second true, say in the drawing pass, would lengthen the list and fail the case.
    GuiScreen::draw = [&](GuiScreen& screen, Gui& gui) {
      if (gui.Button({100, 100, 80, 30}, "Buy")) clicks.push_back(screen.engine().guiEvent().type);
    };
    engine_.input().Press(c.press);
    // Without this extra frame, press and release reach the GUI in the same Frame() and must still
    // make a click. Both cases that come here press at `inside`, so the button has to be drawn as
    // held.
    if (c.releaseNextFrame) {
      Frame();
      ASSERT_EQ(Drawn().size(), 1u);
      EXPECT_EQ(Drawn()[0].active, c.press == inside);  // held down
    }
    engine_.input().Release(c.release);
    Frame();
    Frame();  // a click is reported once
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(GuiTest, TextFieldTakesTypingWhileFocusedUpToItsMaximumLength) {
  // Steps after the first click into the field: typed text, "\b" for Backspace, "@out" for a
  // click elsewhere.
  struct Case {
    const char* name;
    std::string initial;
    int maxLength;
    bool focus;
    std::vector<std::string> steps;
    std::string expected;
  };
  const Case cases[] = {
      {"typing stops at the maximum", "", 4, true, {"abcdef"}, "abcd"},
      {"typing over several events", "ab", 4, true, {"c", "de"}, "abcd"},
      {"backspace removes the last character", "abc", 10, true, {"\b", "\b", "x"}, "ax"},
      {"backspace on an empty field", "", 10, true, {"\b"}, ""},
      {"characters, not bytes", "", 3, true, {"h\xc3\xa9llo"}, "h\xc3\xa9l"},
      {"backspace removes a whole character", "h\xc3\xa9", 10, true, {"\b"}, "h"},
      {"a field without focus ignores typing", "abc", 10, false, {"x", "\b"}, "abc"},
      {"a click elsewhere ends typing", "ab", 10, true, {"c", "@out", "d"}, "abc"},
      {"longer text is cut", "abcdef", 3, false, {}, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.initial;
    GuiScreen::draw = [&](GuiScreen&, Gui& gui) {
      // What the field returns is passed back in at the next pass, so an edit made in an input
      // pass is there when the drawing pass follows.
      text = gui.TextField({120, 140, 220, 40}, text, c.maxLength);
      // Also in the pass of the typing itself.
      EXPECT_LE(std::count_if(text.begin(), text.end(), [](char b) { return (b & 0xC0) != 0x80; }),
                c.maxLength);
    };
    engine_.input().Click({10, 10});  // ends the last case's typing
    if (c.focus) engine_.input().Click({130, 150});
    Frame();
    for (const std::string& step : c.steps) {
      if (step == "\b") {
        // The key goes down for one frame and up for the next, so a second "\b" is a new press:
        // "abc" goes to "ab", then "a", and typing x gives "ax".
        engine_.input().SetKey("backspace", true);
        Frame();
        engine_.input().SetKey("backspace", false);
      } else if (step == "@out") {
        engine_.input().Click({10, 10});
      } else {
        engine_.input().Type(step);
      }
      Frame();
    }
    EXPECT_EQ(text, c.expected);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].text, c.expected);
  }
}

TEST_F(GuiTest, WindowDraggedByItsDragAreaMovesWithItsContents) {
  Rect window = {100, 100, 240, 300};
  int closed = 0;
  GuiScreen::draw = [&](GuiScreen&, Gui& gui) {
    // The rectangle is the caller's state: each pass hands in the last result, and a drag shows up
    // as a moved return value. Passing a constant here would put the window back every pass.
    window = gui.Window(
        3, window,
        [&](int) {
          gui.Label({10, 40, 100, 20}, "Level");
          if (gui.Button({200, 5, 30, 30}, "X")) ++closed;
          // Comes after the button so that the button gets the press first. The area is far larger
          // than the window, so a press anywhere on it that no element takes can start a drag.
          gui.DragWindow({0, 0, 10000, 10000});
        },
        "Status");
  };
  Input& input = engine_.input();
  input.Press({150, 110});
  Frame();
  input.MovePointer({170, 130});
  Frame();
  input.MovePointer({180, 150});
  Frame();
  input.Release({180, 150});
  Frame();
  // The pointer went by (20, 20) and then (10, 20), 30 and 40 in all, so the corner at (100, 100)
  // ends at (130, 140).
  EXPECT_EQ(window, (Rect{130, 140, 240, 300}));
  input.MovePointer({400, 400});  // released: the window stays
  Frame();
  EXPECT_EQ(window, (Rect{130, 140, 240, 300}));

  ASSERT_EQ(Drawn().size(), 3u);
  EXPECT_EQ(Drawn()[0].kind, GuiDrawCommand::Kind::Window);
  EXPECT_EQ(Drawn()[0].text, "Status");
  EXPECT_EQ(Drawn()[1].rect, (Rect{140, 180, 100, 20}));  // still (10, 40) inside it
  EXPECT_EQ(Drawn()[1].clip, window);
  EXPECT_EQ(Drawn()[2].rect, (Rect{330, 145, 30, 30}));

  // A press on an element inside the drag area goes to the element, not to dragging.
  input.Press({335, 150});
  Frame();
  input.MovePointer({300, 300});
  Frame();
  input.Release({335, 150});
  Frame();
  // Had the press started a drag, moving to (300, 300) would have shifted the window by (-35,
  // 150). The release is back over the X, so it counts as a click although the pointer left in
  // between.
  EXPECT_EQ(window, (Rect{130, 140, 240, 300}));
  EXPECT_EQ(closed, 1);
}

TEST_F(GuiTest, TooltipIsThatOfTheElementUnderThePointerDrawnSoFar) {
  // Each pass overwrites these, so after Frame() they hold what its last pass saw. An empty
  // `before` shows that the tooltip starts anew and is not left over from an earlier pass.
  std::string before, after, atEnd;
  GuiScreen::draw = [&](GuiScreen&, Gui& gui) {
    before = gui.tooltip();
    gui.Button({10, 10, 50, 50}, GuiContent("", nullptr, "Potion\n\nHeals 50"));
    after = gui.tooltip();
    gui.Label({40, 40, 50, 50}, "no tooltip");  // partly over the button
    gui.Window(
        1, {300, 300, 100, 100},
        [&](int) {
          // On the screen this button is at x 450 to 500, while the window ends at 400. The
          // pointer at (460, 310) is within the button's rectangle but outside the window's, so
          // the tooltip must not appear.
          gui.Button({150, 0, 50, 50}, GuiContent("far", nullptr, "out of the window"));
        },
        "");
    atEnd = gui.tooltip();
    gui.Box({20, 100, 240, 60}, gui.tooltip());
  };
  struct Case {
    const char* name;
    Vec2 pointer;
    std::string after, atEnd;
  };
  const Case cases[] = {
      {"over the button", {20, 20}, "Potion\n\nHeals 50", "Potion\n\nHeals 50"},
      {"over the button and a later element without one",
       {50, 50},
       "Potion\n\nHeals 50",
       "Potion\n\nHeals 50"},
      {"over an element without one", {80, 80}, "", ""},
      {"over a part cut off by its window", {460, 310}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.input().MovePointer(c.pointer);
    Frame();
    EXPECT_EQ(before, "");
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(atEnd, c.atEnd);
    EXPECT_EQ(Drawn().back().text, c.atEnd);
  }
}

TEST_F(GuiTest, DrawingPassRecordsStylesSkinsAndScreenSize) {
  auto texture = engine_.assets().Load<Texture>("textures/white");
  ASSERT_TRUE(texture) << texture.error();
  // Odd sizes make the whole-number halving visible: 1025 / 2 is 512, which puts the button at 512
  // - 140 = 372, where 512.5 would give 372.5. Its top is 601 - 120 = 481.
  engine_.SetScreenSize({1025, 601});
  GuiScreen::draw = [&](GuiScreen& screen, Gui& gui) {
    const float w = static_cast<float>(gui.screenWidth() / 2);
    const float h = static_cast<float>(gui.screenHeight());
    gui.Button({w - 140, h - 120, 280, 120}, "default skin");
    gui.skin = &screen.skin;
    gui.Button({0, 0, 10, 10}, "scene skin");
    gui.Label({0, 0, 10, 10}, "title", screen.title);
    gui.DrawTexture({30, 200, 60, 60}, texture->get());
    gui.DrawTexture({30, 260, 60, 60}, nullptr);
  };
  Frame();
  Frame();  // the skin set in the last pass does not carry over
  // Five calls, four commands: drawing a null texture adds none.
  ASSERT_EQ(Drawn().size(), 4u);
  const GuiDrawCommand& plain = Drawn()[0];
  EXPECT_EQ(plain.rect, (Rect{372, 481, 280, 120}));  // W/2 and H as whole numbers
  EXPECT_EQ(plain.style.fontSize, 14);
  EXPECT_EQ(plain.style.alignment, TextAnchor::MiddleCenter);
  const GuiDrawCommand& skinned = Drawn()[1];
  EXPECT_EQ(skinned.style.fontSize, 20);
  EXPECT_EQ(skinned.style.textColor, (Color{1, 0.8f, 0, 1}));
  EXPECT_EQ(skinned.style.alignment, TextAnchor::MiddleCenter);  // the rest keeps its default
  const GuiDrawCommand& title = Drawn()[2];
  EXPECT_EQ(title.style.fontSize, 30);
  EXPECT_EQ(title.style.alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(title.style.wordWrap);
  EXPECT_EQ(Drawn()[3].kind, GuiDrawCommand::Kind::Texture);
  EXPECT_EQ(Drawn()[3].texture, texture->get());
}
TEST_F(GuiTest, WorldPointsGoOnTheScreenThroughTheCameraItShows) {
  // No camera: nothing is in front of one.
  Vec3 seen{1, 1, 1};
  // A z of zero or less means the point is not in front of a camera. `seen` starts at 1, so the
  // check also fails if the hook never ran.
  GuiScreen::draw = [&](GuiScreen&, Gui& gui) { seen = gui.WorldToScreenPoint({0, 0, 10}); };
  Frame();
  EXPECT_LE(seen.z, 0);

  SceneObject& main = engine_.CreateObject("Main");
  main.SetTag("MainCamera");
  Camera& mainCamera = main.AddComponent<Camera>();
  SceneObject& closeUp = engine_.CreateObject("CloseUp");
  closeUp.transform().SetPosition({3, 0, 0});
  closeUp.AddComponent<Camera>().depth = 1;
  // Its greater depth would put this camera on the screen, so it stays inactive until the main
  // camera has been checked.
  closeUp.SetActive(false);
  Frame();
  EXPECT_TRUE(Approximately(seen, mainCamera.WorldToScreenPoint({0, 0, 10})));
  EXPECT_NEAR(seen.x, 640, 1e-3);
  closeUp.SetActive(true);  // the close-up takes the screen: the point is left of its centre
  Frame();
  EXPECT_LT(seen.x, 640);
  EXPECT_NEAR(seen.z, 10, 1e-4);
}

TEST_F(GuiTest, RunnerGuiProbePrintsTheLastDrawingPass) {
  bool saved = false;
  // RunCommand is not given engine_; it loads the scene by path, and the static hook is what links
  // its run to this test.
  GuiScreen::draw = [&](GuiScreen&, Gui& gui) {
    gui.Box({0, 0, 200, 100}, "Menu");
    if (gui.Button({10, 40, 80, 30}, "Save Game")) saved = true;
    if (saved) gui.Label({10, 75, 100, 20}, "Saved");
  };
  auto input = std::filesystem::temp_directory_path() /
               ("gui-probe-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the whole file is there when
  // RunCommand reads it. The click at (20, 50) is on the button, which spans 10 to 90 by 40 to 70.
  std::ofstream(input) << R"([{"t": 0.05, "click": [20, 50]}])";
  std::ostringstream out, err;
  const int status =
      RunCommand({kScene, "--frames", "5", "--input", input.string(), "--probe", "gui"}, out, err);
  // Comes before the ASSERT, which would leave the test with the file still there.
  std::filesystem::remove(input);
  ASSERT_EQ(status, 0) << err.str();
  std::istringstream lines(out.str());
  Json value;
  for (std::string line; std::getline(lines, line);)
    if (Json printed = Json::parse(line); printed.contains("probe")) value = printed["value"];
  const Json expected = Json::parse(R"([
    {"kind": "Box", "rect": [0, 0, 200, 100], "text": "Menu"},
    {"kind": "Button", "rect": [10, 40, 80, 30], "text": "Save Game"},
    {"kind": "Label", "rect": [10, 75, 100, 20], "text": "Saved"}
  ])");
  // The label is there only if the click got through and a drawing pass came after it.
  EXPECT_EQ(value, expected);
}

}  // namespace
}  // namespace st
