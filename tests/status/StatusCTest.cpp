// StatusC: hits, healing, experience and the deaths that reach the mission controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/missions/gameplay.h"
#include "game/status/HealthBarC.h"
#include "game/status/StatusC.h"
#include "host/reflect/ClassState.h"
#include "tests/VecMatchers.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using st::coretest::MustLoad;
using st::coretest::SceneFixture;

// A character with a health bar of its own, outside any scene file.
struct Bare {
  // The order of these members matters: the engine must exist before it can create the object, and
  // the object before it can take the component. Both references point at things the engine made,
  // so they must not be used once the Bare is gone.
  st::Engine engine;
  st::SceneObject& object = engine.CreateObject("Fighter");
  StatusC& status = object.AddComponent<StatusC>();

  // Wires the bar by hand so that a hit has something to shrink. Without a bar a hit logs a
  // complaint, as the Ghost case further down shows, and the empty-log check in the damage test
  // would fail.
  Bare() {
    auto& image = object.AddComponent<st::Image>();
    auto& bar = object.AddComponent<HealthBarC>();
    bar.player = &object;
    bar.img = &image;
  }
};

// Power, enemyCount and LevelFailedTrigger are class-wide and outlive any one engine, so the class
// states are reset on both sides of a test: before, to start from known values, and after, to
// leave nothing behind for the next suite.
class StatusCTest : public testing::Test {
 protected:
  void SetUp() override { st::ClassStates().ResetAll(); }
  void TearDown() override { st::ClassStates().ResetAll(); }
};

