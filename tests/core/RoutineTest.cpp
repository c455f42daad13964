// Routines and delayed calls: when they resume, how game time and the physics step hold them,
// and how they end with their object.
#include <gtest/gtest.h>

#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace coretest;

// Counts its own destruction, to see a routine's locals go.
struct Guard {
  int* drops;
  ~Guard() { ++*drops; }
};

enum class Wait { Seconds, RealSeconds, NextFrame, NextPhysicsStep };

Routine WaitOnce(const Engine& engine, std::string name, Wait wait, float seconds) {
  Note(engine, name + ".begin");
  switch (wait) {
    case Wait::Seconds:
      co_await Seconds{seconds};
      break;
    case Wait::RealSeconds:
      co_await RealSeconds{seconds};
      break;
    case Wait::NextFrame:
      co_await NextFrame{};
      break;
    case Wait::NextPhysicsStep:
      co_await NextPhysicsStep{};
      break;
  }
  Note(engine, name + ".end");
}

Routine Ticking(const Engine& engine, std::string name, int* drops) {
  Guard guard{drops};
  for (;;) {
    co_await Seconds{0.25f};
    Note(engine, name + ".tick");
  }
}

// Owns routines; its operations can be called by name.
class CoreRoutineHost : public Component {
 public:
  ST_COMPONENT(CoreRoutineHost)
  static void Describe(Fields<CoreRoutineHost>& f) {
    f.Operation("Blink", &CoreRoutineHost::Blink).Operation("Ping", &CoreRoutineHost::Ping);
  }
  void Update() override { Note(engine(), object().name + ".Update"); }

  Routine Blink() {
    Note(engine(), object().name + ".Blink.begin");
    co_await NextFrame{};
    Note(engine(), object().name + ".Blink.end");
  }
  void Ping() { Note(engine(), object().name + ".Ping"); }

  // Stops every routine of this component, itself included, from inside.
  Routine Quitter(int* drops) {
    Guard guard{drops};
    co_await NextFrame{};
    Note(engine(), "Quitter.stopping");
    StopAllRoutines();
    Note(engine(), "Quitter.after-stop");  // runs on to its next wait
    co_await NextFrame{};
    Note(engine(), "Quitter.resumed");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    Trace().clear();
    host = &engine.CreateObject("Host").AddComponent<CoreRoutineHost>();
  }
  void Frames(int count, float delta = 0.25f) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
  }
  Engine engine;
  CoreRoutineHost* host = nullptr;
};

TEST_F(RoutineTest, WaitsEndOnTheirOwnClock) {
  // Frames of 0.25 s; in the frozen run the time scale is 0 for frames 1 to 4.
  struct Case {
    const char* name;
    Wait wait;
    float seconds;
    uint64_t endFrame, endFrameFrozen;
  };
  const Case cases[] = {
      {"Seconds", Wait::Seconds, 1, 4, 8},
      {"ZeroSeconds", Wait::Seconds, 0, 1, 1},  // at least one frame
      {"RealSeconds", Wait::RealSeconds, 1, 4, 4},
      {"NextFrame", Wait::NextFrame, 0, 1, 1},
      {"NextPhysicsStep", Wait::NextPhysicsStep, 0, 1, 5},
  };
  for (bool frozen : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (frozen ? " frozen" : ""));
      Engine fresh;
      Trace().clear();
      auto& owner = fresh.CreateObject("Host").AddComponent<CoreRoutineHost>();
      owner.StartRoutine(WaitOnce(fresh, c.name, c.wait, c.seconds));
      ASSERT_EQ(Trace(), (std::vector<std::string>{std::string(c.name) + ".begin@0"}))
          << "the first steps run at once";
      if (frozen) fresh.SetTimeScale(0);
      for (int frame = 1; frame <= 10; ++frame) {
        if (frame == 5) fresh.SetTimeScale(1);
        fresh.Frame(0.25f);
      }
      uint64_t want = frozen ? c.endFrameFrozen : c.endFrame;
      std::string end = std::string(c.name) + ".end@" + std::to_string(want);
      EXPECT_EQ(Matching({".end"}), std::vector<std::string>{end}) << Dump();
      // Waits on time and frames resume after the per-frame hooks; the physics wait after the
      // fixed step, before them.
      if (c.wait == Wait::NextPhysicsStep)
        EXPECT_LT(IndexOf(end), IndexOf("Host.Update@" + std::to_string(want)));
      else
        EXPECT_GT(IndexOf(end), IndexOf("Host.Update@" + std::to_string(want)));
      EXPECT_EQ(fresh.routines().count(), 0u);
    }
  }
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutinesAndDelayedCalls) {
  auto& doomed = engine.CreateObject("Doomed").AddComponent<CoreRoutineHost>();
  int keptDrops = 0, doomedDrops = 0;
  host->StartRoutine(Ticking(engine, "Host", &keptDrops));
  doomed.StartRoutine(Ticking(engine, "Doomed", &doomedDrops));
  host->Invoke("Ping", 1);
  doomed.Invoke("Ping", 1);
  EXPECT_TRUE(doomed.IsInvoking("Ping"));

  Frames(2);
  EXPECT_TRUE(Has("Doomed.tick@2"));
  engine.Destroy(doomed.object());
  EXPECT_EQ(doomedDrops, 0) << "the object goes at the end of the next frame";
  Frames(1);
  EXPECT_EQ(doomedDrops, 1) << "its routine's locals are destroyed with it";
  EXPECT_TRUE(Has("Doomed.tick@3"));
  Frames(6);
  SCOPED_TRACE(Dump());
  EXPECT_EQ(doomedDrops, 1);
  EXPECT_TRUE(Matching({"Doomed.tick@4"}).empty());
  EXPECT_TRUE(Matching({"Doomed.Ping"}).empty());
  EXPECT_TRUE(Has("Host.Ping@4"));
  EXPECT_TRUE(Has("Host.tick@9"));
  EXPECT_EQ(keptDrops, 0);
  EXPECT_EQ(engine.routines().count(), 1u);
  EXPECT_EQ(engine.delayedCalls().count(), 0u);
  host->StopAllRoutines();  // while `keptDrops`, which its guard writes, is alive
  EXPECT_EQ(keptDrops, 1);
}

