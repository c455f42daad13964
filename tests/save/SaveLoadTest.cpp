// The play scene's save slot: the Escape menu, the whole record a save writes, the load at the
// start and the one from the menu, and what is refused (an empty slot, a fallen character).
#include <gtest/gtest.h>

#include "game/combat/AttackTriggerC.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveLoadC.h"
#include "tests/save/SaveTestSupport.h"

namespace {

using savetest::Game;
using savetest::SaveBuild;

// The play scene opened on a given slot, with the menu component at hand. The menu pointer belongs
// to the engine that loaded the scene, so it must not be used after Relaunch, which destroys that
// engine.
struct Field : Game {
  explicit Field(const SaveBuild& build, int slot = 0) : Game(build) {
    // The slot goes into the store before the scene opens, so the menu finds it when it starts.
    // With slot 2, a save then writes keys such as PlayerLevel2.
    prefs().SetInt("SaveSlot", slot);
    Open("Field");
    // Play and the accessors dereference the hero without a check, so the character has to be in
    // the scene by the end of this frame.
    Frame();
    menu = engine->Find("SaveMenu")->GetComponent<SaveLoadC>();
  }
  // A character that has played a while: every part of the record differs from the start.
  void Play() {
    status().characterName = "Bramble";
    status().level = 4;
    status().atk = 31;
    status().def = 9;
    status().matk = 7;
    status().mdef = 6;
    status().exp = 55;
    status().maxExp = 180;
    status().maxHealth = 260;
    status().health = 90;
    status().maxMana = 120;
    status().statusPoint = 3;
    inventory().cash = 777;
    // The bag is not empty at the start: a save afterwards holds item 1 with quantity 2 in place
    // 0, and this item 2 with quantity 5 in place 1.
    inventory().AddItem(2, 5);
    // Both pieces must be in the bag before they can be worn, since EquipItem is given the place
    // where the piece lies. Once worn they leave the bag, so a save shows WeaEquip2 as 1,
    // ArmoEquip2 as 2 and Equipm02 as 0.
    inventory().AddEquipment(1);
    inventory().AddEquipment(2);
    inventory().EquipItem(1, inventory().FindEquipmentSlot(1));
    inventory().EquipItem(2, inventory().FindEquipmentSlot(2));
    skills().AddSkill(3);
    // The shortcuts are set directly, without telling the attack component. That leaves it to the
    // load to hand them over, which the load test checks through manaCost.
    skills().skill = {3, 1, 0};
    quests().AddQuest(2);
    quests().Progress(2);
    // Index 3 is the last element, as the saved QuestSize2 of 4 shows, so this also proves that
    // the array is written to its end.
    quests().questProgress[3] = 11;  // the troll's quest, handed in
    hero()->transform().SetPosition({12, 0.05f, -4});
  }
  SaveLoadC* menu = nullptr;
};

TEST(SaveLoadTest, EscapeOpensTheMenuOnlyWhileTheGameRunsAndClosesItAlways) {
  SaveBuild build;
  Field game(build);
  game.engine->SetTimeScale(0);  // another window holds the game
  game.Key("escape");
  EXPECT_FALSE(game.menu->menu);
  game.engine->SetTimeScale(1);
  game.Key("escape");
  EXPECT_TRUE(game.menu->menu);
  EXPECT_EQ(game.engine->timeScale(), 0);
  EXPECT_FALSE(game.engine->input().cursorLocked());
  EXPECT_EQ(game.Buttons(), (std::vector<std::string>{"Save Game", "Load Game", "X"}));
  // The command points into the last draw list, so it is read before the next key press runs
  // frames that draw a new one.
  const st::GuiDrawCommand* box = game.Drawn(st::GuiDrawCommand::Kind::Box, "Menu");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->rect, (st::Rect{530, 230, 220, 200}));
  game.Key("escape");
  EXPECT_FALSE(game.menu->menu);
  EXPECT_EQ(game.engine->timeScale(), 1);
  EXPECT_TRUE(game.engine->input().cursorLocked());
}

