// The damage carrier and its companions in a small scene: the damage roll, which side hits whom,
// popups and knock-back, piercing, projectiles and walls, ailment and healing riders, child
// volumes and the standing hazard.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/combat/AbnormalStatAttackC.h"
#include "game/combat/BulletShotC.h"
#include "game/combat/BulletStatusC.h"
#include "game/combat/DamagePopupC.h"
#include "game/combat/ShowEnemyHealthC.h"
#include "game/status/StatusC.h"
#include "host/gui/Gui.h"
#include "host/physics/CharacterController.h"
#include "host/reflect/ClassState.h"
#include "host/render/Camera.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using st::coretest::ContentOptions;
using st::coretest::MustLoad;
using st::coretest::SceneFixture;

// Frame counts below rest on this step: Run(25) is half a second, and a projectile covering 20 m
// in a second moves 0.4 m a frame.
constexpr float kFrame = 1.0f / 50;

// Takes the "Flinch" message a carrier sends.
class FlinchProbe : public st::Component {
 public:
  ST_COMPONENT(FlinchProbe)
  static void Describe(st::Fields<FlinchProbe>& f) { f.Operation("Flinch", &FlinchProbe::Flinch); }
  // Counts the calls as well as keeping the latest direction, so a test can tell one flinch from
  // two.
  void Flinch(st::Vec3 dir) {
    ++count;
    last = dir;
  }
  int count = 0;
  st::Vec3 last;
};

// GoogleTest builds a new fixture, and so a new engine, for each test. A test that loops over
// cases calls SetUp again by hand, which reloads the scene into the same engine. References taken
// from the scene belong after that call, because the reload replaces the objects. The usual course
// is Arm, then read totalDamage, then Run, since a hit may destroy the carrier that holds the
// roll.
class CarrierTest : public testing::Test {
 protected:
  void SetUp() override {
    st::ClassStates().ResetAll();
    MustLoad(engine, SceneFixture("combat_carriers.json"));
  }
  void TearDown() override { st::ClassStates().ResetAll(); }

  // The path must exist in the fixture scene, as the result is dereferenced unchecked. Status also
  // needs a StatusC on that object.
  st::SceneObject& Object(const char* path) { return *engine.FindByPath(path); }
  StatusC& Status(const char* path) { return *Object(path).GetComponent<StatusC>(); }

