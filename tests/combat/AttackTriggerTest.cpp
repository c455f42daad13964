// The player's attack controller in a small scene: its set-up, the combo timing in both
// animation modes, the skill's mana and silence, the knock-back, the power attack and the aim
// switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/AttackTriggerC.h"
#include "game/combat/BulletStatusC.h"
#include "game/player/ARPGcameraC.h"
#include "game/player/CharacterMotorC.h"
#include "game/player/MinimapCameraC.h"
#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/reflect/ClassState.h"
#include "host/render/Camera.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using st::coretest::ContentOptions;
using st::coretest::MustLoad;
using st::coretest::SceneFixture;

// A power of two, so frame times add up without rounding: 64 frames are exactly one second. The
// timing checks below allow for waits that end on a whole frame.
constexpr float kFrame = 1.0f / 64;

// Tests press keys, call Run and then read `hits`. Those that try several cases call SetUp again
// for a new scene; SetUp leaves `hits` as it is, so they clear it themselves.
class AttackTriggerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Class-wide state such as StatusC::Power belongs to no scene, so loading one does not reset
    // it. It is reset before the load so that the new scene starts from the defaults.
    st::ClassStates().ResetAll();
    MustLoad(engine, SceneFixture("combat_attacker.json"));
    Run(0.5);  // settle on the floor
  }
  void TearDown() override { st::ClassStates().ResetAll(); }

  // The path must exist in the scene: the result is dereferenced unchecked, here and in the
  // helpers built on it.
  st::SceneObject& Object(const char* path) { return *engine.FindByPath(path); }
  AttackTriggerC& Trigger(const char* creature = "Clips") {
    return *Object(creature).GetComponent<AttackTriggerC>();
  }
  StatusC& Status(const char* path = "Clips") { return *Object(path).GetComponent<StatusC>(); }
  double Now() const { return engine.time().time; }

  // A hit: when its box appeared and which of the creature's clips played then.
  struct Hit {
    double at;
    std::string clip;
  };
  // Runs for `seconds` of game time, noting every new object named `name`.
  void Run(double seconds, const char* name = "Swipe", const char* creature = "Clips") {
    // The loop runs whole frames and rounds up: Run(0.5) is exactly 32 frames, Run(0.1) is 7
    // (0.109 s). The tiny subtraction keeps a rounding error from adding a frame. Because game
    // time is counted, slow motion takes more frames, and at time scale 0 the loop would never
    // end.
    const double until = Now() + seconds - 1e-9;
    while (Now() < until) {
      engine.Frame(kFrame);
      // Only objects at the top of the scene are looked at, after the frame has run, so a hit's
      // time is the end of the frame in which its object was first seen.
      engine.ForEachRoot([&](st::SceneObject& root) {
        if (root.name != name) return;
        // Objects are told apart by identity, not by name, so one that lives for many frames
        // counts once while a second Swipe counts as a new hit.
        for (const auto& known : seen_)
          if (known.get() == &root) return;
        seen_.emplace_back(&root);
        hits.push_back({Now(), PlayingClip(creature)});
      });
    }
  }
  // Serves both animation modes: a creature with an Animator gives the name of its current state,
  // otherwise its Animation is asked clip by clip. If several listed clips play at once, the
  // earliest in the list wins.
  std::string PlayingClip(const char* creature) {
    st::SceneObject& model = Object(creature);
    if (auto* animator = model.GetComponent<st::Animator>())
      return std::string(animator->GetCurrentAnimatorStateInfo(0).name);
    for (const char* clip : {"creature_claw1", "creature_claw2", "creature_claw3", "creature_slam1",
                             "creature_slam2", "creature_slam3", "creature_cast"})
      if (model.GetComponent<st::Animation>()->IsPlaying(clip)) return clip;
    return "";
  }
  void Key(const char* key, bool down) { engine.input().SetKey(key, down); }
  // Makes `creature` the one that reads the keys.
  void Play(const char* creature) {
    // Clips is hidden before the other creature is shown, so that two controllers do not answer
    // the same key. When `creature` is Clips itself, it simply stays active.
    Object("Clips").SetActive(std::string(creature) == "Clips");
    Object(creature).SetActive(true);
    Run(0.1);
  }

  std::vector<Hit> hits;
  st::Engine engine{ContentOptions()};

 private:
  // Kept across Run calls, so an object noted in one call is not counted again in the next.
  // Declared after `engine`, so these references are destroyed before it.
  std::vector<st::Ref<st::SceneObject>> seen_;
};

