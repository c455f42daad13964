// The main menu, the creature selection and the small scene scripts, in fixture scenes: browsing
// and its prices, buying, the rewarded video, the sound toggle, the quit dialog, the gauge, the
// loading screen and the objects that keep or remove themselves.
#include <gtest/gtest.h>

#include <memory>

#include "game/ads/AdsSequence.h"
#include "game/missions/Pick.h"
#include "game/missions/closedemo.h"
#include "game/missions/test.h"
#include "host/ads/SandboxAdNetwork.h"
#include "game/missions/guimenu.h"
#include "game/missions/inappurchase.h"
#include "host/audio/AudioDevice.h"
#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/ClassState.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "tests/core/CoreTestSupport.h"

namespace {

// An eighth of a second is exact in binary, so 8 frames add up to exactly one second and 40 to
// exactly five.
constexpr float kFrame = 0.125f;

// Each test gets an engine over a temporary content folder built from fixture scenes. Tests call
// the scripts' methods directly, then step frames where an effect needs them.
class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Statics such as inappurchase::index and Pick::PickAnimal outlive an engine, so they are
    // reset before the test and again after it.
    st::ClassStates().ResetAll();
    // Write makes an empty file and returns its path, so the copy needs overwrite_existing to put
    // the real picture there.
    for (const char* picture : {"on", "off"})
      std::filesystem::copy_file(std::string(SMASHTOWN_CONTENT_DIR) + "/textures/" + picture + ".png",
                                 content.Write(std::string("textures/") + picture + ".png", "").string(),
                                 std::filesystem::copy_options::overwrite_existing);
    // The order of the scenes sets their build index: MenusMenu is 0, Two is 1, MenusSelection is
    // 2 and Three is 3. The tests for play and the loading screen depend on it.
    content.Write("build.json", R"({
      "scenes": [{"name": "MenusMenu", "file": ")" + content.CopyFixture("menus_menu.json") + R"("},
                 {"name": "Two", "file": ")" + content.CopyFixture("menus_loading.json") + R"("},
                 {"name": "MenusSelection", "file": ")" + content.CopyFixture("menus_selection.json") + R"("},
                 {"name": "Three", "file": ")" + content.CopyFixture("missions_menu.json") + R"("}],
      "settings": {"storePageUrl": "https://store.example.com/smashtown",
                   "developerPageUrl": "https://store.example.com/dev"}
    })");
    st::EngineOptions options;
    options.contentDir = content.path();
    engine = std::make_unique<st::Engine>(options);
  }
  void TearDown() override {
    // The engine goes first, so no scene object is left when the statics are reset.
    engine.reset();
    st::ClassStates().ResetAll();
  }

  // A failed ASSERT leaves only this helper, not the calling test, which would go on with the
  // scene it had.
  void Load(const char* scene) {
    auto loaded = engine->LoadSceneNow(std::string(scene));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Frame(kFrame);
  }
  // The path must exist in the loaded scene, as the result is used without a null check. Tests
  // that expect a missing object call FindByPath themselves.
  st::SceneObject& Object(const char* path) { return *engine->FindByPath(path); }
  bool Shown(const char* path) { return Object(path).activeSelf(); }
  const std::string& TextOf(const char* path) { return Object(path).GetComponent<st::Text>()->text; }
  int Score() { return engine->prefs().GetInt("Totalscore"); }

  // Stores the score before the load so the screen starts with it, then runs two frames to bring
  // its controls up to date. The returned reference belongs to this scene and must not be used
  // after another load.
  inappurchase& Selection(int score) {
    engine->prefs().SetInt("Totalscore", score);
    Load("MenusSelection");
    Frames(2);
    return *Object("Canvas").GetComponent<inappurchase>();
  }

  st::coretest::TempDir content;
  std::unique_ptr<st::Engine> engine;
};

// ---- the creature selection ----

TEST_F(MenusTest, AFreshInstallOwnsTheFirstCreatureOnly) {
  Selection(0);
  // The ownership key is the object's name followed by " (SceneObject)". The first creature is
  // granted with a score of 0.
  EXPECT_EQ(engine->prefs().GetInt("Rex (SceneObject)"), 1);
  EXPECT_TRUE(Shown("Rex"));
  EXPECT_TRUE(Shown("Canvas/Play"));
  EXPECT_FALSE(Shown("Canvas/Buy"));
  EXPECT_FALSE(Shown("Canvas/Price")) << "an owned creature shows no price";
  inappurchase& screen = *Object("Canvas").GetComponent<inappurchase>();
  screen.next();
  Frames(1);
  EXPECT_TRUE(Shown("Moss"));
  EXPECT_FALSE(Shown("Rex"));
  EXPECT_TRUE(Shown("Canvas/Buy"));
  EXPECT_FALSE(Shown("Canvas/Play"));
  EXPECT_TRUE(Shown("Canvas/Price"));
  EXPECT_EQ(TextOf("Canvas/Price"), "$:500");
}

