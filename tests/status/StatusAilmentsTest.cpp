// StatusC's timed ailments and buffs: poison ticks, resistance, ailments of a kind that do not
// stack, the freeze that stun and web share, their effects and clips, and the buffs' bonuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/status/StatusC.h"
#include "host/anim/Animation.h"
#include "host/anim/Animator.h"
#include "host/reflect/ClassState.h"
#include "tests/VecMatchers.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using st::coretest::ContentOptions;
using st::coretest::MustLoad;
using st::coretest::SceneFixture;

constexpr float kFrame = 1.0f / 64;  // exact in binary, so game time adds up without rounding

// Scene characters with a StatusC each, run on exact frames. Tests that go through a table call
// SetUp again for each row to get fresh characters; the engine and its clock go on, so times are
// measured from a Now() taken in the row.
class StatusAilmentsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Class state outlives an engine, so it is reset before the scene loads and again at the end,
    // to keep one test from leaking into the next.
    st::ClassStates().ResetAll();
    MustLoad(engine, SceneFixture("status_ailments.json"));
  }
  void TearDown() override { st::ClassStates().ResetAll(); }

  StatusC& Status(const char* name) {
    return *engine.FindByPath(name)->GetComponent<StatusC>();
  }
  double Now() const { return engine.time().time; }
  // Runs frames until `seconds` of game time have passed since the call.
  void Run(double seconds) {
    // The small margin keeps a rounded sum from costing one more frame. Run(1) is 64 frames;
    // Run(0.3) takes 20, the first count that reaches the time.
    const double until = Now() + seconds - 1e-9;
    while (Now() < until) engine.Frame(kFrame);
  }
  // The effect clones under a character, by the template's name.
  int Effects(const char* character, const std::string& effect) {
    // A clone that is being removed can still hang below the character until the frame ends, so
    // those waiting to be destroyed are not counted.
    int count = 0;
    for (const auto& child : engine.FindByPath(character)->children())
      if (child->name == effect && !child->destroyPending()) ++count;
    return count;
  }

  st::Engine engine{ContentOptions()};
};

