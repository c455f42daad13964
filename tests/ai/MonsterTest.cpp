// The monster AI in a small scene: sight, the chase and the strike (the creature loses what the
// damage formulas give), hits and their knock-back, giving up, ailments, skills and the
// crocodile's clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/AIsetC.h"
#include "game/ai/MonsterSkillC.h"
#include "game/combat/BulletStatusC.h"
#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "tests/ai/AiSceneTest.h"

namespace {

using aitest::kFrame;
using st::coretest::ContentOptions;
using st::coretest::MustLoad;
using st::coretest::SceneFixture;

class MonsterTest : public aitest::AiSceneTest {
 protected:
  MonsterTest() : AiSceneTest("ai_monsters.json") {}

  AIsetC& Ai(const char* path) { return *Object(path).GetComponent<AIsetC>(); }
  StatusC& Status(const char* path) { return *Object(path).GetComponent<StatusC>(); }
  // Wakes one monster at a place.
  AIsetC& Wake(const char* path, st::Vec3 at) {
    Object(path).transform().SetPosition(at);
    Object(path).SetActive(true);
    return Ai(path);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Frame();
  }
  // One frame; remembers the damage every new carrier of the monsters was armed with.
  void Frame() {
    engine.Frame(kFrame);
    for (const char* name : {"Bite", "Blast"})
      for (st::SceneObject* carrier : Named(name))
        if (auto* bullet = carrier->GetComponent<BulletStatusC>(); bullet && !Seen(*carrier)) {
          seen.emplace_back(carrier);
          rolled.push_back(bullet->totalDamage);
        }
  }
  std::vector<st::SceneObject*> Named(const char* name) {
    std::vector<st::SceneObject*> found;
    engine.ForEachRoot([&](st::SceneObject& root) {
      if (root.name == name) found.push_back(&root);
    });
    return found;
  }

