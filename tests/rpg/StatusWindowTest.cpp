// The status window: its key and the paused game, the values it shows, status points spent one
// at a time, and the buff icons at the screen's left edge.
#include <gtest/gtest.h>

#include "tests/rpg/RpgTestSupport.h"

namespace {

using rpgtest::Hero;
using Kind = st::GuiDrawCommand::Kind;

// The window at (180, 170): a "+" button of row y sits at (380, 170 + y).
st::Vec2 PlusOf(float rowY) { return {392, 170 + rowY + 12}; }

TEST(StatusWindowTest, ShowsTheValuesAndOnlyThenThePlusButtons) {
  Hero hero;
  // With 100 needed for the next level, 30 gained leaves the 70 expected under "Next LV".
  hero.status->exp = 30;
  hero.Key("c");
  EXPECT_TRUE(hero.window->show);
  EXPECT_EQ(hero.engine.timeScale(), 0);
  const st::GuiDrawCommand* window = hero.DrawnAt(Kind::Window, {180, 170, 240, 320});
  ASSERT_TRUE(window);
  EXPECT_EQ(window->text, "Status");
  struct Shown {
    st::Rect rect;
    const char* text;
  };
  // Some captions and values overlap, such as "Level" and its "1" only 10 pixels apart. DrawnAt
  // compares the whole rectangle, so each is still found separately.
  const Shown shown[] = {
      {{200, 210, 100, 50}, "Level"},   {{210, 210, 100, 50}, "1"},
      {{200, 240, 100, 50}, "STR"},     {{250, 240, 100, 50}, "10"},
      {{200, 270, 100, 50}, "DEF"},     {{250, 270, 100, 50}, "3"},
      {{200, 300, 100, 50}, "MATK"},    {{250, 300, 100, 50}, "4"},
      {{200, 330, 100, 50}, "MDEF"},    {{250, 330, 100, 50}, "1"},
      {{200, 390, 100, 50}, "EXP"},     {{275, 390, 100, 50}, "30"},
      {{200, 420, 100, 50}, "Next LV"}, {{275, 420, 100, 50}, "70"},
      {{200, 450, 120, 50}, "Status Point"}, {{275, 450, 100, 50}, "0"},
  };
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.text);
    const st::GuiDrawCommand* label = hero.DrawnAt(Kind::Label, s.rect);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, s.text);
  }
  EXPECT_EQ(hero.Buttons(), (std::vector<std::pair<std::string, st::Rect>>{
                                {"X", {380, 175, 30, 30}}}))
      << "no point to spend, no + button";

  hero.status->statusPoint = 2;
  hero.Frame();
  const auto buttons = hero.Buttons();
  // The close button comes first, then one "+" per value in row order: STR at 170 + 70 = 240 down
  // to MDEF at 170 + 160 = 330.
  ASSERT_EQ(buttons.size(), 5u);
  EXPECT_EQ(buttons[1], std::make_pair(std::string("+"), st::Rect{380, 240, 25, 25}));
  EXPECT_EQ(buttons[4], std::make_pair(std::string("+"), st::Rect{380, 330, 25, 25}));
}

// A point also brings side effects. DEF adds 5 health before the 10 % raise: 105 becomes 115.5,
// kept as 115. MATK adds 3 mana, which has no raise here, and STR shows up in addAtk as well.
TEST(StatusWindowTest, EachPointRaisesOneValue) {
  struct Case {
    const char* what;
    float rowY;
    int atk, def, matk, mdef, maxHealth, maxMana, addAtk;
  };
  // The hero: atk 10, def 3, matk 4, mdef 1, 100 health and mana, health raised by 10 % at
  // every recompute of the totals.
  const Case cases[] = {
      {"STR", 70, 11, 3, 4, 1, 110, 100, 11},
      {"DEF, with its health before the totals", 100, 10, 4, 4, 1, 115, 100, 10},
      {"MATK, with its mana", 130, 10, 3, 5, 1, 110, 103, 10},
      {"MDEF", 160, 10, 3, 4, 2, 110, 100, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hero hero;
    hero.status->statusPoint = 1;
    // Makes the recompute visible: maximum health goes from 100 to 110 even where the point itself
    // adds none.
    hero.status->addHPpercent = 10;
    hero.Key("c");
    hero.Click(PlusOf(c.rowY));
    EXPECT_EQ(hero.status->statusPoint, 0);
    EXPECT_EQ(hero.status->atk, c.atk);
    EXPECT_EQ(hero.status->def, c.def);
    EXPECT_EQ(hero.status->matk, c.matk);
    EXPECT_EQ(hero.status->mdef, c.mdef);
    EXPECT_EQ(hero.status->maxHealth, c.maxHealth);
    EXPECT_EQ(hero.status->maxMana, c.maxMana);
    EXPECT_EQ(hero.status->addAtk, c.addAtk);
    // The same spot again. A button still active there would raise the value twice or take the
    // points below zero.
    hero.Click(PlusOf(c.rowY));
    EXPECT_EQ(hero.status->statusPoint, 0) << "the last point is spent; the buttons are gone";
    EXPECT_EQ(hero.status->atk, c.atk);
  }
}

TEST(StatusWindowTest, PausedByAnotherScreenAndDraggedAway) {
  Hero hero;
  // Stands for another open screen: the key must not open this window over it.
  hero.engine.SetTimeScale(0);
  hero.Key("c");
  EXPECT_FALSE(hero.window->show);
  hero.engine.SetTimeScale(1);

  // Partly outside the screen on the left, where the title and buttons could be hard to reach;
  // opening puts it back.
  hero.window->windowRect = {-80, 170, 240, 320};
  hero.Key("c");
  EXPECT_EQ(hero.window->windowRect, (st::Rect{180, 170, 240, 320}));
  hero.Click({395, 190});  // "X"
  EXPECT_FALSE(hero.window->show);
  EXPECT_EQ(hero.engine.timeScale(), 1);
}

TEST(StatusWindowTest, RunningBuffsShowTheirIconsWithTheWindowShutOrOpen) {
  struct Case {
    bool brave, barrier, faith, mbarrier;
    std::vector<st::Rect> icons;
  };
  // Each buff keeps its own row, 60 pixels apart, and the icons do not close up: barrier and
  // mbarrier alone leave the row at 320 empty.
  const Case cases[] = {
      {false, false, false, false, {}},
      {true, false, false, false, {{30, 200, 60, 60}}},
      {false, true, false, true, {{30, 260, 60, 60}, {30, 380, 60, 60}}},
      {true, true, true, true,
       {{30, 200, 60, 60}, {30, 260, 60, 60}, {30, 320, 60, 60}, {30, 380, 60, 60}}},
  };
  for (const Case& c : cases) {
    Hero hero;
    hero.status->brave = c.brave;
    hero.status->barrier = c.barrier;
    hero.status->faith = c.faith;
    hero.status->mbarrier = c.mbarrier;
    // Shut comes first because both passes use the same hero, and the key then opens the window
    // for the second.
    for (bool open : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.icons.size() << " buffs, window open " << open);
      if (open) hero.Key("c");
      else hero.Frame();
      std::vector<st::Rect> icons;
      for (const st::GuiDrawCommand& drawn : hero.engine.gui().lastDrawList().commands)
        if (drawn.kind == Kind::Texture) icons.push_back(drawn.rect);
      // Compared in drawing order, from top to bottom. Every texture on the screen is collected,
      // so the open window must not draw one of its own.
      EXPECT_EQ(icons, c.icons);
    }
  }
}

}  // namespace