TEST_F(StatusCTest, HitsPierceDefenceThroughTheElementTable) {
  // The expected damage is the hit less all three defence parts, times the element's factor,
  // divided by 100 with the fraction dropped, and at least 1. A dodged hit, or one on a dead
  // character, leaves health as it was.
  struct Case {
    const char* what;
    bool magic;
    int amount, element, defence, equipped, buff, factor;
    bool dodge, dead;
    std::string text;
    int health;
  };
  // Fire weakness: 40 - (10 + 5) = 25, times 150 is 3750, over 100 gives 37, so health falls from
  // 100 to 63. At factor 50 the same 25 gives 1250 and so 12. A defence of 30 against a hit of 10
  // goes negative and is lifted to 1, as is the immune element's product of 0.
  const Case cases[] = {
      {"fire weakness", false, 40, 1, 10, 5, 0, 150, false, false, "37", 63},
      {"fire resistance", false, 40, 1, 10, 5, 0, 50, false, false, "12", 88},
      {"defence above the hit", false, 10, 0, 30, 0, 0, 100, false, false, "1", 99},
      {"hit equal to defence", false, 30, 0, 20, 5, 5, 100, false, false, "1", 99},
      {"product of exactly 100", false, 1, 0, 0, 0, 0, 100, false, false, "1", 99},
      {"product of 199", false, 199, 2, 0, 0, 0, 1, false, false, "1", 99},
      {"product of 200", false, 2, 3, 0, 0, 0, 100, false, false, "2", 98},
      {"immune element", false, 500, 4, 0, 0, 0, 0, false, false, "1", 99},
      {"magic uses magic defence", true, 40, 1, 10, 5, 0, 150, false, false, "37", 63},
      {"dodging", false, 40, 0, 0, 0, 0, 100, true, false, "Evaded", 100},
      {"already dead", false, 57, 0, 0, 0, 0, 100, false, true, "57", 100},
      {"dead magic", true, 57, 0, 0, 0, 0, 100, false, true, "57", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bare fighter;
    StatusC& s = fighter.status;
    // Defence of the other kind must not count.
    (c.magic ? s.mdef : s.def) = c.defence;
    (c.magic ? s.addMdef : s.addDef) = c.equipped;
    (c.magic ? s.buffMdef : s.buffDef) = c.buff;
    (c.magic ? s.def : s.mdef) = 1000;
    // Only the row the hit will look up is changed, so a factor read from another row would show
    // up as a wrong result.
    s.elementEffective[static_cast<size_t>(c.element)].effective = c.factor;
    s.dodge = c.dodge;
    s.dead = c.dead;
    EXPECT_EQ(c.magic ? s.OnMagicDamage(c.amount, c.element) : s.OnDamage(c.amount, c.element),
              c.text);
    EXPECT_EQ(s.health, c.health);
    // The streamed message is evaluated only when the check fails, which means the log has a line;
    // front() is therefore not called on an empty log.
    EXPECT_TRUE(fighter.engine.log().lines().empty()) << fighter.engine.log().lines().front();
  }
}

// Each threshold is worked out from the previous truncated one, not from an exact running product:
// 195 * 1.25 = 243.75 becomes 243, and 243 * 1.25 = 303.75 becomes 303. Rounding up, or keeping
// the fractions, would part from this list at the fifth entry.
TEST_F(StatusCTest, ThresholdsGrowByAQuarterEachLevel) {
  Bare fighter;
  std::vector<int> thresholds;
  for (int i = 0; i < 10; ++i) {
    thresholds.push_back(fighter.status.maxExp);
    fighter.status.LevelUp(0);
  }
  EXPECT_EQ(thresholds, (std::vector<int>{100, 125, 156, 195, 243, 303, 378, 472, 590, 737}));
}

TEST_F(StatusCTest, ExperienceCarriesOverIntoFurtherLevels) {
  // A level costs the current threshold and what is left counts towards the next one. Each level
  // gained adds 5 status points, 20 maximum health and 10 maximum mana, which is how the wanted
  // columns follow from the level.
  struct Case {
    const char* what;
    int maxExp, gain;
    int level, exp, wantMaxExp, statusPoint, maxHealth, maxMana;
    const char* log;
  };
  // 300 at level 1: 300 - 100 leaves 200 with the threshold at 125, 200 - 125 leaves 75 with it at
  // 156, and 75 is too little, so level 3. With threshold 1, a gain of 10 pays 1 + 2 + 3 + 4 and
  // ends at level 5 with nothing over.
  const Case cases[] = {
      {"below the threshold", 100, 99, 1, 99, 100, 0, 100, 100, nullptr},
      {"exactly the threshold", 100, 100, 2, 0, 125, 5, 120, 110, nullptr},
      {"300 at level 1", 100, 300, 3, 75, 156, 10, 140, 120, nullptr},
      {"a threshold past the 32-bit range saturates", 2000000000, 2000000000, 2, 0, 2147483647,
       5, 120, 110, nullptr},
      {"a zero threshold never levels", 0, 10, 1, 10, 0, 0, 100, 100, "needs a maxExp above 0"},
      // A quarter of a small threshold rounds to nothing; each level still needs one more.
      {"threshold 1", 1, 10, 5, 0, 5, 20, 180, 140, nullptr},
      {"threshold 2", 2, 10, 4, 1, 5, 15, 160, 130, nullptr},
      {"threshold 3 with a million", 3, 1000000, 53, 58522, 235352, 260, 1140, 620, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bare fighter;
    StatusC& s = fighter.status;
    s.maxExp = c.maxExp;
    // Health and mana start almost empty so that the refill on levelling up can be told apart from
    // values that were full all along.
    s.health = 1;
    s.mana = 1;
    s.gainEXP(c.gain);
    EXPECT_EQ(s.level, c.level);
    EXPECT_EQ(s.exp, c.exp);
    EXPECT_EQ(s.maxExp, c.wantMaxExp);
    EXPECT_EQ(s.statusPoint, c.statusPoint);
    EXPECT_EQ(s.maxHealth, c.maxHealth);
    EXPECT_EQ(s.maxMana, c.maxMana);
    if (c.level > 1) {
      EXPECT_EQ(s.health, s.maxHealth);
      EXPECT_EQ(s.mana, static_cast<float>(s.maxMana));
    }
    // Works both ways: a row with a message needs that message in the log, and a row without one
    // needs the log to be free of any line mentioning "StatusC".
    EXPECT_EQ(fighter.engine.log().Contains(c.log ? c.log : "StatusC"), c.log != nullptr);
  }
}

TEST_F(StatusCTest, HealingStopsAtTheMaximaAndNeverRevives) {
  struct Case {
    const char* what;
    int health;
    float mana;
    bool dead;
    int hp, mp;
    int wantHealth;
    float wantMana;
  };
  // Heal caps at the maxima but has no lower bound and leaves the dead flag alone: 10 - 20 gives
  // -10 on a character that still counts as alive, and a dead one can hold 30 health.
  const Case cases[] = {
      {"far past both maxima", 50, 20, false, 1000, 1000, 100, 100},
      {"below both maxima", 40, 30, false, 10, 5, 50, 35},
      {"a dead character", 0, 0, true, 30, 0, 30, 0},
      {"a negative heal does not kill", 10, 30, false, -20, 0, -10, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bare fighter;
    StatusC& s = fighter.status;
    s.health = c.health;
    s.mana = c.mana;
    s.dead = c.dead;
    s.Heal(c.hp, c.mp);
    EXPECT_EQ(s.health, c.wantHealth);
    EXPECT_EQ(s.mana, c.wantMana);
    EXPECT_EQ(s.dead, c.dead);
  }
}

TEST_F(StatusCTest, TotalsApplyThePercentageToTheCurrentMaximum) {
  Bare fighter;
  StatusC& s = fighter.status;
  s.atk = 3, s.buffAtk = 4, s.weaponAtk = 5;
  s.maxHealth = 200;
  s.health = 200;
  s.addHPpercent = 10;
  // The percentage is added to maxHealth itself, so calling this again compounds: 200 becomes 220,
  // then 242. The attack total is a plain sum, 3 + 4 + 5 = 12, and current health does not follow
  // the raised maximum.
  s.CalculateStatus();
  EXPECT_EQ(s.addAtk, 12);
  EXPECT_EQ(s.maxHealth, 220);
  s.CalculateStatus();
  EXPECT_EQ(s.maxHealth, 242);
  EXPECT_EQ(s.health, 200);
}

class StatusSceneTest : public StatusCTest {
 protected:
  void SetUp() override {
    // The base reset runs first, so the scene loads onto fresh class-wide state.
    StatusCTest::SetUp();
    MustLoad(engine, SceneFixture("status_death.json"));
  }
  // Dereferences both lookups unchecked, so the name must be that of an object in the loaded scene
  // that carries a StatusC.
  StatusC& Status(const char* name) { return *engine.Find(name)->GetComponent<StatusC>(); }
  std::vector<st::SceneObject*> Corpses() { return engine.FindAllWithTag("temp"); }

  st::Engine engine;
};

TEST_F(StatusSceneTest, DeathsReachTheMissionThroughItsFlags) {
  struct Case {
    const char* who;
    bool power;
    int hit, count;
    bool dies;
    int wantCount;
    bool failed;
  };
  // The monster has 50 health, so 20 leaves it standing and 100 fells it. The villager row starts
  // at 0 to show that the count does not drop below zero; the creature's death leaves the count
  // alone and raises the failure flag instead.
  const Case cases[] = {
      {"Monster", false, 100, 3, true, 2, false},
      {"Monster", false, 20, 3, false, 3, false},
      {"Monster", true, 1, 3, true, 2, false},  // power mode fells at the first hit
      {"Villager", false, 100, 0, true, 0, false},
      {"Creature", false, 500, 3, true, 3, true},
      {"Creature", true, 500, 3, false, 3, false},  // power mode spares the player
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.who) + (c.power ? " in power mode" : ""));
    st::ClassStates().ResetAll();
    MustLoad(engine, SceneFixture("status_death.json"));
    // Set after ResetAll, which would otherwise wipe these values.
    StatusC::Power = c.power;
    gameplay::enemyCount = c.count;
    st::SceneObject* victim = engine.Find(c.who);
    // Taken before the hit, since the body must appear where the victim stood and the victim may
    // be gone later.
    const st::Vec3 at = victim->transform().position();
    const st::Quat facing = victim->transform().rotation();
    // The Ref turns false once its object is destroyed, which a plain pointer cannot tell. After
    // the Frame below, victim is used only for the player, whose object is switched off rather
    // than removed.
    st::Ref<st::SceneObject> ref = victim;
    StatusC& status = Status(c.who);

    status.OnDamage(c.hit, 0);
    EXPECT_EQ(status.dead, c.dies);
    EXPECT_EQ(gameplay::enemyCount, c.wantCount);
    EXPECT_EQ(gameplay::LevelFailedTrigger, c.failed);
    // Power mode is used up by the kill it causes, but stays on when it spares the creature.
    EXPECT_EQ(StatusC::Power, c.power && !c.dies);
    ASSERT_EQ(Corpses().size(), c.dies ? 1u : 0u);
    if (c.dies) {
      EXPECT_TRUE(st::VecNear(Corpses()[0]->transform().position(), at));
      EXPECT_TRUE(st::VecNear(Corpses()[0]->transform().rotation() * st::Vec3::Forward(),
                              facing * st::Vec3::Forward()));
    }
    engine.Frame(0.1f);
    const bool player = std::string(c.who) == "Creature";
    EXPECT_EQ(static_cast<bool>(ref), !(c.dies && !player)) << "people and monsters go";
    if (player) {
      EXPECT_EQ(victim->activeSelf(), !c.dies);
    }
  }
}

TEST_F(StatusSceneTest, ACharacterDiesOnce) {
  // A contact takedown (Death called directly) and a fatal hit in the same frame, either first.
  enum Blow { Takedown, FatalHit };
  struct Case {
    const char* who;
    Blow first, second;
    int wantCount;
  };
  const Case cases[] = {
      {"Monster", Takedown, FatalHit, 2}, {"Monster", FatalHit, Takedown, 2},
      {"Monster", Takedown, Takedown, 2}, {"Villager", FatalHit, Takedown, 2},
      {"Creature", FatalHit, Takedown, 3}, {"Creature", Takedown, Takedown, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.who) + (c.first == Takedown ? " taken down" : " hit") +
                 (c.second == Takedown ? ", then taken down" : ", then hit"));
    st::ClassStates().ResetAll();
    MustLoad(engine, SceneFixture("status_death.json"));
    gameplay::enemyCount = 3;
    StatusC& status = Status(c.who);
    // No Frame runs between the blows, so the character's object is still there to take the second
    // one.
    for (Blow blow : {c.first, c.second}) {
      if (blow == Takedown)
        status.Death();
      else
        status.OnDamage(10000, 0);
    }
    EXPECT_EQ(gameplay::enemyCount, c.wantCount);
    EXPECT_EQ(Corpses().size(), 1u) << "one death body";
    EXPECT_EQ(gameplay::LevelFailedTrigger, std::string(c.who) == "Creature");
    if (std::string(c.who) == "Creature") {
      // The failure flag is raised once: cleared by the mission, a second death would raise it
      // again.
      gameplay::LevelFailedTrigger = false;
      status.Death();
      EXPECT_FALSE(gameplay::LevelFailedTrigger);
    }
  }
}

