// The inventory window: its keys and the paused game, its pages and buttons where the player
// sees them, using and equipping by click or tap, tooltips and a window dragged away.
#include <gtest/gtest.h>

#include "tests/rpg/RpgTestSupport.h"

namespace {

using rpgtest::Gear;
using rpgtest::Hero;
using rpgtest::Items;
using Kind = st::GuiDrawCommand::Kind;

TEST(InventoryWindowTest, KeysOpenItOnlyWhileTheGameRuns) {
  struct Case {
    const char* key;
    float scaleBefore;
    bool opens;
  };
  const Case cases[] = {
      {"i", 1, true}, {"return", 1, true}, {"keypad enter", 1, true},
      {"i", 0, false},  // another screen has paused the game
      {"k", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " at time scale " << c.scaleBefore);
    Hero hero;
    hero.engine.SetTimeScale(c.scaleBefore);
    // The cursor starts locked so that the check after opening shows the window itself has freed
    // it for the mouse.
    hero.engine.input().SetCursorLocked(true);
    hero.Key(c.key);
    EXPECT_EQ(hero.inventory->menu, c.opens);
    // A refused key must leave the time scale alone: "i" at 0 stays at 0, so the other screen's
    // pause is not lifted, and "k" at 1 stays at 1.
    EXPECT_EQ(hero.engine.timeScale(), c.opens ? 0 : c.scaleBefore);
    if (!c.opens) continue;
    EXPECT_FALSE(hero.engine.input().cursorLocked());
    // The same key closes the window again. The time scale returns to 1, which is also the only
    // scale it could have been opened from.
    hero.Key(c.key);
    EXPECT_FALSE(hero.inventory->menu);
    EXPECT_EQ(hero.engine.timeScale(), 1);
  }
}

TEST(InventoryWindowTest, ButtonsSitWhereThePlayerSeesThem) {
  Hero hero;
  hero.inventory->itemSlot = Items({1, 2});
  hero.inventory->itemQuantity = Items({3, 1});
  hero.Key("i");
  // The window at (260, 140): every rectangle of its contents is from that corner.
  const auto buttons = hero.Buttons();
  // One close button, sixteen bag slots and two page buttons. The checks below pick buttons by
  // index, so they depend on this drawing order.
  ASSERT_EQ(buttons.size(), 1u + 16 + 2);
  EXPECT_EQ(buttons[0], std::make_pair(std::string("X"), st::Rect{510, 142, 30, 30}));
  // Slots run four to a row with a step of 60 both ways, so slot n is at x = 290 + 60 * (n % 4)
  // and y = 255 + 60 * (n / 4). Slot 15 gives 470 and 435. Button n + 1 is slot n, because "X"
  // comes first.
  EXPECT_EQ(buttons[1].second, (st::Rect{290, 255, 50, 50}));   // slot 0
  EXPECT_EQ(buttons[4].second, (st::Rect{470, 255, 50, 50}));   // slot 3
  EXPECT_EQ(buttons[5].second, (st::Rect{290, 315, 50, 50}));   // slot 4
  EXPECT_EQ(buttons[16].second, (st::Rect{470, 435, 50, 50}));  // slot 15
  // The page buttons hang outside the window: from x 210 with a width of 50 they end exactly at
  // its left edge, 260.
  EXPECT_EQ(buttons[17], std::make_pair(std::string("Item"), st::Rect{210, 245, 50, 100}));
  EXPECT_EQ(buttons[18], std::make_pair(std::string("Equip"), st::Rect{210, 365, 50, 100}));
  const st::GuiDrawCommand* window = hero.DrawnAt(Kind::Window, {260, 140, 280, 385});
  ASSERT_TRUE(window);
  EXPECT_EQ(window->text, "Items");
  // A count is drawn 40 right and 35 down from its slot's corner, so slot 0 at (290, 255) has it
  // at (330, 290). By the same offset (450, 290) belongs to slot 2, the first empty one.
  const st::GuiDrawCommand* quantity = hero.DrawnAt(Kind::Label, {330, 290, 20, 20});
  ASSERT_TRUE(quantity);
  EXPECT_EQ(quantity->text, "3");
  EXPECT_FALSE(hero.DrawnAt(Kind::Label, {450, 290, 20, 20})) << "empty slots show no count";
  const st::GuiDrawCommand* cash = hero.DrawnAt(Kind::Label, {280, 495, 150, 50});
  ASSERT_TRUE(cash);
  EXPECT_EQ(cash->text, "$ 500");

  hero.Click({230, 400});  // the "Equip" page button
  const st::GuiDrawCommand* equipment = hero.DrawnAt(Kind::Window, {260, 140, 280, 385});
  ASSERT_TRUE(equipment);
  EXPECT_EQ(equipment->text, "Equipment");
  const auto page = hero.Buttons();
  // The close button, the two worn pieces, eight equipment slots and the two page buttons.
  // Equipment slot n is therefore button n + 3, and its grid starts at y 375, below the worn
  // pieces.
  ASSERT_EQ(page.size(), 1u + 2 + 8 + 2);
  EXPECT_EQ(page[1].second, (st::Rect{360, 255, 50, 50}));   // the worn weapon
  EXPECT_EQ(page[2].second, (st::Rect{360, 315, 50, 50}));   // the worn armour
  EXPECT_EQ(page[3].second, (st::Rect{290, 375, 50, 50}));   // equipment slot 0
  EXPECT_EQ(page[10].second, (st::Rect{470, 435, 50, 50}));  // equipment slot 7
  ASSERT_TRUE(hero.DrawnAt(Kind::Label, {280, 270, 150, 50}));
  EXPECT_EQ(hero.DrawnAt(Kind::Label, {280, 270, 150, 50})->text, "Weapon");
  EXPECT_EQ(hero.DrawnAt(Kind::Label, {280, 330, 150, 50})->text, "Armor");
}

TEST(InventoryWindowTest, ClickingAnItemUsesOneOfIt) {
  struct Case {
    const char* what;
    // An item and its count share an index in these two arrays, so a change to one slot has to be
    // made in both.
    std::array<int32_t, 16> slots, quantities;
    int slot;
    std::array<int32_t, 16> wantSlots, wantQuantities;
    int health, atk, addAtk;
  };
  // The hero: health 40 of 100, atk 10; the potion heals 50, the tonic gives atk 2.
  const Case cases[] = {
      {"one of a stack", Items({1}), Items({3}), 0, Items({1}), Items({2}), 90, 10, 10},
      {"the last one packs the bag", Items({4, 1, 7}), Items({1, 1, 1}), 1, Items({4, 7}),
       Items({1, 1}), 90, 10, 10},
      {"a tonic raises the base and the total", Items({4}), Items({2}), 0, Items({4}), Items({1}),
       40, 12, 12},
      {"an unusable material", Items({3}), Items({2}), 0, Items({3}), Items({2}), 40, 10, 10},
      {"an empty slot", Items({1}), Items({1}), 5, Items({1}), Items({1}), 40, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hero hero;
    hero.inventory->itemSlot = c.slots;
    hero.inventory->itemQuantity = c.quantities;
    hero.Key("i");
    // The rectangle comes from what was drawn and not from a fixed place, so each case only names
    // its slot. Button 0 is "X", which puts slot 5 at button 6.
    const st::Rect slot = hero.Buttons()[1 + static_cast<size_t>(c.slot)].second;
    hero.Click(slot.center());
    // When a stack runs out, the later entries move up with their counts: {4, 1, 7} without its
    // last potion becomes {4, 7}. A stack with some left keeps its place, and an item without a
    // use keeps its count.
    EXPECT_EQ(hero.inventory->itemSlot, c.wantSlots);
    EXPECT_EQ(hero.inventory->itemQuantity, c.wantQuantities);
    EXPECT_EQ(hero.status->health, c.health);
    EXPECT_EQ(hero.status->atk, c.atk);
    // With nothing worn the total equals the base attack, so a tonic has to raise both from 10 to
    // 12. Raising only the base would leave the total stale until it was next worked out.
    EXPECT_EQ(hero.status->addAtk, c.addAtk);
    EXPECT_TRUE(hero.inventory->menu) << "the window stays open";
  }
}

TEST(InventoryWindowTest, AnAntidoteEndsAPoison) {
  Hero hero;
  hero.inventory->itemSlot = Items({5});
  hero.inventory->itemQuantity = Items({1});
  // Status 0 is the poison, as the flag checked after the cure shows.
  hero.status->ApplyAbnormalStat(0, 10);
  hero.Seconds(1);
  const int poisoned = hero.status->health;
  EXPECT_EQ(poisoned, 40 - 2);
  hero.Key("i");
  // The centre of slot 0, whose corner is (290, 255) and whose sides are 50.
  hero.Click({315, 280});
  EXPECT_FALSE(hero.status->poison);
  // Closing the window lets time run again. Without this the three seconds would pass in a paused
  // game and a poison still at work could go unnoticed.
  hero.Key("i");
  hero.Seconds(3);
  // That is 38 + 5 = 43; each further tick of poison would take 2 away from it.
  EXPECT_EQ(hero.status->health, poisoned + 5) << "no tick after the cure";
  EXPECT_EQ(hero.inventory->itemSlot, Items({}));
}

TEST(InventoryWindowTest, TheEquipmentPageWearsAndTakesOff) {
  Hero hero;
  InventoryC& inventory = *hero.inventory;
  // Piece 3 is armour and piece 1 a weapon. Both are put on by the same kind of click, and the
  // piece decides which of the two worn places it goes to.
  inventory.equipment = Gear({3, 1});
  hero.Key("i");
  hero.Click({230, 400});
  hero.Click({315, 400});  // slot 0: the leather
  EXPECT_EQ(inventory.armorEquip, 3);
  EXPECT_EQ(inventory.equipment, Gear({1}));
  // Wearing the leather packed the list, so the sword moved from slot 1 to slot 0 and the same
  // point now hits it.
  hero.Click({315, 400});  // slot 0 again, now the sword
  EXPECT_EQ(inventory.weaponEquip, 1);
  EXPECT_EQ(inventory.equipment, Gear({}));
  // The base attack is 10 and the worn pieces add 11, so the total of 21 shows that equipping also
  // refreshes the status.
  EXPECT_EQ(hero.status->addAtk, 10 + 10 + 1);

  hero.Click({385, 280});  // the worn weapon: this hero may not take it off
  EXPECT_EQ(inventory.weaponEquip, 1);
  hero.Click({385, 340});  // the worn armour may come off
  EXPECT_EQ(inventory.armorEquip, 0);
  EXPECT_EQ(inventory.equipment, Gear({3}));
  // The flag holds back only the weapon: the armour came off above while the weapon stayed on.
  inventory.allowWeaponUnequip = true;
  hero.Click({385, 280});
  EXPECT_EQ(inventory.weaponEquip, 0);
  // A piece taken off goes behind those already in the list, so {3} becomes {3, 1} and the earlier
  // order is kept.
  EXPECT_EQ(inventory.equipment, Gear({3, 1}));
  // An empty worn place holds 0, and clicking it must not push that 0 into the list as if it were
  // a piece.
  hero.Click({385, 280});  // nothing worn: nothing happens
  EXPECT_EQ(inventory.equipment, Gear({3, 1}));
}

TEST(InventoryWindowTest, TheTooltipShowsWhatIsUnderThePointer) {
  Hero hero;
  hero.inventory->itemSlot = Items({1});
  hero.inventory->itemQuantity = Items({1});
  hero.Key("i");
  hero.engine.input().MovePointer({315, 280});
  // The tooltip follows the pointer only when the window is drawn again, so a frame has to pass
  // after each move.
  hero.Frame();
  const st::GuiDrawCommand* tooltip = hero.DrawnAt(Kind::Box, {280, 170, 240, 60});
  ASSERT_TRUE(tooltip);
  EXPECT_EQ(tooltip->text, "Potion\n\nRestores 50 health.");
  hero.engine.input().MovePointer({375, 280});  // an empty slot
  hero.Frame();
  // The box itself is still drawn over an empty slot; only its text is gone, so the earlier item's
  // words must not linger.
  EXPECT_EQ(hero.DrawnAt(Kind::Box, {280, 170, 240, 60})->text, "");
}

TEST(InventoryWindowTest, TheCloseButtonAndADraggedWindow) {
  Hero hero;
  hero.Key("i");
  hero.Click({525, 157});  // "X"
  EXPECT_FALSE(hero.inventory->menu);
  EXPECT_EQ(hero.engine.timeScale(), 1);

  struct Case {
    st::Rect dragged;
    st::Rect opensAt;
  };
  // A window left too far outside the 1280 by 720 screen goes home whole, both coordinates
  // together, even if only one was out of reach. A left edge of -69 is kept while -80 is not, and
  // a top of 689 is kept because it is just short of 720 - 30.
  const Case cases[] = {
      {{-80, 140, 280, 385}, {260, 140, 280, 385}},
      {{300, -70, 280, 385}, {260, 140, 280, 385}},
      {{1250, 140, 280, 385}, {260, 140, 280, 385}},  // 1280 - 30
      {{400, 689, 280, 385}, {400, 689, 280, 385}},   // still within reach
      {{-69, 40, 280, 385}, {-69, 40, 280, 385}},
  };
  for (const Case& c : cases) {
    // The rectangle is set while the window is closed, because the check happens on opening.
    hero.inventory->windowRect = c.dragged;
    hero.Key("i");
    EXPECT_EQ(hero.inventory->windowRect, c.opensAt);
    // Closing again lets the next case open the window with the same key.
    hero.Key("i");
  }

  // Dragging by the window's free space moves it with the pointer.
  hero.inventory->windowRect = InventoryC::kHomeRect;
  hero.Key("i");
  // This point is inside the window but below the last row of slots, which ends at 485, so no
  // button takes the press. The frames in between let the window see the press, the move and the
  // release one after another.
  hero.engine.input().Press({400, 520});
  hero.Frame();
  hero.engine.input().MovePointer({300, 420});
  hero.Frame();
  hero.engine.input().Release({300, 420});
  hero.Frame();
  // The pointer went 100 left and 100 up, so the corner goes from (260, 140) to (160, 40) and the
  // size stays the same.
  EXPECT_EQ(hero.inventory->windowRect, (st::Rect{160, 40, 280, 385}));
}

}  // namespace