// A tick takes 2 percent of the maximum, rounded down: 4 of 200, but 0 of 40. The number of ticks
// is the duration rounded down, and they come 0.7 s apart, so a poison of 3 ends after about 2.1 s
// and not after 3.
TEST_F(StatusAilmentsTest, PoisonTicksTwoPercentOfMaxHealthAndNeverKills) {
  struct Case {
    const char* what;
    int maxHealth, health;
    float dur;
    int ticks;
    // The list holds changes only. A health of 3 drops to 1 on the first tick and stays there, so
    // three ticks leave one entry.
    std::vector<int> healthSeen;  // after each tick that changed it
  };
  const Case cases[] = {
      {"three ticks of 4", 200, 200, 3, 3, {196, 192, 188}},
      {"5.5 rounds down to five ticks", 200, 200, 5.5f, 5, {196, 192, 188, 184, 180}},
      {"below 50 health a tick is 0", 40, 40, 2, 2, {}},
      {"it stops at 1", 200, 3, 3, 3, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    StatusC& s = Status("Clips");
    s.maxHealth = c.maxHealth;
    s.health = c.health;
    const double start = Now();
    s.ApplyAbnormalStat(0, c.dur);
    EXPECT_TRUE(s.poison);
    EXPECT_EQ(Effects("Clips", "Cloud"), 1) << "the cloud shows from the start";
    std::vector<int> seen;
    std::vector<double> at;
    double cleared = -1;
    // The ticks need only 0.7 s for each unit of duration, so this window leaves time after the
    // last one to catch a tick too many.
    while (Now() - start < c.dur + 1) {
      const int before = s.health;
      engine.Frame(kFrame);
      if (s.health != before) {
        seen.push_back(s.health);
        at.push_back(Now() - start);
      }
      // Only the first frame without the flag is noted; -1 means that it has not cleared yet. This
      // gives the row with no health changes something to measure as well.
      if (!s.poison && cleared < 0) cleared = Now() - start;
    }
    EXPECT_EQ(seen, c.healthSeen);
    // 0.7 s apart; each wait starts in the frame of the tick before, so a frame may slip in.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.7 * (i + 1), (i + 1) * kFrame);
    EXPECT_NEAR(cleared, 0.7 * c.ticks, c.ticks * kFrame) << "the flag clears with the last tick";
    EXPECT_FALSE(s.dead);
    EXPECT_EQ(Effects("Clips", "Cloud"), 0);
  }
}

TEST_F(StatusAilmentsTest, ATickingPoisonKeepsItsOneCloudUntilItEnds) {
  StatusC& s = Status("Clips");
  s.ApplyAbnormalStat(0, 4);
  // A reference that can tell when its object is gone, so that the first cloud is followed and not
  // just some cloud of the same name.
  const st::Ref<st::SceneObject> cloud = engine.FindByPath("Clips/Cloud");
  ASSERT_TRUE(cloud);
  int ticks = 0;
  while (s.poison) {
    const int before = s.health;
    engine.Frame(kFrame);
    if (s.health != before) ++ticks;
    // The last tick clears the flag and takes the cloud away together, so the checks below hold
    // only while the poison still runs.
    if (!s.poison) break;
    // A cloud cloned anew at each tick restarts its puffs and its turn: it blinks.
    ASSERT_TRUE(cloud && !cloud->destroyPending()) << "the first cloud gone after tick " << ticks;
    ASSERT_EQ(Effects("Clips", "Cloud"), 1) << "after tick " << ticks;
  }
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(Effects("Clips", "Cloud"), 0) << "it goes with the last tick";
}

// A duration of 0.5 rounds down to no ticks. If the flag stayed set with no tick left to clear it,
// every later poison would be ignored as already running.
TEST_F(StatusAilmentsTest, APoisonOfNoTicksEndsAtOnceSoALaterOneTakesHold) {
  StatusC& s = Status("Clips");
  s.ApplyAbnormalStat(0, 0.5f);
  EXPECT_FALSE(s.poison);
  s.ApplyAbnormalStat(0, 1);
  EXPECT_TRUE(s.poison);
  Run(1);
  EXPECT_EQ(s.health, 196);
}

TEST_F(StatusAilmentsTest, ACuredPoisonTicksNoMore) {
  StatusC& s = Status("Clips");
  s.ApplyAbnormalStat(0, 5);
  // One tick falls at 0.7 s; the second would come at 1.4 s, after the cure.
  Run(1);
  EXPECT_EQ(s.health, 196);
  s.CurePoison();
  EXPECT_FALSE(s.poison);
  Run(3);
  EXPECT_EQ(s.health, 196);
  EXPECT_EQ(Effects("Clips", "Cloud"), 0);

  // Poisoned again while the cured one still waits for its tick: only the new one ticks.
  s.ApplyAbnormalStat(0, 5);
  // The cured poison's tick would be due 0.4 s after the new one begins. If it still fired, health
  // would fall below the 188 that the new poison's two ticks, at about 0.7 and 1.4 s, leave.
  Run(0.3);
  s.CurePoison();
  s.ApplyAbnormalStat(0, 2);
  Run(2.2);
  EXPECT_EQ(s.health, 196 - 2 * 4);
  EXPECT_FALSE(s.poison);
  s.CurePoison();  // nothing to cure
  EXPECT_FALSE(s.poison);
}

TEST_F(StatusAilmentsTest, ResistanceOfAHundredOrMoreKeepsEveryAilmentOff) {
  struct Case {
    int statId;
    // Resistances sit in a nested struct, so this pointer is applied to statusResist, while the
    // flag's pointer is applied to the StatusC itself.
    int32_t StatusC::resist::*resistance;
    bool StatusC::*flag;
    const char* effect;
  };
  const Case cases[] = {{0, &StatusC::resist::poisonResist, &StatusC::poison, "Cloud"},
                        {1, &StatusC::resist::silenceResist, &StatusC::silence, "Hush"},
                        {2, &StatusC::resist::stunResist, &StatusC::stun, "Ring"},
                        {3, &StatusC::resist::webResist, &StatusC::web, "Web"}};
  for (const Case& c : cases) {
    for (int resistance : {100, 150, 0, -20}) {
      SCOPED_TRACE(testing::Message() << "ailment " << c.statId << " against " << resistance);
      const bool takes = resistance < 100;
      // Twenty tries: a resistance of 0 or less never fails, 100 or more never holds.
      for (int attempt = 0; attempt < 20; ++attempt) {
        SetUp();
        StatusC& s = Status("Clips");
        s.statusResist.*c.resistance = resistance;
        s.ApplyAbnormalStat(c.statId, 3);
        ASSERT_EQ(s.*c.flag, takes);
        // Stun and web, ids 2 and 3, are the ones that also stop the character from acting.
        ASSERT_EQ(s.freeze, takes && c.statId >= 2);
        ASSERT_EQ(Effects("Clips", c.effect), takes ? 1 : 0);
      }
    }
  }
}

TEST_F(StatusAilmentsTest, ASecondAilmentOfAKindRunningIsIgnored) {
  struct Case {
    int statId;
    bool StatusC::*flag;
  };
  const Case cases[] = {{0, &StatusC::poison}, {1, &StatusC::silence}, {2, &StatusC::stun},
                        {3, &StatusC::web}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statId);
    SetUp();
    StatusC& s = Status("Clips");
    s.ApplyAbnormalStat(c.statId, 2);
    Run(1);
    s.ApplyAbnormalStat(c.statId, 10);  // neither restarted nor extended
    // This ends 2.5 s after the first ailment began, past its 2 s but well before a restarted or
    // extended one would end. For poison, ticks at about 0.7 and 1.4 s leave 192.
    Run(1.5);
    EXPECT_FALSE(s.*c.flag);
    if (c.statId == 0) {
      EXPECT_EQ(s.health, 192) << "two ticks, not ten";
    }
  }
}