TEST_F(StatusSceneTest, TheBarShrinksByTheHitsShareOfItsCharactersMaximum) {
  // Bars lose the hit's share of the maximum: 25 of 50 takes half, 25 of 100 a quarter. The last
  // hit of 100 would take 0.75 to -0.25, but the fill ends at 0.
  auto* bar = engine.Find("Canvas/MonsterBar")->GetComponent<st::Image>();
  Status("Monster").OnDamage(25, 0);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);  // scaled by the monster's own 50
  Status("Monster").Heal(25, 0);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f) << "healing does not refill";

  auto* playerBar = engine.Find("Canvas/CreatureBar")->GetComponent<st::Image>();
  Status("Creature").OnDamage(25, 0);
  EXPECT_FLOAT_EQ(playerBar->fillAmount, 0.75f);  // no player set: the one tagged "Player"
  Status("Creature").OnDamage(100, 0);
  EXPECT_FLOAT_EQ(playerBar->fillAmount, 0.0f);
}

TEST_F(StatusSceneTest, BrokenCharactersLogAndCarryOn) {
  struct Case {
    const char* what;
    int hit, element;
    std::string text;
    int health;
    const char* log;
  };
  // Applied one after another to the ghost: no bar, no death body, five element rows.
  const Case cases[] = {
      {"element past the table", 2, 9, "2", 8, "Ghost has no element row 9; the hit counts as normal"},
      {"negative element", 2, -1, "2", 6, "Ghost has no element row -1"},
      {"no health bar", 1, 0, "1", 5, "Ghost has no HealthBarC to show the hit"},
      {"no death body", 50, 0, "50", 0, "Ghost has no deathBody to leave behind"},
  };
  // The rows share one ghost with 10 health, so their order matters: 10 - 2 = 8, then 6, then 5,
  // and the final 50 stops at 0 instead of -45. The log is cleared for each row so that a message
  // belongs to the hit just made.
  gameplay::enemyCount = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.log().Clear();
    EXPECT_EQ(Status("Ghost").OnDamage(c.hit, c.element), c.text);
    EXPECT_EQ(Status("Ghost").health, c.health);
    EXPECT_TRUE(engine.log().Contains(c.log)) << engine.log().lines().front();
  }
  EXPECT_TRUE(Status("Ghost").dead);
  EXPECT_EQ(gameplay::enemyCount, 1) << "the mission still learns of the death";
  EXPECT_TRUE(Corpses().empty());
  engine.Frame(0.1f);
  EXPECT_EQ(engine.Find("Ghost"), nullptr);
}

}  // namespace
