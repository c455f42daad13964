// The HUD of the role-playing layer: the skill shortcuts the skill button casts from, and the
// player's health, mana and experience kept up to date.
#include <gtest/gtest.h>

#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "tests/rpg/FighterTestSupport.h"

namespace {

using rpgtest::Fighter;
using Kind = st::GuiDrawCommand::Kind;

// The bar at the bottom of a 1280 by 720 screen: slots of 64 from x 534, 74 apart, at y 622.
constexpr float kSlotTop = 622;
// Adding 32, half a slot, gives the middle: slot 2 is centred at 534 + 148 + 32 = 714 across and
// 654 down.
st::Vec2 SlotCentre(int i) { return {534 + 74.0f * i + 32, kSlotTop + 32}; }

TEST(HudTest, KeysAndTapsChooseTheShortcutTheSkillButtonCasts) {
  Fighter fighter;
  struct Case {
    const char* key;
    int chosen;
  };
  // One fighter runs through all four keys, so the order matters: "4" has no shortcut, and the 0
  // expected for it is what "1" chose just before.
  for (const Case& c : {Case{"3", 2}, Case{"2", 1}, Case{"1", 0}, Case{"4", 0}}) {
    SCOPED_TRACE(c.key);
    fighter.Key(c.key);
    EXPECT_EQ(fighter.attack->skillEquip, c.chosen);
  }
  fighter.Click(SlotCentre(2));
  EXPECT_EQ(fighter.attack->skillEquip, 2);
  // 682 is the left edge of slot 2, 534 + 2 * 74.
  EXPECT_TRUE(fighter.DrawnAt(Kind::Button, {682, kSlotTop, 64, 64}));

  // A paused game only shows the bar.
  fighter.engine.SetTimeScale(0);
  // Both inputs aim at slot 0 while slot 2 is chosen, so a 2 afterwards shows that neither the key
  // nor the tap got through.
  fighter.Key("1");
  fighter.Click(SlotCentre(0));
  EXPECT_EQ(fighter.attack->skillEquip, 2);
}

TEST(HudTest, TheOpenSkillWindowKeepsTheBarFromItsPageButtons) {
  Fighter fighter;
  fighter.Key("k");
  const st::GuiDrawCommand* shortcut = nullptr;
  // The width tells the buttons apart: the window's shortcuts are 80 wide and the bar's slots 64.
  // Only the first match in drawing order is kept.
  for (const st::GuiDrawCommand& drawn : fighter.engine.gui().lastDrawList().commands)
    if (drawn.kind == Kind::Button && drawn.rect.width == 80 && !shortcut) shortcut = &drawn;
  ASSERT_TRUE(shortcut) << "the window's first shortcut";
  fighter.Click(shortcut->rect.center());
  fighter.Frame();
  ASSERT_TRUE(fighter.skills->skillListPage);
  int pageButtons = 0;
  for (const auto& [caption, rect] : fighter.Buttons()) {
    if (caption != "1" && caption != "2") continue;
    ++pageButtons;
    // Only slots drawn in this frame are compared, so the bar may either hide a slot or keep it
    // clear of the page buttons. The count after the loop stops the test from passing when no page
    // button was found.
    for (int i = 0; i < 3; ++i)
      if (fighter.DrawnAt(Kind::Button, {534 + 74.0f * i, kSlotTop, 64, 64}))
        EXPECT_FALSE(rect.Overlaps({534 + 74.0f * i, kSlotTop, 64, 64}))
            << "page button " << caption << " on bar slot " << i + 1;
  }
  EXPECT_EQ(pageButtons, 2);

  fighter.Key("k");
  EXPECT_TRUE(fighter.DrawnAt(Kind::Button, {534, kSlotTop, 64, 64})) << "the bar is back";
}

TEST(HudTest, TheShortcutsShowTheirSkillsAndCosts) {
  Fighter fighter;
  fighter.skills->skillListSlot = {1, 2};
  // The second skill of the list goes to the second shortcut, which is drawn at 534 + 74 = 608.
  fighter.skills->AssignSkill(1, 1);
  fighter.Frame();
  const st::GuiDrawCommand* slot = fighter.DrawnAt(Kind::Button, {608, kSlotTop, 64, 64});
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->texture, nullptr) << "Mend has no icon in this database";
  const st::GuiDrawCommand* cost = fighter.DrawnAt(Kind::Label, {608, kSlotTop + 46, 64, 16});
  EXPECT_FALSE(cost) << "no icon, no cost shown";
  fighter.skills->AssignSkill(0, 0);
  fighter.Frame();
  ASSERT_TRUE(fighter.DrawnAt(Kind::Button, {534, kSlotTop, 64, 64}));
  EXPECT_NE(fighter.DrawnAt(Kind::Button, {534, kSlotTop, 64, 64})->texture, nullptr);
  ASSERT_TRUE(fighter.DrawnAt(Kind::Label, {534, kSlotTop + 46, 64, 16}));
  EXPECT_EQ(fighter.DrawnAt(Kind::Label, {534, kSlotTop + 46, 64, 16})->text, "MP 20");
}

TEST(HudTest, VitalsFollowHealingAndLevels) {
  Fighter fighter;
  auto text = [&](const char* path) {
    return fighter.engine.FindByPath(path)->GetComponent<st::Text>()->text;
  };
  auto fill = [&](const char* path) {
    return fighter.engine.FindByPath(path)->GetComponent<st::Image>()->fillAmount;
  };
  fighter.status->health = 25;
  // The fraction tells text and bar apart: the text drops it and shows 40, while the bar keeps it
  // and fills to 0.407.
  fighter.status->mana = 40.7f;
  fighter.status->exp = 30;
  fighter.Frame();
  EXPECT_EQ(text("HUD/HealthText"), "HP 25 / 100");
  EXPECT_EQ(text("HUD/ManaText"), "MP 40 / 100");
  EXPECT_EQ(text("HUD/Level"), "LV 1");
  EXPECT_FLOAT_EQ(fill("HUD/Health"), 0.25f);
  EXPECT_NEAR(fill("HUD/Mana"), 0.407f, 1e-5);
  EXPECT_FLOAT_EQ(fill("HUD/Exp"), 0.3f);
  fighter.status->Heal(50, 0);
  // 30 + 70 experience reaches the threshold of 100 exactly, so the level rises with nothing left
  // over and the bar falls to 0. The new level also lifts the maximum health from 100 to 120.
  fighter.status->gainEXP(70);
  fighter.Frame();
  EXPECT_EQ(text("HUD/HealthText"), "HP 120 / 120") << "a level-up heals fully";
  EXPECT_EQ(text("HUD/Level"), "LV 2");
  EXPECT_FLOAT_EQ(fill("HUD/Health"), 1);
  EXPECT_FLOAT_EQ(fill("HUD/Exp"), 0);
}

}  // namespace