TEST_F(RoutineTest, RoutinesRunOnWhileTheirOwnerIsDisabledOrInactive) {
  int drops = 0;
  host->StartRoutine(Ticking(engine, "Host", &drops));
  host->SetEnabled(false);
  Frames(1);
  host->SetEnabled(true);
  host->object().SetActive(false);
  Frames(1);
  EXPECT_EQ(Matching({"Host.tick"}), (std::vector<std::string>{"Host.tick@1", "Host.tick@2"}));
  EXPECT_TRUE(Matching({"Host.Update"}).empty());
  EXPECT_EQ(drops, 0);
  // End it while `drops` is still alive: the routine's guard writes to it.
  engine.Destroy(host->object());
  Frames(1);
  EXPECT_EQ(drops, 1);
}

TEST_F(RoutineTest, StoppingAllFromInsideARoutineIsSafe) {
  int quitterDrops = 0, tickerDrops = 0;
  host->StartRoutine(host->Quitter(&quitterDrops));
  host->StartRoutine(Ticking(engine, "Ticker", &tickerDrops));
  Frames(1);
  EXPECT_EQ(tickerDrops, 1) << "a sibling routine ends at once";
  EXPECT_EQ(quitterDrops, 1) << "the stopping routine ends at its next wait";
  Frames(4);
  SCOPED_TRACE(Dump());
  EXPECT_TRUE(Has("Quitter.after-stop@1"));
  EXPECT_FALSE(Has("Quitter.resumed@2"));
  EXPECT_TRUE(Matching({"Ticker.tick"}).empty());
  EXPECT_EQ(engine.routines().count(), 0u);
  // The component keeps working and can start new routines.
  host->StartRoutine(host->Blink());
  Frames(1);
  EXPECT_TRUE(Has("Host.Blink.end@6"));
}

TEST_F(RoutineTest, OperationsReturningARoutineStartWhenCalledByName) {
  EXPECT_TRUE(host->object().SendMessage("Blink"));
  EXPECT_TRUE(Has("Host.Blink.begin@0"));
  EXPECT_EQ(engine.routines().count(), 1u);
  host->Invoke("Blink", 0.5f);
  Frames(3);
  SCOPED_TRACE(Dump());
  EXPECT_EQ(Matching({"Blink"}),
            (std::vector<std::string>{"Host.Blink.begin@0", "Host.Blink.end@1",
                                      "Host.Blink.begin@2", "Host.Blink.end@3"}));
  EXPECT_LT(IndexOf("Host.Update@2"), IndexOf("Host.Blink.begin@2"));
}

TEST_F(RoutineTest, DelayedCallsRepeatUntilCancelled) {
  host->Invoke("Ping", 0.5f, 0.25f);
  Frames(4);  // calls at 0.5, 0.75, 1.0
  host->CancelInvoke("Ping");
  EXPECT_FALSE(host->IsInvoking("Ping"));
  Frames(4);
  EXPECT_EQ(Matching({"Ping"}),
            (std::vector<std::string>{"Host.Ping@2", "Host.Ping@3", "Host.Ping@4"}));
  // A delayed call holds while time is frozen.
  host->Invoke("Ping", 0.25f);
  engine.SetTimeScale(0);
  Frames(3);
  EXPECT_EQ(Matching({"Ping"}).size(), 3u);
  engine.SetTimeScale(1);
  Frames(1);
  EXPECT_TRUE(Has("Host.Ping@12"));
  // An operation that needs an argument, or does not exist, cannot be invoked.
  host->Invoke("Nope", 0);
  EXPECT_TRUE(engine.log().Contains("no operation \"Nope\""));
}

}  // namespace
}  // namespace st