  // Handles, not addresses: a new carrier may take a gone one's place in memory.
  bool Seen(const st::SceneObject& carrier) const {
    for (const st::Ref<st::SceneObject>& one : seen)
      if (one.get() == &carrier) return true;
    return false;
  }
  std::vector<st::Ref<st::SceneObject>> seen;
  std::vector<int> rolled;
};

TEST_F(MonsterTest, AnAggressiveMonsterSeesWithinItsRangeAndHeight) {
  struct Case {
    st::Vec3 at;
    bool chases;
  } cases[] = {
      {{14, 1, 0}, true},   // 14 units on level ground
      {{16, 1, 0}, false},  // out of sight
      {{14, 6, 0}, false},  // near, but 5 units above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x + c.at.y);
    st::Engine fresh{ContentOptions()};
    MustLoad(fresh, SceneFixture("ai_monsters.json"));
    st::SceneObject& hunter = *fresh.FindByPath("Hunter");
    hunter.transform().SetPosition(c.at);
    hunter.SetActive(true);
    for (int i = 0; i < 4; ++i) fresh.Frame(kFrame);
    EXPECT_EQ(hunter.GetComponent<AIsetC>()->followState == AIsetC::AIState::Moving, c.chases);
  }
}

TEST_F(MonsterTest, AHunterChasesStrikesAndTheCreatureLosesWhatTheFormulasGive) {
  AIsetC& hunter = Wake("Hunter", {14, 1, 0});
  StatusC& creature = Status("Creature");
  Run(0.1f);
  ASSERT_EQ(hunter.followState, AIsetC::AIState::Moving);
  EXPECT_EQ(hunter.followTarget.get(), &Object("Creature").transform());
  EXPECT_EQ(Object("Hunter").tag(), "Enemy");
  // 12 units to striking distance at 4 a second, then a bite every 0.8 s.
  Run(3.0f);
  EXPECT_EQ(hunter.followState, AIsetC::AIState::Pausing);
  EXPECT_LE(Distance(Object("Hunter").transform().position(), {0, 1, 0}), 2.05f);
  Run(3.2f);
  ASSERT_GE(rolled.size(), 3u);
  int expected = 0;
  for (int total : rolled) {
    // 30 attack + a base of 10, times 99 or 100 percent.
    EXPECT_TRUE(total == 39 || total == 40) << total;
    expected += total - 5;  // less the creature's defence
  }
  // The last bite may still be on its way.
  const int lost = 1000 - creature.health;
  EXPECT_TRUE(lost == expected || lost == expected - (rolled.back() - 5))
      << lost << " of " << expected;
  EXPECT_GE(lost, 34 * 3);
}

TEST_F(MonsterTest, ATimidAnimalAnswersOnlyAHitChasesFromAnyDistanceAndGivesUpBeyondItsRange) {
  AIsetC& timid = Wake("Timid", {-30, 1, 0});
  Run(1.0f);
  EXPECT_EQ(timid.followState, AIsetC::AIState::Idle);
  EXPECT_FLOAT_EQ(timid.detectRange, 0) << "forced to 0 every frame";
  Status("Timid").OnDamage(20, 0);
  Run(0.1f);
  EXPECT_EQ(timid.followState, AIsetC::AIState::Moving);
  const float before = Distance(Object("Timid").transform().position(), {0, 1, 0});
  // It was never turned toward the creature, so it walks straight on.
  Object("Timid").transform().LookAt(st::Vec3{0, 1, 0});
  Run(1.0f);
  EXPECT_LT(Distance(Object("Timid").transform().position(), {0, 1, 0}), before - 3.5f);
  // Beyond its range it gives up, heals fully and stays calm again.
  Object("Creature").transform().SetPosition({120, 1, 0});
  Run(0.1f);
  EXPECT_EQ(timid.followState, AIsetC::AIState::Idle);
  EXPECT_EQ(Status("Timid").health, Status("Timid").maxHealth);
  Run(1.0f);
  EXPECT_EQ(timid.followState, AIsetC::AIState::Idle);
}

TEST_F(MonsterTest, AHurtMonsterLooksFarAndOneOutrunBeyondItsSightHealsAndIdles) {
  AIsetC& hunter = Wake("Hunter", {90, 1, 0});
  Run(0.2f);
  EXPECT_EQ(hunter.followState, AIsetC::AIState::Idle) << "90 units is out of sight";
  Status("Hunter").OnDamage(50, 0);
  Run(0.2f);
  EXPECT_EQ(hunter.followState, AIsetC::AIState::Moving) << "the search reaches 118 once hurt";
  EXPECT_EQ(hunter.followTarget.get(), &Object("Creature").transform());
  Object("Creature").transform().SetPosition({-20, 1, 0});  // now over 100 away
  Run(0.1f);
  EXPECT_EQ(hunter.followState, AIsetC::AIState::Idle);
  EXPECT_EQ(Status("Hunter").health, Status("Hunter").maxHealth);
}

TEST_F(MonsterTest, AHitInTheWindUpCancelsTheBiteAndKnocksBack) {
  AIsetC& hunter = Wake("Hunter", {2.5f, 1, 0});
  Run(0.25f);  // at striking distance, winding up (0.3 s)
  ASSERT_TRUE(hunter.attacking);
  const st::Vec3 before = Object("Hunter").transform().position();
  hunter.Flinch({1, 0, 0});
  Run(0.2f);
  // 6 units a second for 0.2 s.
  EXPECT_NEAR(Object("Hunter").transform().position().x - before.x, 1.2f, 0.1f);
  Run(0.2f);
  EXPECT_TRUE(rolled.empty()) << "no carrier from the cancelled bite";
  EXPECT_FALSE(hunter.attacking);
}

TEST_F(MonsterTest, AStableMonsterIgnoresHits) {
  AIsetC& hunter = Wake("Hunter", {2.5f, 1, 0});
  hunter.stability = true;
  Run(0.2f);
  hunter.Flinch({1, 0, 0});
  Run(0.1f);
  EXPECT_FALSE(hunter.flinch);
  EXPECT_FALSE(hunter.cancelAttack);
}

TEST_F(MonsterTest, AStunnedMonsterNeitherMovesNorBites) {
  AIsetC& hunter = Wake("Hunter", {6, 1, 0});
  Status("Hunter").freeze = true;
  Run(2.0f);
  EXPECT_EQ(Object("Hunter").transform().position(), (st::Vec3{6, 1, 0}));
  EXPECT_TRUE(rolled.empty());
  EXPECT_EQ(hunter.followState, AIsetC::AIState::Idle);
}

TEST_F(MonsterTest, ASkillOutOfReachIsNotCastButItsEffectStillShows) {
  // The caster stands 5 units from the creature, its skills reach 4.5.
  Wake("Caster", {0, 1, 5});
  MonsterSkillC& skills = *Object("Caster").GetComponent<MonsterSkillC>();
  Run(1.4f);
  EXPECT_FALSE(skills.begin);
  float shown = 0;
  for (int i = 0; i < static_cast<int>(3.0f / kFrame); ++i) {
    Frame();
    if (skills.eff) shown += kFrame;
  }
  EXPECT_NEAR(shown, 0.5f, 2 * kFrame) << "the cast effect stays its cast time";
  EXPECT_TRUE(Named("Blast").empty() && rolled.empty()) << "no skill carrier at 5 units";

  // Within reach the next cycle casts it on the monster's own attack timing.
  Object("Caster").transform().SetPosition({0, 1, 4});
  Run(4.0f);
  ASSERT_FALSE(rolled.empty());
  EXPECT_TRUE(rolled.front() == 59 || rolled.front() == 60) << "magic: 50 + 10";
}

TEST_F(MonsterTest, ASilencedMonsterStillBitesButCastsNothing) {
  Wake("Caster", {0, 1, 1.5f}).approachDistance = 2;
  Status("Caster").silence = true;
  Run(6.0f);
  EXPECT_FALSE(Named("Bite").empty() && rolled.empty()) << "it bites";
  for (st::SceneObject* blast : Named("Blast")) ADD_FAILURE() << blast->path();
  EXPECT_FALSE(Ai("Caster").castSkill);
}

TEST_F(MonsterTest, ACrocodileSwimsAndSnapsWithItsOwnClips) {
  AIsetC& croc = Wake("crocodile", {0, 1, -6});
  st::Animation& clips = *Object("crocodile").GetComponent<st::Animation>();
  bool swam = false, snapped = false, ran = false;
  for (int i = 0; i < static_cast<int>(3.0f / kFrame); ++i) {
    Frame();
    swam = swam || clips.IsPlaying("Swiming Leg");
    snapped = snapped || clips.IsPlaying("Swiming Attack");
    ran = ran || clips.IsPlaying("run") || clips.IsPlaying("attack");
  }
  EXPECT_TRUE(swam);
  EXPECT_TRUE(snapped);
  EXPECT_FALSE(ran);
  EXPECT_NE(croc.followState, AIsetC::AIState::Idle);
}

}  // namespace