// The stun runs from 0 to 2 s and the web from 1 to 6 s. Both set the same flag, and the first to
// end clears it without asking about the other, so the character moves again at 2 s while the web
// still shows.
TEST_F(StatusAilmentsTest, StunAndWebShareOneFreezeThatTheFirstToEndClears) {
  StatusC& s = Status("Clips");
  s.ApplyAbnormalStat(2, 2);
  Run(1);
  s.ApplyAbnormalStat(3, 5);
  EXPECT_TRUE(s.freeze);
  Run(1 + 2 * kFrame);
  EXPECT_FALSE(s.stun);
  EXPECT_FALSE(s.freeze) << "free to act 2 s after the stun began";
  EXPECT_TRUE(s.web);
  // About 5 s have passed since the stun began, one second before the web is due to end.
  Run(3);
  EXPECT_TRUE(s.web);
  Run(1);
  EXPECT_FALSE(s.web);
  EXPECT_FALSE(s.freeze);
}

TEST_F(StatusAilmentsTest, StunAndWebShowTheirEffectsAndClipsInBothAnimationModes) {
  StatusC& clips = Status("Clips");
  clips.ApplyAbnormalStat(2, 1);
  st::Animation& animation = *engine.FindByPath("Clips")->GetComponent<st::Animation>();
  EXPECT_TRUE(animation.IsPlaying("creature_stun"));
  EXPECT_EQ(animation.State("creature_stun")->layer, 25);
  // The ring keeps the template's own rotation; the web takes the character's.
  const st::SceneObject* ring = engine.FindByPath("Clips/Ring");
  ASSERT_NE(ring, nullptr);
  // The template lies turned by 90 degrees about x, and the character faces 90 degrees about y, as
  // the web's check below shows. The two angles tell which rotation a clone took.
  EXPECT_TRUE(st::VecNear(ring->transform().eulerAngles(), {90, 0, 0}, 1e-3f));
  Run(1 + kFrame);
  EXPECT_FALSE(animation.IsPlaying("creature_stun"));
  EXPECT_EQ(Effects("Clips", "Ring"), 0);

  clips.ApplyAbnormalStat(3, 1);
  EXPECT_TRUE(animation.IsPlaying("creature_webbed"));
  const st::SceneObject* web = engine.FindByPath("Clips/Web");
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(st::VecNear(web->transform().eulerAngles(), {0, 90, 0}, 1e-3f));

  // In animator mode the creature's animation component plays the state of the clip's name;
  // a monster without one has it played on its animator.
  for (const char* name : {"Params", "Monster"}) {
    SCOPED_TRACE(name);
    engine.Frame(kFrame);  // the animation component takes its animator when first active
    Status(name).ApplyAbnormalStat(2, 1);
    const st::Animator& animator = *engine.FindByPath(name)->GetComponent<st::Animator>();
    // The clip's name doubles as the state's name in the animator, so both have to be renamed
    // together.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("creature_stun"));
  }
  // Any line in the log fails the test and is shown as the reason, so a missing clip, state or
  // effect that is reported there does not pass unseen.
  for (const std::string& line : engine.log().lines()) ADD_FAILURE() << line;
}