TEST(SaveLoadTest, SaveGameWritesTheWholeSlotAndTheLastPosition) {
  SaveBuild build;
  Field game(build, 2);
  game.Play();
  game.Key("escape");
  game.Press("Save Game");
  EXPECT_FALSE(game.menu->menu) << "the menu closes after saving";
  EXPECT_TRUE(game.Logged("Saved"));
  // After this the old scene, the hero and game.menu are gone and no scene is open. Only the store
  // can be asked, which is why the prefs reference is taken afterwards.
  game.Relaunch();  // what reached the file
  st::Prefs& prefs = game.prefs();
  struct Int {
    const char* key;
    int expected;
  };
  // The zeros matter as much as the other values: Item152, Equipm72 and SkillList82 are empty
  // places that must still be written, or old contents of the slot would survive a later save.
  const Int ints[] = {
      {"PreviousSave2", 10}, {"PlayerID2", 0},    {"PlayerLevel2", 4},  {"PlayerATK2", 31},
      {"PlayerDEF2", 9},     {"PlayerMATK2", 7},  {"PlayerMDEF2", 6},   {"PlayerEXP2", 55},
      {"PlayerMaxEXP2", 180}, {"PlayerMaxHP2", 260}, {"PlayerHP2", 90}, {"PlayerMaxMP2", 120},
      {"PlayerSTP2", 3},     {"Cash2", 777},      {"Item02", 1},        {"ItemQty02", 2},
      {"Item12", 2},         {"ItemQty12", 5},    {"Item152", 0},       {"Equipm02", 0},
      {"Equipm72", 0},       {"WeaEquip2", 1},    {"ArmoEquip2", 2},    {"Skill02", 3},
      {"Skill12", 1},        {"Skill22", 0},      {"SkillList02", 1},   {"SkillList12", 3},
      {"SkillList82", 0},    {"QuestSize2", 4},   {"Questp22", 1},      {"Questp32", 11},
      {"QuestSlotSize2", 5}, {"Questslot02", 2},  {"Questslot42", 0},
  };
  for (const Int& entry : ints) {
    SCOPED_TRACE(entry.key);
    // GetInt gives 0 for a missing key too, so without this check the entries that expect 0 would
    // pass even if nothing had been written.
    ASSERT_TRUE(prefs.HasKey(entry.key));
    EXPECT_EQ(prefs.GetInt(entry.key), entry.expected);
  }
  EXPECT_EQ(prefs.GetString("Name2"), "Bramble");
  EXPECT_EQ(prefs.GetFloat("PlayerX"), 12);
  EXPECT_EQ(prefs.GetFloat("PlayerZ"), -4);
  // Saving slot 2 must leave the other slots alone. PlayerX and PlayerZ above have no slot digit
  // because the last position is shared by the slots.
  EXPECT_FALSE(prefs.HasKey("PreviousSave0"));
  EXPECT_EQ(prefs.GetInt("TempPlayerLevel"), 4) << "a retry comes back as saved";
}

// Two ways to load one record: the menu's load gives back the saved 90 health, while a start with
// Loadgame set gives the full 260.
TEST(SaveLoadTest, TheMenusLoadRestoresTheSavedHealthAndPlaceAndTheStartsLoadHeals) {
  SaveBuild build;
  {
    // The inner scope ends this run before the second one opens the same store file. The file
    // itself lives as long as build does.
    Field game(build, 1);
    game.Play();
    game.menu->SaveData();
    // The store is committed by a frame, so the direct SaveData call needs one before the game is
    // dropped.
    game.Frame();
    // Played on after the save: the load takes it all back.
    game.status().level = 9;
    game.inventory().cash = 1;
    // Taking the sword off puts it back into the bag. The load must therefore replace the bag's
    // contents as well as the worn weapon, or the sword would be there twice.
    game.inventory().UnEquip(1);
    game.skills().skill = {0, 0, 0};
    game.quests().Clear(2);
    // Cutting the array to two elements makes the load restore its length as well as its values:
    // it has to come back as 0, 0, 1, 11.
    game.quests().questProgress.assign(2, 0);
    game.hero()->transform().SetPosition({-20, 0.05f, 30});
    game.Key("escape");
    game.Press("Load Game");
    EXPECT_TRUE(game.Logged("Loaded"));
    EXPECT_EQ(game.status().level, 4);
    EXPECT_EQ(game.status().health, 90);
    // Play sets only maxMana, so 120 here means that the load filled mana up to the loaded
    // maximum.
    EXPECT_EQ(game.status().mana, 120);
    EXPECT_EQ(game.inventory().cash, 777);
    EXPECT_EQ(game.inventory().weaponEquip, 1);
    EXPECT_EQ(game.inventory().armorEquip, 2);
    EXPECT_EQ(game.inventory().equipment[0], 0) << "the worn sword is not in the bag twice";
    // Weapon attack and added defence are derived from what is worn, so these two show that the
    // load recalculates them after putting the equipment back.
    EXPECT_EQ(game.status().weaponAtk, 12);
    EXPECT_EQ(game.status().addDef, 8);
    EXPECT_EQ(game.skills().skill, (std::array<int32_t, 3>{3, 1, 0}));
    EXPECT_EQ(game.hero()->GetComponent<AttackTriggerC>()->manaCost[0], 40)
        << "the shortcuts are handed to the attack again";
    EXPECT_EQ(game.quests().questProgress, (std::vector<int32_t>{0, 0, 1, 11}));
    EXPECT_EQ(game.quests().questSlot, (std::vector<int32_t>{2, 0, 0, 0, 0}));
    EXPECT_EQ(game.hero()->transform().position(), (st::Vec3{12, 0.05f, -4}));
    EXPECT_TRUE(game.engine->input().cursorLocked());
  }
  Field game(build, 1);
  game.prefs().SetInt("Loadgame", 10);
  // The scene's own start ran before Loadgame was set, so Start is called again by hand.
  game.menu->Start();
  EXPECT_EQ(game.status().level, 4);
  EXPECT_EQ(game.status().health, 260) << "the start's load gives full health";
  EXPECT_EQ(game.quests().CheckQuestProgress(2), 1);
  // The request is used up by the load; left at 10, it would make the next start load again.
  EXPECT_EQ(game.prefs().GetInt("Loadgame"), 0);
}