  // Clones an attack template at a place, facing along `forward`, and arms it.
  st::SceneObject& Arm(const char* name, st::Vec3 at, const std::string& side, int str = 20,
                       int mag = 30, st::Vec3 forward = {0, 0, 1}) {
    auto found = engine.FindTemplate(name);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return a reference.
    EXPECT_TRUE(found.ok()) << found.error();
    st::SceneObject& attack = engine.Clone(*found, at, st::Quat::LookRotation(forward));
    // Setting makes the damage roll, so totalDamage is known before the first frame runs. The hero
    // is passed as the shooter whatever the side.
    if (auto* carrier = attack.GetComponent<BulletStatusC>())
      carrier->Setting(str, mag, side, &Object("Hero"));
    return attack;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  // Looks at root objects only and leaves out those already marked for destruction, so a carrier
  // that has just hit no longer counts.
  int Count(const std::string& name) {
    int count = 0;
    engine.ForEachRoot([&](st::SceneObject& root) {
      if (root.name == name && !root.destroyPending()) ++count;
    });
    return count;
  }

  st::Engine engine{ContentOptions()};
};

TEST_F(CarrierTest, TheRollStaysInItsRangeAndUsesTheAttackOfItsKind) {
  struct Case {
    const char* what;
    BulletStatusC::AtkType kind;
    int damage, damageMax, variance;
    int playerAttack, lowest, highest;
  };
  // Armed with str 20 and mag 90.
  const Case cases[] = {
      {"the worked example", BulletStatusC::AtkType::Physic, 10, 20, 15, 20, 25, 44},
      {"magic takes the magic attack", BulletStatusC::AtkType::Magic, 10, 11, 1, 90, 99, 100},
      {"variance 1: a roll of 99 or 100", BulletStatusC::AtkType::Physic, 80, 81, 1, 20, 99, 100},
      {"variance 100: a roll of 0 to 199", BulletStatusC::AtkType::Physic, 80, 81, 100, 20, 0, 199},
      {"variance 0 is held to 1", BulletStatusC::AtkType::Physic, 80, 81, 0, 20, 99, 100},
      {"variance 250 is held to 100", BulletStatusC::AtkType::Physic, 80, 81, 250, 20, 0, 199},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A separate engine for each case keeps the log free of lines from the scene or from earlier
    // cases, which the check for an empty log needs.
    st::Engine bare;
    auto& carrier = bare.CreateObject("Carrier").AddComponent<BulletStatusC>();
    // Arming a carrier that has no Popup writes a log line, so one is supplied.
    carrier.Popup = st::Template("Number", std::make_shared<st::SceneObject>(bare, "Number"));
    std::set<int> seen;
    // The test demands that both exact bounds turn up. With even draws the rarest comes about once
    // in 200, so 4000 draws should give it some 20 times.
    for (int draw = 0; draw < 4000; ++draw) {
      // The inputs are written again before each Setting, so a draw starts from the case's own
      // values whatever the last call left in the fields.
      carrier.AttackType = c.kind;
      carrier.damage = c.damage;
      carrier.damageMax = c.damageMax;
      carrier.variance = c.variance;
      // Strength 20 and magic 90 differ, so playerAttack shows which of the two was used.
      carrier.Setting(20, 90, "Player", nullptr);
      seen.insert(carrier.totalDamage);
    }
    EXPECT_EQ(carrier.playerAttack, c.playerAttack);
    // A std::set is sorted, so its first and last elements are the lowest and highest totals seen.
    EXPECT_EQ(*seen.begin(), c.lowest);
    EXPECT_EQ(*seen.rbegin(), c.highest);
    // The streamed front() is evaluated only when the check fails, that is when the log has a line
    // to show.
    EXPECT_TRUE(bare.log().lines().empty()) << bare.log().lines().front();
  }
}

TEST_F(CarrierTest, AnEmptyBaseRangeYieldsItsLowerBoundWithALogLine) {
  st::Engine bare;
  auto& carrier = bare.CreateObject("Carrier").AddComponent<BulletStatusC>();
  carrier.Popup = st::Template("Number", std::make_shared<st::SceneObject>(bare, "Number"));
  carrier.damage = 30;
  carrier.damageMax = 30;
  carrier.variance = 1;
  std::set<int> seen;
  for (int draw = 0; draw < 200; ++draw) {
    // Base 30 plus attack 70 makes 100, and variance 1 then leaves only 99 or 100. A base other
    // than 30 would put other totals in the set.
    carrier.Setting(70, 0, "Player", nullptr);
    seen.insert(carrier.totalDamage);
  }
  EXPECT_EQ(seen, (std::set<int>{99, 100}));
  ASSERT_FALSE(bare.log().lines().empty());
  EXPECT_EQ(bare.log().lines().front(),
            "BulletStatusC on Carrier: damageMax 30 is not above damage 30; the base damage is 30");
}

// The sides are not mirror images: "Player" hits both the monster and the villager, while "Ally"
// hits the villager but not the monster.
TEST_F(CarrierTest, EachSideHitsOnlyTheTagsAcrossFromIt) {
  const struct {
    const char* side;
    const char* target;
    bool hits;
  } cases[] = {
      {"Player", "Monster", true},  {"Player", "Villager", true}, {"Player", "Buddy", false},
      {"Player", "Hero", false},    {"Ally", "Villager", true},   {"Ally", "Monster", false},
      {"Ally", "Hero", false},      {"Enemy", "Hero", true},      {"Enemy", "Buddy", true},
      {"Enemy", "Villager", false}, {"Enemy", "Monster", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " on " + c.target);
    SetUp();
    StatusC& target = Status(c.target);
    // The carrier starts on top of its target, so a miss is due to the tags and not to distance.
    st::SceneObject& hit = Arm("Hit", Object(c.target).transform().position(), c.side);
    // Read before running, since a hit destroys the carrier.
    const int damage = hit.GetComponent<BulletStatusC>()->totalDamage;
    Run(3);
    EXPECT_EQ(target.health, c.hits ? 1000 - damage : 1000);
    EXPECT_EQ(Count("Hit"), c.hits ? 0 : 1) << "a hit ends the carrier; a miss flies on";
    EXPECT_EQ(Count("Number"), c.hits ? 1 : 0);
    EXPECT_EQ(Count("Spark"), c.hits ? 1 : 0);
  }
}

TEST_F(CarrierTest, AnOutgoingHitShowsItsNumberTellsTheShooterAndKnocksBack) {
  auto& probe = Object("Monster").AddComponent<FlinchProbe>();
  st::SceneObject& hit = Arm("Hit", {10, 0, -1}, "Player");  // a metre short of the monster
  const int damage = hit.GetComponent<BulletStatusC>()->totalDamage;
  Run(2);
  EXPECT_EQ(Status("Monster").health, 1000 - damage);
  EXPECT_EQ(probe.count, 1);
  // The carrier stands at z -1 and the monster at z 0, so the push points along +z.
  EXPECT_NEAR(probe.last.z, 1, 1e-5) << "from the hit box to the monster";

  const ShowEnemyHealthC& display = *Object("Hero").GetComponent<ShowEnemyHealthC>();
  EXPECT_TRUE(display.show);
  EXPECT_EQ(display.enemyName, "Monster");
  EXPECT_EQ(display.maxHp, 1000);

  // The number is drawn over the monster, 6 pixels left of it, rising from 52 pixels above.
  const st::SceneObject* popup = engine.Find("Number");
  // The popup is dereferenced next, so the test must stop here when there is none.
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetComponent<DamagePopupC>()->damage, std::to_string(damage));
  bool drawn = false;
  for (const st::GuiDrawCommand& command : engine.gui().lastDrawList().commands)
    if (command.text == std::to_string(damage)) {
      drawn = true;
      EXPECT_EQ(command.kind, st::GuiDrawCommand::Kind::Label);
      EXPECT_EQ(command.rect.width, 200);
    }
  EXPECT_TRUE(drawn);
  // While a close-up fills the screen the number is drawn where that camera sees its target.
  Object("CloseUp").SetActive(true);
  // The draw list holds the last frame's commands, so one more frame is needed to draw with the
  // close-up active.
  Run(1);
  const st::Vec3 seen = Object("CloseUp").GetComponent<st::Camera>()->WorldToScreenPoint(
      popup->transform().position());
  int closeUpLabels = 0;
  for (const st::GuiDrawCommand& command : engine.gui().lastDrawList().commands)
    if (command.text == std::to_string(damage)) {
      ++closeUpLabels;
      // Only x is compared, because the number rises and its y changes with time.
      EXPECT_FLOAT_EQ(command.rect.x, seen.x - 6);
    }
  // Exactly one label: the number must not be drawn for the ordinary camera as well.
  EXPECT_EQ(closeUpLabels, 1);
  Run(25);  // half a second
  EXPECT_EQ(engine.Find("Number"), nullptr) << "the popup has gone";
}

