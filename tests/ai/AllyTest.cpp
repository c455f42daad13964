// The companion AI in a small scene: which hostile it picks, its combos, the return to and the
// jump back to its master, its death without one; a pet summoned twice; the player spawner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/AIfriendC.h"
#include "game/ai/AIsetC.h"
#include "game/combat/AttackTriggerC.h"
#include "game/combat/BulletStatusC.h"
#include "game/player/ARPGcameraC.h"
#include "game/player/SpawnPlayerC.h"
#include "game/status/StatusC.h"
#include "host/audio/AudioSource.h"
#include "host/core/Engine.h"
#include "host/reflect/ClassState.h"
#include "tests/ai/AiSceneTest.h"

namespace {

using aitest::kFrame;
using st::coretest::ContentOptions;
using st::coretest::MustLoad;
using st::coretest::SceneFixture;

// Plays the companion through a fixture scene in frames of 1/64 second and judges it from outside:
// by its public state, by positions, and by the Swipe objects its hits put into the scene, where a
// rise in their number counts as a hit. Tests whose rows destroy objects or interrupt a combo load
// a fresh engine per row, so nothing carries over. The two spawner tests at the end stand outside
// the fixture, with their own engines and scenes.
class AllyTest : public aitest::AiSceneTest {
 protected:
  AllyTest() : AiSceneTest("ai_allies.json") {}

  AIfriendC& Buddy() { return *Object("Buddy").GetComponent<AIfriendC>(); }
  std::string TargetName() {
    return Buddy().followTarget ? Buddy().followTarget->object().name : "none";
  }
  int Count(const char* name) {
    int count = 0;
    engine.ForEachRoot([&](st::SceneObject& root) {
      // An object marked for destruction can still be among the roots, so it is left out of the
      // count.
      count += root.name == name && !root.destroyPending() ? 1 : 0;
    });
    return count;
  }

};

TEST_F(AllyTest, ItTakesTheNearestMonsterAndPeopleOnlyWhenNoMonsterIsLeft) {
  // Distance decides only between monsters. In the second row Near stands 200 away and still wins
  // over the passer-by at 5; the passer-by is taken only once both monsters are gone.
  struct Case {
    const char* what;
    std::vector<const char*> gone;
    st::Vec3 nearAt;
    const char* target;
  } cases[] = {
      {"two monsters", {}, {8, 1, 0}, "Near"},
      {"a monster 200 away and a passer-by at 5", {"Farther"}, {200, 1, 0}, "Near"},
      {"no monster left", {"Farther", "Near"}, {8, 1, 0}, "Passer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st::Engine fresh{ContentOptions()};
    MustLoad(fresh, SceneFixture("ai_allies.json"));
    // Done before the destroying, because the third row removes Near as well and the lookup has to
    // find it first.
    fresh.FindByPath("Near")->transform().SetPosition(c.nearAt);
    for (const char* gone : c.gone) fresh.Destroy(*fresh.FindByPath(gone));
    fresh.Frame(kFrame);
    fresh.Frame(kFrame);
    const AIfriendC& buddy = *fresh.FindByPath("Buddy")->GetComponent<AIfriendC>();
    ASSERT_TRUE(buddy.followTarget);
    EXPECT_EQ(buddy.followTarget->object().name, c.target);
  }
}

TEST_F(AllyTest, ItFightsInCombosOfOneHitPerClip) {
  // The quick scan of a busy companion takes whoever it sees last; keep the passer-by away.
  Object("Passer").transform().SetPosition({0, 1, 80});
  Run(0.1f);
  EXPECT_EQ(Object("Buddy").tag(), "Ally");
  EXPECT_EQ(Buddy().continueAttack, 3);
  // It stands by its master first, then goes for the monster 8 units off.
  const int before = Object("Near").GetComponent<StatusC>()->health;
  std::vector<float> hits;
  float t = 0;
  int lastSwipes = 0;
  // Four hits span 1.3 + 1.3 + 2.3 = 4.9 seconds, which leaves about 4 for the walk to the monster
  // and the first wind-up.
  for (; t < 9; t += kFrame) {
    engine.Frame(kFrame);
    const int swipes = Count("Swipe");
    if (swipes > lastSwipes) hits.push_back(t);
    // Follows the count down as well as up, so once an old swipe has vanished the next one
    // registers as a rise again.
    lastSwipes = swipes;
  }
  ASSERT_GE(hits.size(), 4u);
  // Hits of one combo come 0.5 + 0.8 apart; the next combo after the last hit's 0.8, the 1.0
  // of recovery and its own 0.5 of wind-up.
  EXPECT_NEAR(hits[1] - hits[0], 1.3f, 2 * kFrame);
  EXPECT_NEAR(hits[2] - hits[1], 1.3f, 2 * kFrame);
  // The sum is 2.3 seconds or 147.2 frames, which hits observed once per frame cannot match
  // exactly. This gap holds three waits instead of two, hence one more frame of leeway.
  EXPECT_NEAR(hits[3] - hits[2], 0.8f + 1.0f + 0.5f, 3 * kFrame);
  EXPECT_LT(Object("Near").GetComponent<StatusC>()->health, before);
}

TEST_F(AllyTest, EachHitSpeaksWithItsOwnVoiceAndTheThirdWithNone) {
  Object("Passer").transform().SetPosition({0, 1, 80});
  st::AudioSource& voice = *Object("Buddy").GetComponent<st::AudioSource>();
  std::vector<std::string> heard;  // the source's clip at each new hit, "" when it spoke none
  int lastSwipes = 0;
  std::string lastClip;
  for (float t = 0; t < 6.5f && heard.size() < 3; t += kFrame) {
    engine.Frame(kFrame);
    const int swipes = Count("Swipe");
    const std::string clip = voice.clip ? voice.clip.name() : "";
    // The source keeps its last clip, so an unchanged clip at a new hit means that hit set none:
    // the third still finds roar2 and is noted as "". A voice therefore has to be set in the same
    // frame in which its swipe appears.
    if (swipes > lastSwipes) heard.push_back(clip == lastClip ? "" : clip);
    lastSwipes = swipes;
    lastClip = clip;
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"sounds/roar1", "sounds/roar2", ""}));
}