// With autoLoad the load does not depend on Loadgame and does not consume it. The level is set
// back to 1 before each start, so each pass of the loop proves a load of its own.
TEST(SaveLoadTest, AutoLoadLoadsOnEveryStartAndLeavesLoadgameAlone) {
  SaveBuild build;
  {
    Field game(build);
    game.Play();
    game.menu->SaveData();
    game.Frame();
  }
  Field game(build);
  game.prefs().SetInt("Loadgame", 10);
  game.menu->autoLoad = true;
  for (int start = 0; start < 2; ++start) {
    game.status().level = 1;
    game.menu->Start();
    EXPECT_EQ(game.status().level, 4);
    EXPECT_EQ(game.prefs().GetInt("Loadgame"), 10);
  }
}

// Play first moves the character away from its starting values, so a load that reset or half
// filled the record from missing keys would show up as a changed level, health or cash.
TEST(SaveLoadTest, AnEmptySlotLoadsNothing) {
  SaveBuild build;
  Field game(build, 1);
  game.Play();
  game.Key("escape");
  game.Press("Load Game");
  EXPECT_TRUE(game.Logged("Nothing is saved in this slot"));
  EXPECT_EQ(game.status().level, 4);
  EXPECT_EQ(game.status().maxHealth, 260);
  EXPECT_EQ(game.inventory().cash, 777);
}

TEST(SaveLoadTest, AFallenCharacterIsNotSaved) {
  SaveBuild build;
  Field game(build);
  // The menu gets its player before the fatal hit, so SaveData holds a character it already knows
  // and has to notice the death by itself.
  game.menu->player = game.hero();
  game.status().OnDamage(100000, 0);
  game.Frame();
  game.menu->SaveData();
  EXPECT_TRUE(game.Logged("A fallen character is not saved"));
  EXPECT_FALSE(game.prefs().HasKey("PreviousSave0"));
}

// Slot 0 is saved at x 12 and slot 1 at x -7. Loading slot 0 afterwards lands at -7, because the
// later save overwrote the one shared position.
TEST(SaveLoadTest, SavingAnotherSlotMovesTheSharedLastPosition) {
  SaveBuild build;
  Field game(build);
  game.Play();
  game.menu->SaveData();
  game.menu->saveSlot = 1;
  game.hero()->transform().SetPosition({-7, 0.05f, 3});
  game.menu->SaveData();
  game.menu->saveSlot = 0;
  // Moving to the origin first makes sure that the expected place comes from the load and not from
  // standing still.
  game.hero()->transform().SetPosition({0, 0.05f, 0});
  game.menu->LoadData();
  EXPECT_EQ(game.hero()->transform().position(), (st::Vec3{-7, 0.05f, 3}));
}

}  // namespace

namespace {

// The stored length is input that may be damaged, so it is held between 0 and 1000 before the
// array is sized: -3 gives no elements, and 2000000000 gives 1000.
TEST(SaveLoadTest, TheQuestArraysComeBackAtTheirStoredLengths) {
  struct Case {
    int storedSize;
    size_t loadedSize;
    const char* why;
  };
  const Case cases[] = {
      {4, 4, "as saved"},
      {12, 12, "a longer quest list than the character starts with, every element past 9 too"},
      {0, 0, "no quests at all"},
      {-3, 0, "a damaged length reads as none"},
      {2000000000, 1000, "a damaged length is held to the longest list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SaveBuild build;
    Field game(build, 1);
    game.Play();
    game.menu->SaveData();
    // These come after SaveData, which would overwrite them. The values run from 1 to 12, so an
    // element read under a wrong key differs from its neighbours and from the 0 of a missing one;
    // the last key is Questp111, element 11 of slot 1.
    for (int i = 0; i < 12; ++i) game.prefs().SetInt(savekeys::SlotElementKey("Questp", i, 1), i + 1);
    game.prefs().SetInt("QuestSize1", c.storedSize);
    game.menu->LoadData();
    // This has to stop the test on a wrong length, since the loop below indexes the array by the
    // expected one.
    ASSERT_EQ(game.quests().questProgress.size(), c.loadedSize);
    for (size_t i = 0; i < std::min<size_t>(c.loadedSize, 12); ++i)
      EXPECT_EQ(game.quests().questProgress[i], static_cast<int>(i) + 1);
    if (c.loadedSize > 12) {
      // Only the row held to 1000 gets here: element 12 was never stored and must read as 0.
      EXPECT_EQ(game.quests().questProgress[12], 0);
    }
  }
}

}  // namespace