TEST_F(AttackTriggerTest, SetUpWiresTheActiveCreatureToTheCameraAndTheMinimap) {
  const AttackTriggerC& trigger = Trigger();
  EXPECT_EQ(trigger.mainModel.get(), &Object("Clips"));
  EXPECT_EQ(Status().mainModel.get(), &Object("Clips"));
  EXPECT_EQ(trigger.Maincam.get(), &Object("Main Camera").transform());
  EXPECT_EQ(Object("Main Camera").GetComponent<ARPGcameraC>()->targetBody.get(),
            &Object("Clips").transform());
  MinimapCameraC& follower = *Object("Minimap/Cam").GetComponent<MinimapCameraC>();
  EXPECT_EQ(follower.target.get(), &Object("Clips").transform());
  EXPECT_EQ(trigger.Object.get(), &Object("Dummy").transform()) << "the enemy in range";
  EXPECT_FALSE(trigger.freeze);

  // The creature that waited inactive takes the camera and the minimap only when it plays; it
  // had no attack point, so it makes one from its template, as a child of itself.
  Object("Spare").SetActive(true);
  // No frame has run since SetActive, so the controller's set-up has to happen within that call.
  // Clips is still active; the one shown last takes the minimap.
  EXPECT_EQ(follower.target.get(), &Object("Spare").transform());
  EXPECT_EQ(Trigger("Spare").attackPoint->object().parent(), &Object("Spare"));
  Run(1);
  EXPECT_EQ(Object("Minimap/Cam").transform().position().x, 20) << "the minimap follows it";
  // The set-up must log nothing: each line found in the log fails the test and is printed.
  for (const std::string& line : engine.log().lines()) ADD_FAILURE() << line;
}

TEST_F(AttackTriggerTest, WithoutAnAttackPointTheControllerLogsAndStaysFrozen) {
  st::SceneObject& lost = engine.CreateObject("Lost");
  lost.AddComponent<StatusC>();
  AttackTriggerC& trigger = lost.AddComponent<AttackTriggerC>();
  // AddComponent alone must bring the message, since no frame runs before this check.
  ASSERT_FALSE(engine.log().lines().empty());
  EXPECT_EQ(engine.log().lines().back(), "Please assign Attack Point");
  EXPECT_TRUE(trigger.freeze);
  Key("t", true);
  Run(1, "Swipe", "Clips");
  // Clips is in the scene too and reads the same key, so the check is on this controller's own
  // counter and not on `hits`.
  EXPECT_EQ(trigger.conCombo, 0);
}

TEST_F(AttackTriggerTest, HoldingTWalksThroughTheClipsInOrderThenRecovers) {
  struct Case {
    const char* creature;
    double lastClip;  // the recovery: the third clip's length
  };
  for (const Case& c : {Case{"Clips", 0.6}, Case{"Params", 0.6}}) {
    SCOPED_TRACE(c.creature);
    SetUp();
    Play(c.creature);
    hits.clear();
    // Taken after SetUp, which loads the scene again; a reference from the previous case would
    // belong to the old scene.
    AttackTriggerC& trigger = Trigger(c.creature);
    const double pressed = Now();
    Key("t", true);
    Run(2.5, "Swipe", c.creature);
    // With T held, hits are due at about 0.1, 0.35, 0.6 and, after the 0.6 s recovery, 1.3 s, so
    // 2.5 s leaves ample room for the four that are checked.
    ASSERT_GE(hits.size(), 4u);
    EXPECT_NEAR(hits[0].at - pressed, 0.1 + kFrame, kFrame) << "0.1 s after the press";
    EXPECT_EQ(hits[0].clip, "creature_claw1");
    EXPECT_EQ(hits[1].clip, "creature_claw2");
    EXPECT_EQ(hits[2].clip, "creature_claw3");
    // Each next press waits out the 0.15 s lock, then its hit comes 0.1 s later.
    for (int i : {1, 2}) EXPECT_NEAR(hits[i].at - hits[i - 1].at, 0.25, 3 * kFrame);
    // After the last clip the creature recovers for its length, then starts again at clip 0.
    EXPECT_NEAR(hits[3].at - hits[2].at, c.lastClip + 0.1, 3 * kFrame);
    EXPECT_EQ(hits[3].clip, "creature_claw1");
    // The key is still down, so the controller must be somewhere in its cycle: attacking, delayed
    // or locked. Which of these holds depends on the frame, so any will do.
    EXPECT_TRUE(trigger.isCasting || trigger.atkDelay || trigger.nextFire > 0);
    Key("t", false);
    Run(1.5, "Swipe", c.creature);
    EXPECT_FALSE(trigger.isCasting);
    EXPECT_EQ(trigger.conCombo, 0);
  }
}

