// Checkpoints, the game-over screen and teleporters: a retry brings the character back from the
// last checkpoint as it was there, quitting goes to the title, and a gate puts the player at
// the spawn point it names in the next map.
#include <gtest/gtest.h>

#include "game/ai/AIsetC.h"
#include "game/combat/AttackTriggerC.h"
#include "game/player/ARPGcameraC.h"
#include "game/player/MinimapCameraC.h"
#include "game/save/GameOverC.h"
#include "game/save/TeleporterC.h"
#include "tests/save/SaveTestSupport.h"

namespace {

using savetest::Game;
using savetest::SaveBuild;

// Shared setup: opens the "Field" scene on the given build and runs one frame. The helpers below
// drive the hero from there, and each test reads the outcome through the engine, the preferences
// or the drawn GUI.
struct Field : Game {
  explicit Field(const SaveBuild& build) : Game(build) {
    Open("Field");
    Frame();
  }
  // Picks up and wears gear, learns a skill, then walks through the checkpoint.
  void PlayToTheCheckPoint() {
    // The order matters: walking into the checkpoint comes last, so everything set above it
    // belongs to the record and anything changed after the call does not.
    status().characterName = "Bramble";
    status().level = 3;
    status().atk = 27;
    inventory().cash = 640;
    inventory().AddItem(2, 4);
    inventory().AddEquipment(1);
    inventory().AddEquipment(2);
    // Slots are looked up by equipment id just before each use, since equipping the first piece
    // may change what the bag holds.
    inventory().EquipItem(1, inventory().FindEquipmentSlot(1));
    inventory().EquipItem(2, inventory().FindEquipmentSlot(2));
    skills().AddSkill(2);
    skills().skill = {2, 1, 0};
    quests().AddQuest(1);
    quests().Progress(1);
    quests().Progress(1);
    WalkInto("CheckPoint");
  }
  // The frame after the hit matters: tests use screen() straight after this call, without waiting
  // any further.
  void Fall() {
    status().OnDamage(100000, 0);
    Frame();
  }
  // Ended without a hit: a takedown, or a death invoked from scene data.
  void FallWithoutAHit() {
    // Goes round OnDamage, so whatever the screen and the retry rely on has to come from Death
    // itself.
    status().Death();
    Frame();
  }
  // Looks the screen up afresh on each call and gives null when there is no such object, which is
  // how tests see that it has gone. Don't keep the pointer across a frame that may remove it.
  GameOverC* screen() {
    st::SceneObject* found = engine->Find("GameOver");
    return found ? found->GetComponent<GameOverC>() : nullptr;
  }
};

TEST(GameOverTest, ACheckPointRecordsWhereThePlayerWalkedInAndTheWholeCharacter) {
  SaveBuild build;
  Field game(build);
  game.PlayToTheCheckPoint();
  const st::Vec3 at = game.hero()->transform().position();
  EXPECT_TRUE(game.Logged("Saved"));
  EXPECT_EQ(game.prefs().GetInt("PreviousSave"), 10);
  // An exact float comparison: it holds only if the store returns the value unrounded and the hero
  // has not moved since it was recorded.
  EXPECT_EQ(game.prefs().GetFloat("PlayerZ"), at.z);
  EXPECT_EQ(game.prefs().GetString("TempName"), "Bramble");
  EXPECT_EQ(game.prefs().GetInt("TempWeaEquip"), 1);
  EXPECT_FALSE(game.prefs().HasKey("PreviousSave0")) << "a checkpoint is no slot save";
}

TEST(GameOverTest, TheMenuShowsAfterTheDelay) {
  SaveBuild build;
  Field game(build);
  game.Fall();
  ASSERT_TRUE(game.screen());
  // The two waits straddle a delay of about three seconds: at 2.9 s there is no menu, and 0.2 s
  // later, at 3.1 s, there must be one.
  game.Seconds(2.9f);
  EXPECT_FALSE(game.screen()->menu);
  EXPECT_TRUE(game.Buttons().empty());
  game.Seconds(0.2f);
  EXPECT_TRUE(game.screen()->menu);
  EXPECT_FALSE(game.engine->input().cursorLocked());
  EXPECT_EQ(game.Buttons(), (std::vector<std::string>{"Retry", "Quit Game"}));
  const st::GuiDrawCommand* box = game.Drawn(st::GuiDrawCommand::Kind::Box, "Game Over");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->rect, (st::Rect{540, 240, 200, 160}));
}