TEST_F(MenusTest, BrowsingWrapsAndWritesThePriceItsOwnWay) {
  // Browsing starts at index 0 of four creatures, so one step back lands on 3 and one step forward
  // from there returns to 0.
  inappurchase& screen = Selection(0);
  struct Step {
    void (inappurchase::*press)();
    int index;
    const char* price;
  } steps[] = {
      {&inappurchase::Bck, 3, "1200"},   // back from the first wraps to the last, no "$:"
      {&inappurchase::next, 0, "0"},     // forward from the last wraps to the first, no "$:"
      {&inappurchase::next, 1, "$:500"}, // forward shows "$:"
      {&inappurchase::Bck, 0, "0"},      // back does not
  };
  EXPECT_EQ(TextOf("Canvas/Price"), "0") << "at start the price is unchanged";
  for (const Step& step : steps) {
    (screen.*step.press)();
    EXPECT_EQ(inappurchase::index, step.index);
    EXPECT_EQ(TextOf("Canvas/Price"), step.price);
    // Adds up the active flags; exactly one creature may be visible after each step, and the next
    // check says which.
    int shown = 0;
    for (const auto& creature : screen.player) shown += creature->activeSelf();
    EXPECT_EQ(shown, 1) << "one creature on display";
    EXPECT_TRUE(screen.player[static_cast<size_t>(step.index)]->activeSelf());
  }
}