// A dodge takes away the damage but not the rest of the hit: the popup appears with a word in
// place of a number, and the flinch message is still sent.
TEST_F(CarrierTest, ADodgingTargetShowsEvadedAndStillFlinches) {
  auto& probe = Object("Monster").AddComponent<FlinchProbe>();
  Status("Monster").dodge = true;
  Arm("Hit", {10, 0, 0}, "Player");
  Run(2);
  EXPECT_EQ(Status("Monster").health, 1000);
  EXPECT_EQ(engine.Find("Number")->GetComponent<DamagePopupC>()->damage, "Evaded");
  EXPECT_EQ(probe.count, 1);
}

TEST_F(CarrierTest, MagicHitsGoThroughMagicDefenceAndTheElementTable) {
  StatusC& monster = Status("Monster");
  monster.mdef = 5;
  monster.def = 500;  // physical defence plays no part
  // Effectiveness is a percentage, so 200 doubles what is left after defence. A total of 45 would
  // take (45 - 5) * 2 = 80.
  monster.elementEffective[1].effective = 200;
  st::SceneObject& spell = Arm("Spell", {10, 0, 0}, "Player");
  const int total = spell.GetComponent<BulletStatusC>()->totalDamage;
  Run(2);
  EXPECT_EQ(monster.health, 1000 - (total - 5) * 2);
}