TEST_F(StatusAilmentsTest, SilenceFlagsTheCharacterForItsTime) {
  StatusC& s = Status("Clips");
  s.ApplyAbnormalStat(1, 1.5f);
  EXPECT_TRUE(s.silence);
  // Only stun and web set the shared freeze.
  EXPECT_FALSE(s.freeze) << "a silenced character still moves";
  EXPECT_EQ(Effects("Clips", "Hush"), 1);
  Run(1.5 + kFrame);
  EXPECT_FALSE(s.silence);
  EXPECT_EQ(Effects("Clips", "Hush"), 0);
}

TEST_F(StatusAilmentsTest, BuffsRaiseTheirBonusForTheirTimeWithoutStacking) {
  struct Case {
    int statId;
    bool StatusC::*flag;
    int32_t StatusC::*bonus;
    // Null for the two barriers, where only the bonus itself is checked.
    int32_t StatusC::*total;  // the total that CalculateStatus derives, or none
  };
  const Case cases[] = {{1, &StatusC::barrier, &StatusC::buffDef, nullptr},
                        {2, &StatusC::mbarrier, &StatusC::buffMdef, nullptr},
                        {3, &StatusC::brave, &StatusC::buffAtk, &StatusC::addAtk},
                        {4, &StatusC::faith, &StatusC::buffMatk, &StatusC::addMatk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statId);
    SetUp();
    StatusC& s = Status("Clips");
    s.atk = 20;
    s.matk = 30;
    // The totals are settled from the new base values first, so that the later difference comes
    // from the buff alone.
    s.CalculateStatus();
    const int32_t before = c.total ? s.*c.total : 0;
    s.ApplyBuff(c.statId, 10, 15);
    EXPECT_TRUE(s.*c.flag);
    EXPECT_EQ(s.*c.bonus, 15);
    if (c.total) {
      EXPECT_EQ(s.*c.total, before + 15) << "at once";
    }
    Run(5);
    // Halfway through, a stronger buff of the same kind is refused: the bonus stays 15 and the end
    // stays at 10 s after the first.
    s.ApplyBuff(c.statId, 10, 50);  // neither stacked nor refreshed
    EXPECT_EQ(s.*c.bonus, 15);
    Run(5 + kFrame);
    EXPECT_FALSE(s.*c.flag);
    EXPECT_EQ(s.*c.bonus, 0);
    if (c.total) {
      // The total must be derived again when the buff ends; clearing the bonus alone would leave
      // it 15 too high.
      EXPECT_EQ(s.*c.total, before);
    }
  }
}

// Ailments are numbered 0 to 3 and buffs 1 to 4, so 4 is tried only as an ailment and 0 only as a
// buff.
TEST_F(StatusAilmentsTest, OtherNumbersDoNothingAndTheRoutinesAreCallableByName) {
  StatusC& s = Status("Clips");
  for (int id : {-1, 4, 99}) s.ApplyAbnormalStat(id, 3);
  for (int id : {0, 5, -3}) s.ApplyBuff(id, 3, 10);
  EXPECT_FALSE(s.poison || s.silence || s.stun || s.web || s.barrier || s.mbarrier || s.brave ||
               s.faith);

  st::SceneObject& character = *engine.FindByPath("Clips");
  // The routines are found by a string at run time, so renaming one compiles without complaint and
  // shows up only here.
  EXPECT_TRUE(character.SendMessage("OnStun", 1.5f, true));
  EXPECT_TRUE(character.SendMessage("OnPoison", 2, true));
  EXPECT_TRUE(character.SendMessage("OnSilence", 1.0f, true));
  EXPECT_TRUE(s.stun && s.poison && s.silence);
  // Long enough for all three: the stun's 1.5 s, the silence's 1 s and the poison's two ticks, the
  // last of them at about 1.4 s.
  Run(1.5 + kFrame);
  EXPECT_FALSE(s.stun || s.poison || s.silence);
  EXPECT_TRUE(character.SendMessage("OnWebbedUp", 1.0f, true));
  EXPECT_TRUE(s.web);
}

}  // namespace