TEST(GameOverTest, RetryBringsTheCharacterBackAtTheCheckPointAsItWasThere) {
  SaveBuild build;
  Field game(build);
  game.PlayToTheCheckPoint();
  const st::Vec3 checkpoint = game.hero()->transform().position();
  // Played on past the checkpoint, then fell.
  game.inventory().cash = 5;
  // Each change from here on differs from the recorded state, so a value carried over from the
  // fallen character instead of the record fails a check below.
  game.inventory().UnEquip(2);
  game.skills().skill = {0, 0, 0};
  game.quests().Progress(1);
  game.quests().Clear(1);
  game.hero()->transform().SetPosition({0, 0.05f, 35});
  game.Fall();
  // Past the menu delay, because the Retry button is not drawn before it.
  game.Seconds(3.1f);
  game.Press("Retry");
  game.Frame();
  EXPECT_FALSE(game.screen()) << "the screen goes once the character is back";
  ASSERT_EQ(game.engine->FindAllWithTag("Player").size(), 1u);
  // Fetched again after the retry: the object that was the hero before the fall is not the one
  // standing now.
  st::SceneObject* hero = game.hero();
  // The character returns 0.2 above the recorded height, while z comes back unchanged.
  EXPECT_FLOAT_EQ(hero->transform().position().y, checkpoint.y + 0.2f);
  EXPECT_FLOAT_EQ(hero->transform().position().z, checkpoint.z);
  EXPECT_EQ(game.status().characterName, "Bramble");
  EXPECT_EQ(game.status().level, 3);
  EXPECT_EQ(game.status().atk, 27);
  // Health and mana are held against their maximums, not against recorded amounts: a retry brings
  // the character back full.
  EXPECT_EQ(game.status().health, game.status().maxHealth);
  EXPECT_EQ(game.status().mana, static_cast<float>(game.status().maxMana));
  EXPECT_EQ(game.inventory().cash, 640);
  EXPECT_EQ(game.inventory().itemSlot[1], 2);
  EXPECT_EQ(game.inventory().itemQuantity[1], 4);
  EXPECT_EQ(game.inventory().weaponEquip, 1);
  EXPECT_EQ(game.inventory().armorEquip, 2);
  EXPECT_EQ(game.status().addDef, 8) << "the armour's defence counts again";
  EXPECT_EQ(game.skills().skill, (std::array<int32_t, 3>{2, 1, 0}));
  // The attack controller has to follow the restored shortcuts: skill 2 is first in {2, 1, 0}, so
  // its cost of 30 must stand at index 0.
  EXPECT_EQ(hero->GetComponent<AttackTriggerC>()->manaCost[0], 30);
  EXPECT_EQ(game.quests().CheckQuestProgress(1), 2) << "the quest as it stood at the checkpoint";
  EXPECT_FALSE(game.quests().HandedIn(1));
  EXPECT_TRUE(game.engine->input().cursorLocked());
  // Whoever follows the player follows the new character.
  st::Transform* own = &hero->transform();
  // These three held the old character's transform as their target, so each is compared by pointer
  // with the new one.
  EXPECT_EQ(game.engine->Find("Wolf")->GetComponent<AIsetC>()->followTarget.get(), own);
  EXPECT_EQ(game.engine->Find("MinimapCamera")->GetComponent<MinimapCameraC>()->target.get(), own);
  EXPECT_EQ(game.engine->Find("Main Camera")->GetComponent<ARPGcameraC>()->target.get(), own);
  // The fallen character is gone, not carried on from map to map.
  int characters = 0;
  // Walks the root objects themselves and adds 1 for each tagged "Player", a count made separately
  // from the tag search above.
  game.engine->ForEachRoot([&](st::SceneObject& root) { characters += root.CompareTag("Player"); });
  EXPECT_EQ(characters, 1);
}

TEST(GameOverTest, ACharacterThatFellAnyWayIsGoneAfterTheRetry) {
  // Runs the same retry after both kinds of death, with a new build and game each round so that
  // nothing carries over from the first.
  for (const bool hit : {true, false}) {
    SCOPED_TRACE(hit ? "fell to a hit" : "fell without a hit");
    SaveBuild build;
    Field game(build);
    game.PlayToTheCheckPoint();
    hit ? game.Fall() : game.FallWithoutAHit();
    // Calls the retry directly, which spares the wait for the menu and its button.
    game.screen()->LoadData();
    game.Frame();
    int characters = 0;
    game.engine->ForEachRoot([&](st::SceneObject& root) { characters += root.CompareTag("Player"); });
    EXPECT_EQ(characters, 1);
    // A fallen hero left behind under the same name could be found by this path in place of the
    // new one.
    EXPECT_EQ(game.engine->FindByPath("Hero"), game.hero()) << "the one standing is the new one";
  }
}