// The bolt flies along +z and meets RowA before RowB. RowA losing exactly one roll shows that a
// piercing bolt does not hit it again while passing through.
TEST_F(CarrierTest, APiercingProjectileHitsEveryTargetInItsWayOnceWithTheSameDamage) {
  for (bool pierce : {true, false}) {
    SCOPED_TRACE(pierce ? "piercing" : "not piercing");
    SetUp();
    st::SceneObject& bolt = Arm("Bolt", {0, 0, 46}, "Player");
    auto& carrier = *bolt.GetComponent<BulletStatusC>();
    // Set after arming but before the first frame, so it is in place when the bolt meets RowA.
    carrier.penetrate = pierce;
    const int damage = carrier.totalDamage;
    Run(50);
    EXPECT_EQ(Status("RowA").health, 1000 - damage);
    EXPECT_EQ(Status("RowB").health, pierce ? 1000 - damage : 1000);
  }
}

TEST_F(CarrierTest, ANonPiercingCarrierOverTwoTargetsAtOnceHitsOnlyOne) {
  for (bool pierce : {true, false}) {
    SCOPED_TRACE(pierce ? "piercing" : "not piercing");
    SetUp();
    st::SceneObject& wide = Arm("Hit", {0, 0, 52}, "Player");
    wide.transform().localScale = {1, 1, 8};  // over both of the row at once
    wide.GetComponent<BulletStatusC>()->penetrate = pierce;
    Run(2);
    // Each comparison counts as 0 or 1. Which of the two is hit without piercing is left open, as
    // the order of contacts is not part of the rule.
    const int hurt = (Status("RowA").health < 1000) + (Status("RowB").health < 1000);
    EXPECT_EQ(hurt, pierce ? 2 : 1);
    EXPECT_EQ(Count("Number"), hurt);
  }
}

TEST_F(CarrierTest, AProjectileFliesItsSpeedTimesItsLifetimeThenVanishes) {
  st::SceneObject& bolt = Arm("Bolt", {60, 0, 0}, "Player", 20, 30, {1, 0, 0});
  // The Ref turns false once the bolt is destroyed, so it can be tested after a frame where a
  // plain reference would dangle.
  st::Ref<st::SceneObject> alive = &bolt;
  st::Vec3 last = bolt.transform().position();
  int frames = 0;
  // The limit of 200 frames ends the loop if the bolt never vanishes.
  while (alive && frames < 200) {
    // Taken before each frame, so it ends as the place one step short of the end. That is why the
    // check below allows one frame of travel, 20 / 50 = 0.4 m.
    last = alive->transform().position();
    engine.Frame(kFrame);
    ++frames;
  }
  EXPECT_NEAR(last.x - 60, 20, 20 * kFrame + 1e-3);
  EXPECT_LT(frames, 60);
  EXPECT_EQ(Count("Spark"), 0) << "it met nothing";
}

TEST_F(CarrierTest, AProjectileEndsAtAWallWithItsHitEffect) {
  st::SceneObject& bolt = Arm("Bolt", {0, 0, -44}, "Player", 20, 30, {0, 0, -1});
  st::Ref<st::SceneObject> alive = &bolt;
  // The wall's face is 5.5 m away, about 14 frames at 0.4 m each, so 20 frames are enough and the
  // bolt's lifetime is not yet over.
  Run(20);
  EXPECT_FALSE(alive);
  ASSERT_EQ(Count("Spark"), 1);
  EXPECT_NEAR(engine.Find("Spark")->transform().position().z, -49.5f, 0.05f) << "at the wall's face";
}

