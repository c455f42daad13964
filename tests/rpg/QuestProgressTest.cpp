// What raises a quest's progress (the body a monster leaves, a pick-up walked into) and what a
// quest's progress shows, hides, clones or removes.
#include <gtest/gtest.h>

#include "game/rpg/QuestProgressiveC.h"
#include "game/rpg/SpawnFromQuestC.h"
#include "tests/rpg/QuestTestSupport.h"

namespace {

using rpgtest::Village;

// Progress belongs to an active quest, so a wolf killed earlier is lost to the hunt and four
// wolves are needed to count three.
TEST(QuestProgressTest, EachWolfDownCountsOnceForTheHunt) {
  Village village;
  village.Kill("Wolf1");
  EXPECT_EQ(village.quests->questProgress[1], 0) << "before the hunt was taken";
  village.quests->AddQuest(1);
  const char* wolves[] = {"Wolf2", "Wolf3", "Wolf4"};
  for (int k = 0; k < 3; ++k) {
    village.Kill(wolves[k]);
    // Checking after each kill catches a body that counts twice: the first one would already read
    // 2. The final check alone could not, as the progress stops at 3.
    EXPECT_EQ(village.quests->CheckQuestProgress(1), k + 1) << wolves[k];
  }
  village.Seconds(1);
  EXPECT_EQ(village.quests->CheckQuestProgress(1), 3) << "a body counts once";
}

TEST(QuestProgressTest, ThePlayerWalkingIntoAPickUpCountsItUntilTheQuestIsComplete) {
  Village village;
  // The herbs are hidden until their quest shows them. Showing them by hand lets the player reach
  // one before the quest is taken.
  village.engine.FindByPath("Herbs")->SetActive(true);
  village.WalkTo("Herbs/Herb1");
  EXPECT_TRUE(village.engine.FindByPath("Herbs/Herb1")) << "the quest is not taken: it stays";
  // The player has to leave the herb first, so that the walk after accepting is a fresh contact
  // with it.
  village.WalkAway();
  village.quests->AddQuest(2);  // two herbs
  for (const char* herb : {"Herbs/Herb1", "Herbs/Herb2"}) {
    village.WalkTo(herb);
    EXPECT_FALSE(village.engine.FindByPath(herb)) << herb;
  }
  EXPECT_EQ(village.quests->CheckQuestProgress(2), 2);
  // Quest 2 stops at two, and a pick-up that cannot raise the progress must not be used up.
  village.WalkTo("Herbs/Herb3");
  EXPECT_TRUE(village.engine.FindByPath("Herbs/Herb3")) << "complete: one more stays";
  EXPECT_EQ(village.quests->CheckQuestProgress(2), 2);
}

// The lower bound is included and the upper one is not: with 2 and 5 the object acts at 2, 3 and
// 4, but not at 5. A quest that was not taken blocks it even at 3.
TEST(QuestProgressTest, AQuestObjectActsOnlyWithinItsProgressRange) {
  struct Case {
    bool taken;
    int progress;
    bool acts;
  };
  // progressAbove 2, progressBelow 5.
  const Case cases[] = {{false, 3, false}, {true, 1, false}, {true, 2, true},
                        {true, 4, true},   {true, 5, false}};
  using By = SpawnFromQuestC::SpawmQType;
  // Each of the four ways runs through all five cases, each time in a new village, because some of
  // them change or remove the herbs.
  for (By by : {By::Instantiate, By::Active, By::Deactivate, By::Destroy}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(by) << " taken " << c.taken
                                      << " progress " << c.progress);
      Village village;
      st::SceneObject& herbs = *village.engine.FindByPath("Herbs");
      // The herbs start in the state opposite to the expected effect, hidden for Active and shown
      // otherwise, so that acting and not acting look different.
      herbs.SetActive(by != By::Active);
      village.quests->questProgress[7] = c.progress;
      if (c.taken) village.quests->AddQuest(7);
      SpawnFromQuestC& spawner = *village.At<SpawnFromQuestC>("Elder/First");
      // A spawner already in the scene is set up anew here, and keeps the herbs as its object.
      spawner.questId = 7;
      spawner.progressAbove = 2;
      spawner.progressBelow = 5;
      spawner.by = by;
      spawner.CheckCondition();
      village.Frame();
      switch (by) {
        case By::Instantiate: {
          st::SceneObject* copy = nullptr;
          // The clone has the same name as its source, so a search by name could return either.
          // Going through the roots and comparing addresses finds the new one.
          village.engine.ForEachRoot([&](st::SceneObject& root) {
            if (root.name == "Herbs" && &root != &herbs) copy = &root;
          });
          EXPECT_EQ(copy != nullptr, c.acts);
          if (copy) {
            EXPECT_TRUE(copy->activeSelf());
            EXPECT_EQ(copy->transform().position(), (st::Vec3{20, 1, 0})) << "at the spawner";
          }
          break;
        }
        case By::Active: EXPECT_EQ(herbs.activeSelf(), c.acts); break;
        case By::Deactivate: EXPECT_EQ(herbs.activeSelf(), !c.acts); break;
        // The herbs are looked up again by path, because the reference taken earlier must not be
        // used once the object is destroyed.
        case By::Destroy: EXPECT_EQ(village.engine.FindByPath("Herbs") == nullptr, c.acts); break;
      }
    }
  }
}

