// The patrols in a small scene: waypoints in order and at random, arrival whatever the height,
// the fall-back to wandering, the gate of the monster AI, and the random walk's stand times.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/ai/AIsetC.h"
#include "game/ai/NPCPatrollingC.h"
#include "game/ai/PatrollingAiC.h"
#include "game/ai/PatrollingAiWaypointC.h"
#include "tests/ai/AiSceneTest.h"

namespace {

using aitest::kFrame;
using st::coretest::ContentOptions;
using st::coretest::MustLoad;
using st::coretest::SceneFixture;

// The tests step the loaded scene one fixed frame at a time and read each patrol's state number: 0
// while it stands, 1 while it walks with no waypoint, 2 while it heads for one.
class PatrolTest : public aitest::AiSceneTest {
 protected:
  PatrolTest() : AiSceneTest("ai_patrols.json") {}

  // Runs `seconds` and lists the waypoint names walked to, each time a new walk starts.
  template <typename Patrol>
  std::vector<std::string> Heads(const char* path, float seconds) {
    Patrol& patrol = Of<Patrol>(path);
    std::vector<std::string> heads;
    int lastState = patrol.state;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      engine.Frame(kFrame);
      // Only the change into 2 counts, so states 0, 2, 2, 0, 2 give two names, and a walk already
      // under way at the call is not listed. The name is read only in state 2, when there is a
      // point to head for.
      if (patrol.state == 2 && lastState != 2) heads.push_back(patrol.headToPoint->object().name);
      lastState = patrol.state;
    }
    return heads;
  }

};

TEST_F(PatrolTest, WaypointsInOrderGoRoundAndArriveWhateverTheHeight) {
  // B floats 3 units above the floor: a walker reaches it once it stands under it.
  const std::vector<std::string> heads = Heads<PatrollingAiWaypointC>("InOrder", 20);
  // Five walks are a full round and the start of the next (A, B, C, A, B), so the wrap back to A
  // is checked too. Stopping here on a short list keeps the loop below from passing on nothing.
  ASSERT_GE(heads.size(), 5u);
  const char* order[] = {"A", "B", "C"};
  for (size_t i = 0; i < heads.size(); ++i) EXPECT_EQ(heads[i], order[i % 3]) << "walk " << i;
  EXPECT_EQ(Object("A").parent(), nullptr) << "the points were detached so they stay put";
}

TEST_F(PatrolTest, AnArrivalIsWithinTwoTenthsHorizontally) {
  PatrollingAiWaypointC& patrol = Of<PatrollingAiWaypointC>("InOrder");
  for (int i = 0; i < 400; ++i) {
    const int before = patrol.state;
    engine.Frame(kFrame);
    // Going from 2 to 0 within one frame marks the arrival, so the distance is measured where the
    // walker stopped. Both heights are set to 0, or the floating B would count its 3 units.
    if (before == 2 && patrol.state == 0) {
      const st::Vec3 at = Object("InOrder").transform().position();
      const st::Vec3 point = patrol.headToPoint->position();
      EXPECT_LE(Distance(st::Vec3{at.x, 0, at.z}, st::Vec3{point.x, 0, point.z}),
                PatrollingAiWaypointC::kArrival + 1e-4f);
    }
  }
}

TEST_F(PatrolTest, RandomWaypointsVisitEveryPointAndOnlyThePoints) {
  const std::vector<std::string> heads = Heads<PatrollingAiWaypointC>("AtRandom", 40);
  const std::set<std::string> seen(heads.begin(), heads.end());
  // Equal sets check both ways: a point never visited fails, and so does a walk to anything else.
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
  EXPECT_GE(heads.size(), 8u);
}

TEST_F(PatrolTest, FewerThanTwoRealPointsWanderInstead) {
  PatrollingAiWaypointC& patrol = Of<PatrollingAiWaypointC>("Lonely");
  std::set<int> states;
  for (int i = 0; i < 300; ++i) {
    engine.Frame(kFrame);
    states.insert(patrol.state);
  }
  EXPECT_EQ(states, (std::set<int>{0, 1})) << "never heads for the empty entry";
  // The states alone could change on the spot; the distance shows that it really walked.
  EXPECT_GT(Distance(Object("Lonely").transform().position(), st::Vec3{80, 1, 0}), 1.0f);
}

