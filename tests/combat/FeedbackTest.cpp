// Combat feedback and rewards: the enemy bar's name, fill and time, and the experience and
// pickups a death body leaves.
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/ShowEnemyHealthC.h"
#include "game/status/StatusC.h"
#include "host/gui/Gui.h"
#include "host/reflect/ClassState.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using st::coretest::ContentOptions;
using st::coretest::MustLoad;
using st::coretest::SceneFixture;

// A power of two is exact in binary, so adding up frames gathers no rounding error: 3 seconds are
// exactly 192 frames.
constexpr float kFrame = 1.0f / 64;

// Each test gets a fresh engine with the scene loaded and one frame already run. Tests call GetHP
// directly in place of a real hit, then Run, then read what the last frame drew.
class FeedbackTest : public testing::Test {
 protected:
  void SetUp() override {
    st::ClassStates().ResetAll();
    MustLoad(engine, SceneFixture("combat_feedback.json"));
    engine.Frame(kFrame);
  }
  void TearDown() override { st::ClassStates().ResetAll(); }

  st::SceneObject& Object(const char* path) { return *engine.FindByPath(path); }
  ShowEnemyHealthC& Display() { return *Object("Hero").GetComponent<ShowEnemyHealthC>(); }
  // Runs whole frames until at least the given time has passed, so 0.1 s takes 7 frames (0.109 s).
  // The small allowance keeps a rounding error from adding a frame.
  void Run(double seconds) {
    const double until = engine.time().time + seconds - 1e-9;
    while (engine.time().time < until) engine.Frame(kFrame);
  }
  // Returns a copy, so a list kept by a test is unaffected by later frames.
  std::vector<st::GuiDrawCommand> Drawn() { return engine.gui().lastDrawList().commands; }

  st::Engine engine{ContentOptions()};
};

TEST_F(FeedbackTest, TheEnemyBarShowsTheLastEnemyHitItsNameAndHealthAtTheTop) {
  Display().GetHP(200, &Object("Wolf"), "Wolf");
  Run(0.1);
  const std::vector<st::GuiDrawCommand> drawn = Drawn();
  // The entries are indexed below, so the test stops here if the count is wrong.
  ASSERT_EQ(drawn.size(), 3u);
  // The frame is centred at the top, the fill 36 pixels for 40 of 200 (20 % at 1.8 a percent),
  // the name over the full width of the fill.
  EXPECT_EQ(drawn[0].kind, st::GuiDrawCommand::Kind::Texture);
  EXPECT_EQ(drawn[0].rect, (st::Rect{540, 25, 200, 26}));
  EXPECT_EQ(drawn[1].kind, st::GuiDrawCommand::Kind::Texture);
  EXPECT_EQ(drawn[1].rect.x, 550);
  EXPECT_EQ(drawn[1].rect.y, 28);
  EXPECT_FLOAT_EQ(drawn[1].rect.width, 36);
  EXPECT_EQ(drawn[1].rect.height, 20);
  EXPECT_EQ(drawn[2].kind, st::GuiDrawCommand::Kind::Label);
  EXPECT_EQ(drawn[2].text, "Wolf");
  EXPECT_EQ(drawn[2].rect, (st::Rect{550, 28, 180, 20}));

  // No second GetHP call is made: the bar reads the health anew, and 100 of 200 is 50 percent, or
  // 90 pixels.
  Object("Wolf").GetComponent<StatusC>()->health = 100;
  Run(0.1);
  EXPECT_FLOAT_EQ(Drawn()[1].rect.width, 90) << "the fill follows the enemy's health";
}

TEST_F(FeedbackTest, ANewHitSwitchesTheEnemyAndRestartsTheBarsTime) {
  Display().GetHP(200, &Object("Wolf"), "Wolf");
  Run(3);
  Display().GetHP(300, &Object("Bear"), "Bear");
  // This is 9.9 s after the first hit, when its 7 s would be over, so a bar still showing proves
  // the restart.
  Run(6.9);
  EXPECT_TRUE(Display().show);
  EXPECT_EQ(Drawn().back().text, "Bear");
  // Takes the time since the second hit from about 6.9 s to 7.1 s, just past the limit.
  Run(0.2);
  EXPECT_FALSE(Display().show) << "7 s after the second hit";
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(FeedbackTest, ADestroyedEnemyKeepsItsNameWithAnEmptyBar) {
  Display().GetHP(200, &Object("Wolf"), "Wolf");
  // Destroyed after GetHP, so the display is left holding an enemy that no longer exists and must
  // fall back to zero health.
  engine.Destroy(Object("Wolf"));
  Run(0.1);
  EXPECT_EQ(Display().hp, 0);
  const std::vector<st::GuiDrawCommand> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].rect.width, 0);
  EXPECT_EQ(drawn[2].text, "Wolf");
}

TEST_F(FeedbackTest, ADeathBodyGivesThePlayerExperienceAndDropsItsPickups) {
  auto carcass = engine.FindTemplate("Carcass");
  ASSERT_TRUE(carcass.ok());
  // The place and the identity rotation matter below: the coins are checked against this corner,
  // and their 45 degree turn cannot come from the body.
  engine.Clone(*carcass, {10, 0, 20}, st::Quat::Identity());
  Run(0.1);
  const StatusC& hero = *Object("Hero").GetComponent<StatusC>();
  EXPECT_EQ(hero.level, 2) << "120 experience against a threshold of 100";
  // Experience beyond the threshold carries over: 120 - 100 = 20.
  EXPECT_EQ(hero.exp, 20);

  int coins = 0;
  engine.ForEachRoot([&](st::SceneObject& root) {
    if (root.name != "Coin") return;
    ++coins;
    const st::Vec3 at = root.transform().position();
    // Each coin is scattered by 0 to 1 m along x and z from the body, and lies at a fixed height
    // of 0.5.
    EXPECT_GE(at.x, 10);
    EXPECT_LE(at.x, 11);
    EXPECT_FLOAT_EQ(at.y, 0.5f);
    EXPECT_GE(at.z, 20);
    EXPECT_LE(at.z, 21);
    EXPECT_NEAR(root.transform().eulerAngles().y, 45, 1e-3) << "the pickup's own rotation";
  });
  EXPECT_EQ(coins, 2) << "both of chance 100, none of chance below 0";
}

}  // namespace