TEST(QuestProgressTest, WhatAQuestShowedGoesAgainWhenTheQuestIsCancelled) {
  Village village;
  st::SceneObject& herbs = *village.engine.FindByPath("Herbs");
  village.WalkTo("Elder");
  village.Talk(2);  // "Herbs, please.", then accepted
  ASSERT_TRUE(village.quests->CheckQuestSlot(2));
  ASSERT_TRUE(herbs.activeSelf()) << "shown on accepting";
  // The player leaves the elder before the log is opened, so the herbs are hidden by the
  // cancelling itself and not by anything said there.
  village.WalkAway();
  village.Key("q");
  village.Click(st::Rect{450, 195, 64, 32}.center());  // the log's one row: the herbs
  // The second press closes the log and lets the game go on.
  village.Key("q");
  EXPECT_FALSE(village.quests->CheckQuestSlot(2));
  EXPECT_FALSE(herbs.activeSelf()) << "hidden with the quest given up";

  village.WalkTo("Elder");
  village.Talk(2);
  EXPECT_TRUE(herbs.activeSelf()) << "taken again, shown again";
  village.quests->Progress(2);
  village.quests->Progress(2);
  village.Talk(2);  // "Lovely.", then the hand-in
  // Handing in frees the slot just as cancelling does. The herbs can only stay if the two are told
  // apart, by the mark that handing in leaves on the progress.
  ASSERT_TRUE(village.quests->HandedIn(2));
  // A short wait gives the game time to hide the herbs wrongly, so finding them still shown means
  // something.
  village.Seconds(0.1f);
  EXPECT_TRUE(herbs.activeSelf()) << "a quest handed in leaves the world as it is";
}

TEST(QuestProgressTest, ATemplateIsClonedUnderItsOwnName) {
  Village village;
  village.quests->AddQuest(1);
  SpawnFromQuestC& spawner = *village.At<SpawnFromQuestC>("Elder/First");
  spawner.questId = 1;
  spawner.by = SpawnFromQuestC::SpawmQType::Instantiate;
  auto body = village.engine.FindTemplate("WolfBody");
  // The lookup can fail, so its result is checked before it is used below.
  ASSERT_TRUE(body.ok());
  spawner.spawnObject = {*body, nullptr};
  spawner.Spawn();
  village.Frame();
  // The clone must carry the template's exact name; with a suffix such as "(Clone)" this search
  // would find nothing.
  EXPECT_TRUE(village.engine.Find("WolfBody"));
  // The clone is a wolf's body: it counts for the hunt once it is active.
  EXPECT_EQ(village.quests->CheckQuestProgress(1), 1);
}

}  // namespace
