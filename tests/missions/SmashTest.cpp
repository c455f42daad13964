// The smash handler on props and people, and the menu's fence knocker.
#include <gtest/gtest.h>

#include "game/missions/Player_Controller.h"
#include "game/missions/gameplay.h"
#include "game/missions/menuAttack.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Rigidbody.h"
#include "host/reflect/ClassState.h"
#include "tests/VecMatchers.h"
#include "tests/core/CoreTestSupport.h"

namespace {

constexpr float kFrame = 0.125f;

// Each test hands a collider straight to OnTriggerEnter, so the checks right after the call see
// the handler's own effect, with no frame run in between. Results are read from gameplay's static
// fields and from the scene objects.
class SmashTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(); }
  void TearDown() override { st::ClassStates().ResetAll(); }

  // A fresh engine with the fixture, one frame in.
  void Load() {
    // Static fields such as gameplay::Collision_Tri outlive an engine, so class state is reset
    // before the new scene runs. Assigning the new engine destroys the previous one, so references
    // taken before a Load must be fetched again.
    st::ClassStates().ResetAll();
    engine = std::make_unique<st::Engine>(st::coretest::ContentOptions());
    st::coretest::MustLoad(*engine, st::coretest::SceneFixture("missions_props.json"));
    engine->Frame(kFrame);
  }
  st::Collider& ColliderOf(const char* path) const {
    return *engine->FindByPath(path)->GetComponent<st::Collider>();
  }
  st::Rigidbody& BodyOf(const char* path) const {
    return *engine->FindByPath(path)->GetComponent<st::Rigidbody>();
  }
  bool Playing(const char* path) const {
    return engine->FindByPath(path)->GetComponent<st::AudioSource>()->isPlaying();
  }
  void Run(float seconds) {
    // The cast drops a partial frame: 1.75 s gives 14 frames and 0.5 s gives 4, but 0.3 s would
    // give only 2.
    for (int frames = static_cast<int>(seconds / kFrame); frames > 0; --frames)
      engine->Frame(kFrame);
  }

  std::unique_ptr<st::Engine> engine;
};

TEST_F(SmashTest, PropsAreKnockedAwayScoredOnceAndRemoved) {
  struct Case {
    const char* prop;
    const char* sound;
    const char* silent;
  } cases[] = {{"Fence", "PropCrash", "TreeCrash"},
               {"Barrel", "PropCrash", "TreeCrash"},
               {"Tree", "TreeCrash", "PropCrash"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    Load();
    auto& handler = *engine->FindByPath("Creature")->GetComponent<Player_Controller>();
    st::SceneObject& prop = *engine->FindByPath(c.prop);
    // Copies taken before the hit, so the popup is compared with where the prop stood, whatever
    // happens to the prop afterwards.
    st::Vec3 at = prop.transform().position();
    st::Quat facing = prop.transform().rotation();

    handler.OnTriggerEnter(ColliderOf(c.prop));
    EXPECT_TRUE(gameplay::Collision_Tri);
    EXPECT_FALSE(BodyOf(c.prop).isKinematic);
    // 200 newton seconds along the creature's forward (+x) on a 2 kg prop.
    EXPECT_TRUE(st::VecNear(BodyOf(c.prop).velocity, {100, 0, 0}));
    EXPECT_EQ(prop.tag(), "temp");
    EXPECT_TRUE(Playing(c.sound));
    EXPECT_FALSE(Playing(c.silent));
    auto popups = engine->FindAllWithTag("ScorePopup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(st::VecNear(popups[0]->transform().position(), at));
    EXPECT_TRUE(st::VecNear(EulerAngles(popups[0]->transform().rotation()), EulerAngles(facing)));

    // The first hit left the flag true; only after clearing it can the next check tell whether the
    // second call set it.
    gameplay::Collision_Tri = false;
    handler.OnTriggerEnter(ColliderOf(c.prop));  // a smashed prop never counts twice
    EXPECT_FALSE(gameplay::Collision_Tri);
    EXPECT_EQ(engine->FindAllWithTag("ScorePopup").size(), 1u);

    // Brackets the removal: the prop is still there 14 frames after the hit and gone after 18,
    // that is 2.25 s. It is looked up by path because the prop reference does not outlive the
    // object.
    Run(1.75f);
    EXPECT_NE(engine->FindByPath(c.prop), nullptr);
    Run(0.5f);
    EXPECT_EQ(engine->FindByPath(c.prop), nullptr);
  }
}

TEST_F(SmashTest, APersonTaggedEnemyIsTakenDownOnContact) {
  // Set after SetUp, whose reset would undo it. Starting from 2, one takedown leaves 1, and a
  // double count would show as 0.
  gameplay::enemyCount = 2;
  auto& handler = *engine->FindByPath("Creature")->GetComponent<Player_Controller>();
  handler.OnTriggerEnter(ColliderOf("Person"));
  EXPECT_EQ(gameplay::enemyCount, 1);
  EXPECT_FALSE(gameplay::Collision_Tri);
  EXPECT_TRUE(engine->log().Contains("Person"));
  engine->Frame(kFrame);
  EXPECT_EQ(engine->FindByPath("Person"), nullptr);
  // Checked again after the frame that removed the person, so the removal itself must not lower
  // the count a second time.
  EXPECT_EQ(gameplay::enemyCount, 1);
}

TEST_F(SmashTest, TheMenuKnockerPushesFencesOnly) {
  auto& knocker = *engine->FindByPath("Knocker")->GetComponent<menuAttack>();
  // The barrel goes first, while the flag is still false from the reset; after the fence hit it
  // would prove nothing.
  knocker.OnTriggerEnter(ColliderOf("Barrel"));
  EXPECT_FALSE(gameplay::Collision_Tri);
  EXPECT_TRUE(BodyOf("Barrel").isKinematic);

  knocker.OnTriggerEnter(ColliderOf("Fence"));
  EXPECT_TRUE(gameplay::Collision_Tri);
  EXPECT_FALSE(BodyOf("Fence").isKinematic);
  // 500 newton seconds along the knocker's forward (+z) on a 2 kg fence.
  EXPECT_TRUE(st::VecNear(BodyOf("Fence").velocity, {0, 0, 250}));
  EXPECT_EQ(engine->FindByPath("Fence")->tag(), "Fence");

  gameplay::Collision_Tri = false;
  knocker.OnTriggerEnter(ColliderOf("Fence"));  // still a fence: it counts and moves again
  EXPECT_TRUE(gameplay::Collision_Tri);
  // The second push adds to the first, 250 + 250, as no frame has run to change the velocity.
  EXPECT_TRUE(st::VecNear(BodyOf("Fence").velocity, {0, 0, 500}));
  EXPECT_TRUE(engine->FindAllWithTag("ScorePopup").empty());
}

}  // namespace