TEST_F(AttackTriggerTest, APressSoonAfterTheLastHitGoesOnTheComboALaterOneStartsOver) {
  for (double pause : {0.2, 1.0}) {
    SCOPED_TRACE(pause);
    SetUp();
    hits.clear();
    Key("t", true);
    Run(kFrame);
    Key("t", false);
    // The first hit comes about 0.1 s after the press, so the second press follows it by about
    // 0.35 s for the short pause and 1.15 s for the long one. The combo's time limit lies
    // somewhere between.
    Run(0.25 + pause);
    Key("t", true);
    Run(kFrame);
    Key("t", false);
    Run(0.3);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].clip, pause < 0.5 ? "creature_claw2" : "creature_claw1");
  }
}

TEST_F(AttackTriggerTest, TheOtherComboAndTheSkillWaitWhileAComboRuns) {
  Key("t", true);
  Run(kFrame);
  Key("t", false);
  Key("r", true);
  engine.input().SetButton("Fire2", true);
  Run(0.1);
  Key("r", false);
  engine.input().SetButton("Fire2", false);
  // Drops the running combo's own Swipe, so that from here on `hits` can hold only a Fireball.
  hits.clear();
  Run(0.5, "Fireball");
  EXPECT_TRUE(hits.empty()) << "no skill cast";
  Run(0.1);
  EXPECT_FALSE(Object("Clips").GetComponent<st::Animation>()->IsPlaying("creature_slam1"));
}

TEST_F(AttackTriggerTest, ASkillNeedsMoreManaThanItCostsAndSpendsItAfterItsObject) {
  // The skill costs 20: exactly 20 is refused, while 20.5 is enough and leaves 0.5.
  for (float mana : {20.0f, 20.5f}) {
    SCOPED_TRACE(mana);
    SetUp();
    hits.clear();
    Status().mana = mana;
    const double pressed = Now();
    engine.input().SetButton("Fire2", true);
    Run(kFrame, "Fireball");
    engine.input().SetButton("Fire2", false);
    while (hits.empty() && Now() - pressed < 1.5) Run(kFrame, "Fireball");
    if (mana == 20.0f) {
      EXPECT_TRUE(hits.empty()) << "mana equal to the cost is not enough";
      EXPECT_FALSE(Trigger().isCasting);
      EXPECT_FLOAT_EQ(Status().mana, mana);
      continue;
    }
    ASSERT_EQ(hits.size(), 1u);
    // The projectile comes 0.3 s before the cast clip's 0.8 s are over, armed with the magic
    // attack for a magic skill.
    EXPECT_NEAR(hits[0].at - pressed, 0.5 + kFrame, 2 * kFrame);
    EXPECT_EQ(engine.Find("Fireball")->GetComponent<BulletStatusC>()->playerAttack, 30);
    Run(0.25);
    EXPECT_FLOAT_EQ(Status().mana, mana) << "nothing spent until 0.3 s after the projectile";
    EXPECT_TRUE(Trigger().isCasting);
    // Together with the 0.25 s before, this is 23 frames or 0.36 s after the projectile, just past
    // the 0.3 s at which the mana is taken and the cast ends.
    Run(0.1);
    EXPECT_FLOAT_EQ(Status().mana, 0.5f);
    EXPECT_FALSE(Trigger().isCasting);
  }
}