TEST_F(PatrolTest, PeopleWalkTheirPointsUntilFrozen) {
  const std::vector<std::string> heads = Heads<NPCPatrollingC>("Walker", 10);
  ASSERT_GE(heads.size(), 3u);
  EXPECT_EQ(heads[0], "A");
  EXPECT_EQ(heads[1], "B");
  Of<NPCPatrollingC>("Walker").freeze = true;
  // Taken after the freeze and before the next frame, so even one further step breaks the exact
  // comparison.
  const st::Vec3 held = Object("Walker").transform().position();
  for (int i = 0; i < 100; ++i) engine.Frame(kFrame);
  EXPECT_EQ(Object("Walker").transform().position(), held);
}

TEST_F(PatrolTest, PatrolsHoldStillOnceTheMonsterAiIsBusy) {
  struct Case {
    const char* creature;
    AIsetC::AIState state;
    bool walks;
  } cases[] = {
      {"InOrder", AIsetC::AIState::Moving, false},   // waypoints: only while Idle
      {"Grazer", AIsetC::AIState::Moving, true},     // random: Idle or Moving
      {"Grazer", AIsetC::AIState::Pausing, false},
  };
  // A patrol still in its first stand would look held whatever the gate did.
  for (int i = 0; i < 60; ++i) engine.Frame(kFrame);  // both are under way
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.creature) + " " + std::to_string(static_cast<int>(c.state)));
    // No target, so the monster AI itself moves nothing.
    Of<AIsetC>(c.creature).followState = c.state;
    const st::Vec3 before = Object(c.creature).transform().position();
    for (int i = 0; i < 150; ++i) engine.Frame(kFrame);
    // One comparison serves both outcomes: a walker must end over half a unit from where it was, a
    // held one must not.
    EXPECT_EQ(Distance(Object(c.creature).transform().position(), before) > 0.5f, c.walks);
    // The cases share one scene, so the gate is opened again before Grazer's second case.
    Of<AIsetC>(c.creature).followState = AIsetC::AIState::Idle;
  }
}

TEST_F(PatrolTest, ARandomPatrolWithoutAStandTimeWalksOnAfterItsFirstWalk) {
  PatrollingAiC& grazer = Of<PatrollingAiC>("Grazer");
  // First stand: idleDuration 0.5 s; first walk 1 s; after it Duration (0) rules.
  std::vector<float> stands;
  float stood = 0;
  for (int i = 0; i < 300; ++i) {
    engine.Frame(kFrame);
    if (grazer.state == 0) {
      // Standing frames add up until the first walking frame stores the sum and clears it, so each
      // stand is stored once and one still running at the end is left out.
      stood += kFrame;
    } else if (stood > 0) {
      stands.push_back(stood);
      stood = 0;
    }
  }
  ASSERT_GE(stands.size(), 3u);
  EXPECT_NEAR(stands[0], 0.5f + kFrame, 2 * kFrame);
  for (size_t i = 1; i < stands.size(); ++i) EXPECT_LE(stands[i], kFrame + 1e-4f) << i;
  EXPECT_FLOAT_EQ(grazer.idleDuration, 0);
}

TEST_F(PatrolTest, APlayerNearARandomPatrolStartsARunAtOnce) {
  for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
  PatrollingAiC& grazer = Of<PatrollingAiC>("Grazer");
  // It must still be standing here, or state 1 below would not show that the player started the
  // run.
  ASSERT_EQ(grazer.state, 0);
  st::SceneObject& player = engine.CreateObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition(Object("Grazer").transform().position() + st::Vec3{10, 0, 0});
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_TRUE(grazer.Run);
  EXPECT_EQ(grazer.state, 1) << "the run starts before the stand time is over";
  EXPECT_FLOAT_EQ(grazer.idleDuration, PatrollingAiC::kRunPause);
  // Between 15 and 17 units nothing changes; beyond 17 the run is over.
  player.transform().SetPosition(Object("Grazer").transform().position() + st::Vec3{16, 0, 0});
  // The grazer moves, so the offset is taken from its present position; 16 leaves a unit to either
  // limit for this frame's step.
  engine.Frame(kFrame);
  EXPECT_TRUE(grazer.Run);
  player.transform().SetPosition(Object("Grazer").transform().position() + st::Vec3{18, 0, 0});
  engine.Frame(kFrame);
  EXPECT_FALSE(grazer.Run);
}

}  // namespace