TEST_F(AllyTest, AHitInTheWindUpEndsTheComboUnlessItIsAlsoStunned) {
  struct Case {
    const char* what;
    bool stunned;
    int swipes;  // carriers of the interrupted hit
  } cases[] = {{"a plain hit", false, 0}, {"a hit while stunned", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    st::Engine fresh{ContentOptions()};
    MustLoad(fresh, SceneFixture("ai_allies.json"));
    fresh.FindByPath("Passer")->transform().SetPosition({0, 1, 80});
    AIfriendC& buddy = *fresh.FindByPath("Buddy")->GetComponent<AIfriendC>();
    // Up to the first wind-up of the first combo.
    for (int i = 0; i < 640 && !buddy.freeze; ++i) fresh.Frame(kFrame);
    // The loop gives up after 640 frames, 10 seconds; this tells a combo that began from a wait
    // that ran out.
    ASSERT_TRUE(buddy.freeze);
    buddy.Flinch({0, 0, -1});
    // Two different flags share this name: the one on the companion means busy with a combo, the
    // one on its status means stunned.
    fresh.FindByPath("Buddy")->GetComponent<StatusC>()->freeze = c.stunned;
    int swipes = 0;
    // 0.6 * 64 = 38.4, so 38 frames run: past the 0.5 second wind-up (32 frames), yet well short
    // of a second hit 1.3 seconds after the first.
    for (int i = 0; i < static_cast<int>(0.6f / kFrame); ++i) {
      fresh.Frame(kFrame);
      fresh.ForEachRoot([&](st::SceneObject& root) { swipes += root.name == "Swipe"; });
    }
    // One swipe is counted again in each frame it lives, so the sum is reduced to whether there
    // was any.
    EXPECT_EQ(swipes > 0 ? 1 : 0, c.swipes);
  }
}

TEST_F(AllyTest, ALungeCarriesABusyCompanionForwardButNotAStunnedOne) {
  Run(0.1f);
  AIfriendC& buddy = Buddy();
  buddy.freeze = true;  // busy with a combo
  struct Case {
    bool stunned;
    bool moves;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stunned);
    Object("Buddy").GetComponent<StatusC>()->freeze = c.stunned;
    // The lunge is started directly, without a combo around it, so any movement measured below
    // comes from this routine and not from a chase.
    buddy.StartRoutine(buddy.MeleeDash());
    const st::Vec3 before = Object("Buddy").transform().position();
    Run(0.1f);
    EXPECT_EQ(Distance(Object("Buddy").transform().position(), before) > 0.3f, c.moves);
    // Both rows use the same companion, so the rest of this lunge gets 13 more frames (0.2 * 64 =
    // 12.8, rounded) before the next one starts.
    Run(0.2f);
  }
}

TEST_F(AllyTest, ItGoesBackToItsMasterWhenTheFightStraysTooFar) {
  Object("Passer").transform().SetPosition({0, 1, 80});
  Run(2.0f);
  ASSERT_EQ(TargetName(), "Near");
  ASSERT_NE(Buddy().followState, AIfriendC::AIStatef::FollowMaster);
  // The master walks off: more than 20 away while chasing, 12 while fighting.
  Object("Creature").transform().SetPosition({-20, 1, 0});
  // A combo under way runs to its end first.
  float t = 0;
  // Five seconds cover a whole combo: three hits of 0.5 + 0.8 and the 1.0 of recovery make 4.9.
  while (Buddy().followState != AIfriendC::AIStatef::FollowMaster && t < 5) {
    engine.Frame(kFrame);
    t += kFrame;
  }
  EXPECT_EQ(Buddy().followState, AIfriendC::AIStatef::FollowMaster);
  Object("Near").transform().SetPosition({300, 1, 0});  // out of the fight
  Object("Farther").transform().SetPosition({300, 1, 5});
  Run(8.0f);
  EXPECT_EQ(Buddy().followState, AIfriendC::AIStatef::Idle);
  // It halts near its master, not on top of it: within 3 units, with 0.1 of slack.
  EXPECT_LE(Distance(Object("Buddy").transform().position(), {-20, 1, 0}), 3.0f + 0.1f);
}