TEST_F(CarrierTest, BrokenDataIsLoggedAndTheRestOfTheHitGoesOn) {
  // A target tagged "Enemy" without a StatusC is not hit; the carrier flies on.
  Arm("Hit", {40, 0, 0}, "Player");
  Run(2);
  EXPECT_EQ(Count("Hit"), 1);
  ASSERT_FALSE(engine.log().lines().empty());
  EXPECT_EQ(engine.log().lines().back(),
            "BulletStatusC on Hit: Statue is tagged \"Enemy\" but has no StatusC; the hit is skipped");

  // A carrier without a Popup still deals its damage.
  st::SceneObject& bare = Arm("Unmarked", {10, 0, 0}, "Player");
  // Checked before any frame runs: the line is written on arming, not on the hit.
  EXPECT_EQ(engine.log().lines().back(), "BulletStatusC on Unmarked has no Popup; its hits show no damage number");
  const int damage = bare.GetComponent<BulletStatusC>()->totalDamage;
  Run(2);
  EXPECT_EQ(Status("Monster").health, 1000 - damage);
  EXPECT_EQ(Count("Number"), 0);
}

// The rider is narrower than the damage: a "Player" carrier can hurt the villager and an "Enemy"
// one the buddy, yet neither is poisoned.
TEST_F(CarrierTest, AnAilmentRiderPoisonsOnlyTheOtherSidesFighters) {
  const struct {
    const char* side;
    const char* target;
    int chance;
    bool poisoned;
  } cases[] = {{"Player", "Monster", 100, true}, {"Player", "Villager", 100, false},
               {"Enemy", "Hero", 100, true},     {"Enemy", "Buddy", 100, false},
               {"Player", "Monster", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " on " + c.target + " at chance " + std::to_string(c.chance));
    SetUp();
    st::SceneObject& venom = Arm("Venom", Object(c.target).transform().position(), c.side);
    venom.GetComponent<AbnormalStatAttackC>()->chance = c.chance;
    Run(2);
    EXPECT_EQ(Status(c.target).poison, c.poisoned);
  }
}

TEST_F(CarrierTest, AHealingCastHealsAndBuffsItsCasterAndShowsTheAmount) {
  std::set<int> restored;
  for (int cast = 0; cast < 300; ++cast) {
    StatusC& hero = Status("Hero");
    // Reset for each cast, so the gain is measured from 500 with room for the largest heal.
    hero.health = 500;
    Arm("Mend", {5, 0, 5}, "Player");
    Run(2);
    const int gained = hero.health - 500;
    restored.insert(gained);
    const st::SceneObject* popup = engine.Find("Number");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<DamagePopupC>()->damage, std::to_string(gained));
    EXPECT_EQ(Count("Mend"), 0) << "the cast goes at once";
    EXPECT_TRUE(hero.brave);
    EXPECT_EQ(hero.buffAtk, 15);
    // Lets the popup expire before the next cast; otherwise Find could return the old number.
    Run(30);
  }
  // 85 and 114 fit 100 scaled by the same 85 to 114 percent as a variance of 15. Each bound is one
  // of 30 outcomes, so 300 casts should meet it about ten times.
  EXPECT_EQ(*restored.begin(), 85);
  EXPECT_EQ(*restored.rbegin(), 114);
}

TEST_F(CarrierTest, AChildVolumeDealsItsParentsRolledDamage) {
  // With both attacks at 0, the roll comes from the template's own damage.
  st::SceneObject& burst = Arm("Burst", {10, 0, 0}, "Player", 0, 0);
  const int damage = burst.GetComponent<BulletStatusC>()->totalDamage;
  Run(2);
  EXPECT_EQ(Status("Monster").health, 1000 - damage);
  EXPECT_EQ(Status("Villager").health, 1000 - damage) << "the child at 10 m to the side";
}

TEST_F(CarrierTest, AHazardHurtsThePlayerOnceForEachStepIn) {
  StatusC& hero = Status("Hero");
  hero.def = 10;
  auto& controller = *Object("Hero").GetComponent<st::CharacterController>();
  // Carries the hero into the hazard. The later moves of 10 m out and back make a second entry,
  // costing another 50 - 10 = 40.
  controller.Move({-20, 0, 0});
  Run(2);
  EXPECT_EQ(hero.health, 960) << "50 against a defence of 10, once for both colliders";
  Run(10);
  EXPECT_EQ(hero.health, 960) << "standing in it does not hurt again";
  controller.Move({10, 0, 0});
  // These frames let the hazard notice that the hero has left, without which the return would not
  // count as a new step in.
  Run(2);
  controller.Move({-10, 0, 0});
  Run(2);
  EXPECT_EQ(hero.health, 920);
}

}  // namespace