// The price is 500: 800 leaves 300, 500 leaves 0, and 499 falls one short, so the video panel
// opens and the score stays.
TEST_F(MenusTest, BuyingWithTheScoreAndWithout) {
  struct Case {
    const char* name;
    int score;
    bool confirmShown, videoShown;
    int scoreAfter;
    bool owned;
  } cases[] = {
      {"enough", 800, true, false, 300, true},
      {"exactly the price leaves 0", 500, true, false, 0, true},
      {"one short offers the video", 499, false, true, 499, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs the set-up again for a new engine, so a creature bought in one row is not owned in the
    // next.
    SetUp();
    inappurchase& screen = Selection(c.score);
    screen.next();
    screen.buy();
    EXPECT_EQ(Shown("Canvas/Confirm"), c.confirmShown);
    EXPECT_EQ(Shown("Canvas/Video"), c.videoShown);
    EXPECT_FALSE(Shown("Canvas/Next")) << "the other controls hide behind the panel";
    // buy only opens the panel; the points are taken and the creature is granted in buyCAr.
    if (c.confirmShown) screen.buyCAr();
    Frames(1);
    EXPECT_EQ(Score(), c.scoreAfter);
    EXPECT_EQ(engine->prefs().GetInt("Moss (SceneObject)"), c.owned ? 1 : 0);
    EXPECT_EQ(Shown("Canvas/Play"), c.owned);
    // Next returns once the purchase closes its panel. In the short case the video panel is still
    // open and keeps it hidden.
    EXPECT_EQ(Shown("Canvas/Next"), c.owned);
  }
}

// buyCAr compares score and price itself and does not rely on buy having done so. With 100 points
// against 500 it takes nothing and offers the video.
TEST_F(MenusTest, AConfirmCalledWithTooFewPointsBuysNothing) {
  inappurchase& screen = Selection(100);
  screen.next();
  screen.buyCAr();  // as a script could, with no panel open
  EXPECT_EQ(Score(), 100);
  EXPECT_EQ(engine->prefs().GetInt("Moss (SceneObject)"), 0);
  EXPECT_TRUE(Shown("Canvas/Video"));
}

// Two creatures carry the name Twin, at index 3 and 2. Buying one for 1200 leaves 2000 - 1200 =
// 800, and the other then counts as owned because the key is made from the name alone.
TEST_F(MenusTest, CreaturesOfOneNameShareTheirKey) {
  inappurchase& screen = Selection(2000);
  screen.Bck();  // the last Twin
  screen.buy();
  screen.buyCAr();
  screen.Bck();  // the other Twin
  Frames(1);
  EXPECT_EQ(Score(), 800);
  EXPECT_TRUE(Shown("Canvas/Play")) << "owned through the shared key";
}

TEST_F(MenusTest, TheVideoRewardAddsToTheLatestScoreAndThePanelStays) {
  inappurchase& screen = Selection(100);
  screen.next();
  screen.buy();
  engine->prefs().SetInt("Totalscore", 150);  // a change the next frame reads
  Frames(1);
  AdsSequence::onRewardedVideoAdCompleted();
  // The reward of 200 goes on top of the changed score: 150 + 200 = 350. A score remembered from
  // opening the panel would have given 300.
  EXPECT_EQ(Score(), 350);
  Frames(1);
  EXPECT_TRUE(Shown("Canvas/Video"));
  screen.Nowatch();
  EXPECT_FALSE(Shown("Canvas/Video"));
  EXPECT_TRUE(Shown("Canvas/Next"));
  // A hidden screen is not listening.
  Object("Canvas").SetActive(false);
  AdsSequence::onRewardedVideoAdCompleted();
  EXPECT_EQ(Score(), 350);
}

// Browsing alone sets the index; nothing is bought here. Being static, it survives both scene
// changes on the way to the level.
TEST_F(MenusTest, TheIndexFollowsTheCreatureShownOwnedOrNot) {
  inappurchase& screen = Selection(0);
  screen.next();
  screen.next();
  EXPECT_EQ(inappurchase::index, 2);
  screen.playscene();
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Two") << "play loads build index 1";
  Frames(2);
  EXPECT_EQ(engine->sceneName(), "Three") << "whose loading screen moves on to build index 3";
  EXPECT_EQ(inappurchase::index, 2) << "kept for the level";
}

// The score of 5000 would cover any price in the list, so only the unreadable text stops the
// purchase. Neither the panel opens nor do the controls hide.
TEST_F(MenusTest, APriceThatIsNotANumberIsLoggedAndBuysNothing) {
  inappurchase& screen = Selection(5000);
  screen.playerprices[1] = "five";
  screen.next();
  screen.buy();
  EXPECT_TRUE(engine->log().Contains("has no price"));
  EXPECT_FALSE(Shown("Canvas/Confirm"));
  EXPECT_TRUE(Shown("Canvas/Next"));
}

// ---- the main menu ----

TEST_F(MenusTest, SoundStaysOffAcrossScenesAndTheButtonSaysSo) {
  Load("MenusMenu");
  Frames(1);
  guimenu& menu = *Object("Canvas").GetComponent<guimenu>();
  // Looks the button up on each call, because every load of the menu creates a new one.
  auto sprite = [&] { return Object("Canvas/Sound").GetComponent<st::Image>()->sprite.name(); };
  menu.triggerAudio();
  EXPECT_EQ(engine->audio().listenerVolume, 0);
  EXPECT_EQ(sprite(), "textures/off");
  Load("Three");
  Load("MenusMenu");
  Frames(1);
  EXPECT_EQ(engine->audio().listenerVolume, 0) << "the volume outlives the menu";
  EXPECT_EQ(sprite(), "textures/off") << "a muted game shows the muted button";
  // The menu is fetched again, as the earlier reference belonged to the scene that was unloaded.
  Object("Canvas").GetComponent<guimenu>()->triggerAudio();
  EXPECT_EQ(engine->audio().listenerVolume, 1);
  EXPECT_EQ(sprite(), "textures/on");
}

TEST_F(MenusTest, TheQuitDialogAndTheRatePanel) {
  // Stands for arriving from a frozen result screen; the menu must set time running again by
  // itself.
  engine->SetTimeScale(0);
  Load("MenusMenu");
  Frames(1);
  EXPECT_EQ(engine->timeScale(), 1);
  EXPECT_FALSE(Shown("Canvas/Quit"));
  EXPECT_FALSE(Shown("Canvas/Rate"));
  guimenu& menu = *Object("Canvas").GetComponent<guimenu>();
  auto& sound = *Object("Canvas/Sound").GetComponent<st::Button>();
  menu.ExitGame();
  EXPECT_FALSE(Shown("Canvas/Main"));
  EXPECT_TRUE(Shown("Canvas/Quit"));
  // The sound button is disabled while the quit dialog is open, and NoPress enables it again.
  EXPECT_FALSE(sound.interactable);
  menu.NoPress();
  EXPECT_TRUE(Shown("Canvas/Main"));
  EXPECT_FALSE(Shown("Canvas/Quit"));
  EXPECT_TRUE(sound.interactable);
  Object("Canvas/Rate").SetActive(true);
  // Declining to rate leads to the quit dialog and not back to the main panel.
  menu.noRate();
  EXPECT_FALSE(Shown("Canvas/Rate"));
  EXPECT_FALSE(Shown("Canvas/Main"));
  EXPECT_TRUE(Shown("Canvas/Quit"));
  // Disabled by hand, so the next check can show that ok enables it.
  sound.interactable = false;
  menu.ok();
  EXPECT_TRUE(sound.interactable);
  EXPECT_FALSE(engine->quitRequested());
  // YesPress only raises a request on the engine, which the test can read while the engine keeps
  // running.
  menu.YesPress();
  EXPECT_TRUE(engine->quitRequested());
}

// Both rating methods open the store page and moreApps the developer page. The addresses come from
// the settings in build.json, and repeats are recorded in order.
TEST_F(MenusTest, StoreLinksOpenTheBuildsPages) {
  Load("MenusMenu");
  guimenu& menu = *Object("Canvas").GetComponent<guimenu>();
  menu.rateWindow();
  menu.rateNow();
  menu.moreApps();
  EXPECT_EQ(engine->openedUrls(),
            (std::vector<std::string>{"https://store.example.com/smashtown",
                                      "https://store.example.com/smashtown",
                                      "https://store.example.com/dev"}));
}

TEST_F(MenusTest, PlayAsksForTheMenusInterstitialOnlyWithAController) {
  Load("MenusMenu");
  Object("Canvas").GetComponent<guimenu>()->PlayGame();  // no controller: nothing, no failure
  // No ad network exists on the engine afterwards, so the press did not create one as a side
  // effect.
  EXPECT_EQ(st::ads::SandboxAdNetwork::Find(*engine), nullptr);
}

// ---- the small scripts ----

TEST_F(MenusTest, TheGaugeFillsIn31FramesAndAReleaseStartsOneMore) {
  Load("MenusMenu");
  Frames(1);
  st::Image& gauge = *Object("Canvas/Gauge").GetComponent<st::Image>();
  engine->input().Press({150, 120});
  int frames = 0;
  // Waits for the press to raise the flag, for two frames at most. If it never rises, the next
  // loop counts 0 frames and the check for 31 fails.
  while (!Pick::PickAnimal && frames < 2) {
    engine->Frame(kFrame);
    ++frames;
  }
  // Thirty steps of 0.03 only reach 0.9; the 31st gives 0.93, which passes the limit, clears the
  // flag and empties the gauge. The bound of 100 keeps a gauge that never stops from hanging the
  // test.
  for (frames = 0; Pick::PickAnimal && frames < 100; ++frames) engine->Frame(kFrame);
  EXPECT_EQ(frames, 31) << "0.03 a frame passes 0.9 on the 31st";
  EXPECT_EQ(gauge.fillAmount, 0);
  // Holding on does not start another fill; it takes a change of the press.
  Frames(3);
  EXPECT_EQ(gauge.fillAmount, 0) << "stopped while still held";
  engine->input().Release({150, 120});
  engine->Frame(kFrame);
  EXPECT_TRUE(Pick::PickAnimal) << "the release flips it once more";
  Frames(3);
  EXPECT_GT(gauge.fillAmount, 0);
}

TEST_F(MenusTest, KeptToastAndCursor) {
  engine->input().SetCursorLocked(true);
  Load("MenusMenu");
  Frames(1);
  EXPECT_FALSE(engine->input().cursorLocked());
  // With the first frame this makes 40, or 5 seconds, and the toast is still there. The two frames
  // after that take it to 5.25 seconds, when it must be gone.
  Frames(39);  // 5 seconds in all
  EXPECT_NE(engine->FindByPath("Toast"), nullptr);
  Frames(2);
  EXPECT_EQ(engine->FindByPath("Toast"), nullptr) << "gone 5 seconds after it showed";
  Load("Three");
  EXPECT_NE(engine->FindByPath("Keeper"), nullptr) << "kept across the load";
}

// Scene1 leads to the loading screen, which moves on with no further call; Scene leads to the main
// menu.
TEST_F(MenusTest, SceneButtonsAndTheLoadingScreen) {
  Load("MenusMenu");
  Object("Canvas").GetComponent<test>()->Scene1();
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Two");
  Frames(2);
  EXPECT_EQ(engine->sceneName(), "Three") << "the loading screen moves on to build index 3";
  Load("MenusMenu");
  Object("Canvas").GetComponent<test>()->Scene();
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "MenusMenu");
  // The canvas is looked up afresh, since the loads in between replaced the earlier one.
  Object("Canvas").GetComponent<closedemo>()->CloseDemo();
  EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