TEST_F(AllyTest, AFarCompanionIsBroughtToItsMasterInTheNextFrame) {
  Run(0.1f);
  Object("Buddy").transform().SetPosition({0, 1, 101});
  // A single frame is 1/64 second, so getting from 101 units away to within 0.5 has to be a jump,
  // not a walk.
  engine.Frame(kFrame);
  EXPECT_LT(Distance(Object("Buddy").transform().position(), {0, 1, 0}), 0.5f);
}

TEST_F(AllyTest, ACompanionWithoutAMasterDies) {
  // Lets the companion run with its master first, so that the loss of the master is what ends it.
  Run(0.1f);
  engine.Destroy(Object("Creature"));
  Run(0.1f);
  EXPECT_EQ(engine.FindByPath("Buddy"), nullptr);
}

TEST_F(AllyTest, TwoSummonsLeaveOnePetAboveTheCarrierFacingTheCaster) {
  auto summon = engine.FindTemplate("SummonPup");
  ASSERT_TRUE(summon.ok()) << summon.error();
  auto cast = [&](st::Vec3 at) {
    st::SceneObject& carrier = engine.Clone(*summon, at, st::Quat::Identity());
    // The caster is handed over before the carrier's first frame, since the pet's master, its
    // heading and the caster's pet field all depend on it.
    carrier.GetComponent<BulletStatusC>()->Setting(10, 10, "Player", &Object("Creature"));
    Run(0.1f);
  };
  cast({3, 1, 0});
  ASSERT_EQ(Count("Pup"), 1);
  EXPECT_EQ(Count("SummonPup"), 0) << "the carrier goes";
  st::SceneObject* first = Object("Creature").GetComponent<AttackTriggerC>()->pet.get();
  ASSERT_NE(first, nullptr);
  cast({-3, 1, 0});
  EXPECT_EQ(Count("Pup"), 1);
  st::SceneObject* second = Object("Creature").GetComponent<AttackTriggerC>()->pet.get();
  ASSERT_NE(second, nullptr);
  // Together with the count of one, a different object shows that the second summon replaced the
  // first pet and was not simply ignored.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->GetComponent<AIfriendC>()->master.get(), &Object("Creature").transform());
  // Cloned 0.3 above the carrier with the caster's heading (one frame of walking since).
  EXPECT_NEAR(second->transform().position().y, 1.3f, 0.35f);
  const st::Vec3 facing = second->transform().forward();
  // The dot product of two unit vectors is the cosine of the angle between them, so a leeway of
  // 0.3 accepts headings up to about 45 degrees apart.
  EXPECT_NEAR(Dot(facing, Object("Creature").transform().forward()), 1.0f, 0.3f);
}

TEST(SpawnPlayerTest, WithoutAPlayerTheSpawnerMakesOneAndEveryMonsterTargetsIt) {
  // A plain TEST has no fixture to clear the class-wide state, so anything left by an earlier test
  // is wiped here.
  st::ClassStates().ResetAll();
  st::Engine engine{ContentOptions()};
  MustLoad(engine, SceneFixture("spawn_new.json"));
  engine.Frame(kFrame);
  st::SceneObject* hero = engine.FindWithTag("Player");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->transform().position(), (st::Vec3{5, 1, 5}));
  EXPECT_EQ(engine.FindByPath("Main Camera")->GetComponent<ARPGcameraC>()->target.get(),
            &hero->transform());
  for (const char* monster : {"Wolf", "Deer"})
    EXPECT_EQ(engine.FindByPath(monster)->GetComponent<AIsetC>()->followTarget.get(),
              &hero->transform())
        << monster;
  EXPECT_TRUE(engine.input().cursorLocked());
  // The timid one chases only once hurt, from any distance.
  engine.FindByPath("Deer")->GetComponent<StatusC>()->OnDamage(5, 0);
  // Four frames are 1/16 second, so the change to chasing has to follow the damage almost at once.
  for (int i = 0; i < 4; ++i) engine.Frame(kFrame);
  EXPECT_EQ(engine.FindByPath("Deer")->GetComponent<AIsetC>()->followState,
            AIsetC::AIState::Moving);
}

TEST(SpawnPlayerTest, ACarriedOverPlayerGoesToItsPointAndKeepsTheOnlyCamera) {
  st::ClassStates().ResetAll();
  st::Engine engine{ContentOptions()};
  MustLoad(engine, SceneFixture("spawn_carried.json"));
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_EQ(engine.FindByPath("Hero")->transform().position(), (st::Vec3{20, 1, -10}));
  EXPECT_EQ(engine.FindAllWithTag("MainCamera").size(), 1u);
  // The count above would also hold if the wrong camera had gone; these two checks settle that the
  // hero's stays and the scene's goes.
  EXPECT_NE(engine.FindByPath("HeroCamera"), nullptr);
  EXPECT_EQ(engine.FindByPath("SceneCamera"), nullptr);
  EXPECT_EQ(engine.FindAllWithTag("Player").size(), 1u) << "no second player";
}

}  // namespace