TEST(GameOverTest, RetryWhileAPlayerStandsOnlyRemovesTheScreen) {
  SaveBuild build;
  Field game(build);
  st::SceneObject* hero = game.hero();
  // Nobody fell here, so the screen is cloned from its template by hand.
  game.engine->Clone(**game.engine->FindTemplate("GameOver"), {}, {});
  game.Frame();
  game.screen()->LoadData();
  game.Frame();
  EXPECT_FALSE(game.screen());
  // Comparing the whole list checks two things at once: there is one player, and it is the same
  // object as before, not a rebuilt copy.
  EXPECT_EQ(game.engine->FindAllWithTag("Player"), std::vector<st::SceneObject*>{hero});
}

TEST(GameOverTest, RetryWithNothingRecordedBringsBackAFreshCharacterAtTheOrigin) {
  SaveBuild build;
  Field game(build);
  game.Fall();
  game.screen()->LoadData();
  game.Frame();
  ASSERT_TRUE(game.hero());
  // With no position recorded the coordinates count as 0, and the usual lift of 0.2 gives {0, 0.2,
  // 0}.
  EXPECT_EQ(game.hero()->transform().position(), (st::Vec3{0, 0.2f, 0}));
  EXPECT_EQ(game.status().maxHealth, 200) << "not a character of nothing that falls again";
  EXPECT_EQ(game.status().health, 200);
}

TEST(GameOverTest, QuitGameGoesToTheTitleWithoutTheFallenCharacter) {
  SaveBuild build;
  Field game(build);
  game.Fall();
  game.Seconds(3.1f);
  game.Press("Quit Game");
  game.Frame();
  EXPECT_EQ(game.engine->sceneName(), "Title");
  int kept = 0;
  // Counts the player and the main camera alike, as neither may follow into the title; an object
  // adds at most 1.
  game.engine->ForEachRoot([&](st::SceneObject& root) {
    kept += root.CompareTag("Player") || root.CompareTag("MainCamera");
  });
  EXPECT_EQ(kept, 0);
}

TEST(GameOverTest, AGatePutsThePlayerAtTheSpawnPointItNamesAndBack) {
  SaveBuild build;
  Field game(build);
  // A marker value: finding level 5 in the next map shows that the character was carried over and
  // not made anew.
  game.status().level = 5;
  game.WalkInto("Gate");
  game.Frame();
  EXPECT_EQ(game.engine->sceneName(), "Cave");
  ASSERT_EQ(game.engine->FindAllWithTag("Player").size(), 1u);
  EXPECT_EQ(game.status().spawnPointName, "FromField");
  // Exactly the spawn point's position, without the 0.2 lift that a retry adds.
  EXPECT_EQ(game.hero()->transform().position(), (st::Vec3{5, 0.05f, -5}));
  EXPECT_EQ(game.status().level, 5) << "the same character, carried over";
  game.WalkInto("Exit");
  game.Frame();
  EXPECT_EQ(game.engine->sceneName(), "Field");
  EXPECT_EQ(game.hero()->transform().position(), (st::Vec3{8, 0.05f, 30}));
}

TEST(GameOverTest, ChangeMapKeepsTheSpawnPointTheCharacterNames) {
  SaveBuild build;
  Field game(build);
  game.status().spawnPointName = "FromField";
  // The gate and the character now name different points, so the arrival shows whose name counts.
  // ChangeMap must leave the character's "FromField" alone and place it there, at {5, 0.05, -5}.
  game.engine->Find("Gate")->GetComponent<TeleporterC>()->spawnPointName = "Nowhere";
  game.engine->Find("Gate")->GetComponent<TeleporterC>()->ChangeMap();
  game.Frame();
  game.Frame();
  EXPECT_EQ(game.engine->sceneName(), "Cave");
  EXPECT_EQ(game.status().spawnPointName, "FromField");
  EXPECT_EQ(game.hero()->transform().position(), (st::Vec3{5, 0.05f, -5}));
}

}  // namespace