TEST_F(AttackTriggerTest, ASilencedCreatureCannotCastButStillFights) {
  Status().silence = true;
  engine.input().SetButton("Fire2", true);
  Run(kFrame, "Fireball");
  engine.input().SetButton("Fire2", false);
  // A cast would show its Fireball about 0.5 s after the press, so one second is long enough to
  // prove that none comes.
  Run(1, "Fireball");
  EXPECT_TRUE(hits.empty());
  EXPECT_FLOAT_EQ(Status().mana, 100);
  Key("t", true);
  Run(0.2);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(AttackTriggerTest, ARefusedSkillLeavesNoExtraHitForTheNextCombo) {
  Status().mana = 5;
  engine.input().SetButton("Fire2", true);
  Run(kFrame);
  engine.input().SetButton("Fire2", false);
  Run(0.5);
  // A count left behind by the refused skill would be added to the next press and give a second
  // hit.
  EXPECT_EQ(Trigger().conCombo, 0);
  Key("t", true);
  Run(kFrame);
  Key("t", false);
  Run(1);
  EXPECT_EQ(hits.size(), 1u) << "one press, one hit";
}

TEST_F(AttackTriggerTest, KeyAStartsBothCombosOncePerPress) {
  Key("a", true);
  // Holding T repeats the attack, but A must count once until it is released.
  Run(10 * kFrame);
  Key("a", false);
  Run(1.5);
  EXPECT_EQ(hits.size(), 2u) << "one hit from each combo, however long A is held";
}

TEST_F(AttackTriggerTest, AKnockBackPushesTheCreatureAndBlocksItsAttacks) {
  const st::Vec3 before = Object("Clips").transform().position();
  EXPECT_TRUE(Object("Clips").SendMessage("Flinch", st::Vec3{1, 0, 0}, true));
  EXPECT_TRUE(Trigger().flinch);
  EXPECT_TRUE(Object("Clips").GetComponent<st::Animation>()->IsPlaying("creature_hurt"));
  // T goes down while the creature is still being pushed and stays down, so the same press shows
  // both the block and the attack that follows it.
  Key("t", true);
  Run(0.2);
  EXPECT_FALSE(Trigger().flinch);
  EXPECT_NEAR(Object("Clips").transform().position().x - before.x, 1.2, 0.1);
  EXPECT_TRUE(hits.empty()) << "no attack during the knock-back";
  Run(0.2);
  EXPECT_EQ(hits.size(), 1u) << "the held key attacks once it is over";
}

TEST_F(AttackTriggerTest, AFrozenCreatureReadsNoControlAndIsNotPushed) {
  // This is the status's own `freeze`, not the controller's field of the same name, which set-up
  // has cleared.
  Status().freeze = true;
  const st::Vec3 before = Object("Clips").transform().position();
  Trigger().Flinch({1, 0, 0});
  Key("t", true);
  Run(0.5);
  EXPECT_TRUE(hits.empty());
  EXPECT_NEAR(Object("Clips").transform().position().x, before.x, 1e-3);
}

TEST_F(AttackTriggerTest, ThePowerAttackSlowsTimeShowsItsCameraAndFellsTheNextEnemy) {
  // The reference turns false once its object is gone, which is how the death is checked at the
  // end.
  const st::Ref<st::SceneObject> dummy = &Object("Dummy");
  EXPECT_TRUE(Object("Clips").SendMessage("Attack", {}, true));
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.4f);
  EXPECT_TRUE(StatusC::Power);
  EXPECT_TRUE(Object("PowerCam").activeSelf());
  EXPECT_EQ(st::Camera::Shown(engine), Object("PowerCam").GetComponent<st::Camera>());
  // Turned toward the enemy it found, on the level.
  const st::Vec3 forward = Object("Clips").transform().forward();
  EXPECT_NEAR(forward.y, 0, 1e-4);
  // The Dummy stands 3 to the side and 6 ahead, so x / z should be 0.5. This has to be checked
  // before the Dummy is moved below.
  EXPECT_NEAR(forward.x / forward.z, 3.0 / 6.0, 0.05);

  // The slam lands on the dummy, moved into its way: one hit fells it whatever its health.
  const double start = Now();
  Object("Dummy").transform().SetPosition(Trigger().attackPoint->position() - st::Vec3{0, 1, 0});
  while (engine.timeScale() != 1 && Now() - start < 3) engine.Frame(kFrame);
  // At scale 0.4 a frame adds only 0.00625 s of game time, so 1.5 s takes 240 frames; the
  // tolerance is two such frames.
  EXPECT_NEAR(Now() - start, 1.5, 2 * kFrame * 0.4) << "1.5 s of game time";
  EXPECT_GT(engine.time().unscaledTime, 3.7) << "3.75 s of real time";
  EXPECT_FALSE(dummy) << "the enemy died of one hit and is gone";
  EXPECT_FALSE(StatusC::Power) << "any death ends power mode";
  EXPECT_FALSE(Object("PowerCam").activeSelf());
  EXPECT_TRUE(Object("Main Camera").activeSelf());
}

TEST_F(AttackTriggerTest, ThePowerAttackWaitsWhileTheGameIsPausedAndGoesOnWithoutAnEnemy) {
  engine.SetTimeScale(0);
  Trigger().Attack();
  EXPECT_EQ(engine.timeScale(), 0) << "the pause holds";
  EXPECT_FALSE(StatusC::Power);
  // Needed before Play, whose Run waits for game time to pass and would not return while the game
  // is paused.
  engine.SetTimeScale(1);

  // Params has found no enemy: the attack goes the way it faces.
  Play("Params");
  const st::Vec3 facing = Object("Params").transform().forward();
  Trigger("Params").attackCombo = Trigger("Params").attackCombo1;
  Trigger("Params").Attack();
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.4f);
  EXPECT_NEAR(st::Dot(Object("Params").transform().forward(), facing), 1, 1e-5);
  // Covers the 1.5 s power attack and half a second more, in which no second hit may come.
  Run(2, "Swipe", "Params");
  EXPECT_EQ(hits.size(), 1u);
  for (const std::string& line : engine.log().lines()) ADD_FAILURE() << line;
}

TEST_F(AttackTriggerTest, PressingPTwiceComesBackToNormalAim) {
  ARPGcameraC& camera = *Object("Main Camera").GetComponent<ARPGcameraC>();
  Key("p", true);
  Run(kFrame);
  Key("p", false);
  // A frame with the key up, so that the next Key call counts as a new press.
  Run(kFrame);
  EXPECT_EQ(Trigger().aimingType, AttackTriggerC::AimType::Raycast);
  EXPECT_FLOAT_EQ(camera.targetHeight, 1.2f);
  EXPECT_TRUE(camera.lockOn);
  Key("p", true);
  Run(kFrame);
  Key("p", false);
  Run(kFrame);
  EXPECT_EQ(Trigger().aimingType, AttackTriggerC::AimType::Normal);
  EXPECT_FLOAT_EQ(camera.targetHeight, 1.6f);
  EXPECT_FALSE(camera.lockOn);
  EXPECT_EQ(camera.target.get(), &Object("Clips").transform());
}

TEST_F(AttackTriggerTest, InRaycastAimTheAttackPointLooksAtWhatLiesUnderTheScreenCentre) {
  Trigger().aimingType = AttackTriggerC::AimType::Raycast;
  Run(kFrame);
  // The camera looks over the creature down at the floor; the ray passes through the
  // creature's own body.
  const st::Camera& camera = *Object("Main Camera").GetComponent<st::Camera>();
  const st::Ray ray = camera.ViewportPointToRay({0.5f, 0.5f, 0});
  const st::Vec3 aim = Trigger().attackPoint->forward();
  // The ray must point down: otherwise it would not meet the floor, and the division below could
  // be by zero.
  ASSERT_LT(ray.direction.y, 0);
  // The distance along the ray to the floor at height 0. From a height of 3 with a direction y of
  // -0.5 it is 6.
  const float along = -ray.origin.y / ray.direction.y;
  const st::Vec3 floorPoint = ray.origin + ray.direction * along;
  // Measured from the attack point, not from the camera: the two stand apart, so copying the
  // camera's direction would miss the floor point.
  const st::Vec3 toPoint = st::Normalized(floorPoint - Trigger().attackPoint->position());
  EXPECT_NEAR(st::Dot(aim, toPoint), 1, 1e-3);
}

TEST_F(AttackTriggerTest, ASkillFromTheSecondSlotHealsAndBuffsTheCaster) {
  Status().health = 300;
  Trigger().skillEquip = 1;
  EXPECT_TRUE(Object("Clips").SendMessage("MagicSkill", 1, true));
  Run(1);
  // A heal of at least 85 from 300. The mana check below shows a cost of 10 from the full 100.
  EXPECT_GE(Status().health, 385);
  EXPECT_TRUE(Status().brave);
  EXPECT_EQ(Status().addAtk, 35);
  EXPECT_FLOAT_EQ(Status().mana, 90);
}

}  // namespace
