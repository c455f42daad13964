// Named messages sent to every component of an object.
#include <gtest/gtest.h>

#include <any>
#include <sstream>

#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

using namespace coretest;

// Two components write each operation they receive into the shared trace, so a message sent by
// name can be checked by who got it, in what order and with what converted argument. One test runs
// a table of operations and arguments against an object holding both, comparing the return value
// and the trace. The other asks for a receiver and reads the engine log when there is none.
class CoreListener : public Component {
 public:
  ST_COMPONENT(CoreListener)
  static void Describe(Fields<CoreListener>& f) {
    f.Operation("Ping", &CoreListener::Ping)
        .Operation("Hit", &CoreListener::Hit)
        .Operation("Say", &CoreListener::Say);
  }
  void Ping() { Trace().push_back("Listener.Ping"); }
  void Hit(float amount) {
    std::ostringstream out;
    // Streaming prints 5 for 5.0f, where std::to_string would give 5.000000 and miss the expected
    // text.
    out << "Listener.Hit " << amount;
    Trace().push_back(out.str());
  }
  void Say(const std::string& text) { Trace().push_back("Listener.Say " + text); }
};

// Shares "Hit" with CoreListener but takes an int, so one message of 2.5f must be converted per
// receiver: 2.5 there, 2 here.
class CoreCounter : public Component {
 public:
  ST_COMPONENT(CoreCounter)
  static void Describe(Fields<CoreCounter>& f) { f.Operation("Hit", &CoreCounter::Hit); }
  void Hit(int amount) { Trace().push_back("Counter.Hit " + std::to_string(amount)); }
};

TEST(MessageTest, ReachesEveryComponentWithTheOperation) {
  struct Case {
    const char* operation;
    // A bare literal such as "there" is held as const char*, not std::string, so it tests a
    // separate conversion.
    std::any argument;
    bool received;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {"Ping", {}, true, {"Listener.Ping"}},
      {"Ping", 3, true, {"Listener.Ping"}},  // an operation without a parameter ignores it
      {"Hit", 5, true, {"Listener.Hit 5", "Counter.Hit 5"}},
      {"Hit", 2.5f, true, {"Listener.Hit 2.5", "Counter.Hit 2"}},
      {"Hit", 1.5, true, {"Listener.Hit 1.5", "Counter.Hit 1"}},
      {"Hit", {}, false, {}},                // needs an argument
      {"Hit", std::string("x"), false, {}},  // does not convert
      {"Say", std::string("hello"), true, {"Listener.Say hello"}},
      {"Say", "there", true, {"Listener.Say there"}},
      {"Nope", {}, false, {}},
  };
  Engine engine;
  SceneObject& object = engine.CreateObject("Target");
  object.AddComponent<CoreListener>();
  object.AddComponent<CoreMarker>();
  object.AddComponent<CoreCounter>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // The trace outlives a case, so entries left from the previous one would break the exact
    // comparison.
    Trace().clear();
    EXPECT_EQ(object.SendMessage(c.operation, c.argument), c.received);
    EXPECT_EQ(Trace(), c.trace);
  }
  EXPECT_TRUE(engine.log().lines().empty()) << "a missing receiver is silent by default";
}

TEST(MessageTest, AMissingReceiverIsLoggedWhenRequired) {
  Engine engine;
  SceneObject& parent = engine.CreateObject("Panel");
  // The parent makes the logged path "Panel/Button" rather than a bare name.
  SceneObject& object = engine.CreateObject("Button", &parent.transform());
  object.AddComponent<CoreListener>();
  EXPECT_TRUE(object.SendMessage("Ping", {}, true));
  EXPECT_TRUE(engine.log().lines().empty());
  EXPECT_FALSE(object.SendMessage("Open", {}, true));
  EXPECT_TRUE(engine.log().Contains("SendMessage Open has no receiver on \"Panel/Button\""))
      << (engine.log().lines().empty() ? "" : engine.log().lines().back());
  // An argument no receiver can take counts as no receiver.
  EXPECT_FALSE(object.SendMessage("Hit", std::string("lots"), true));
  EXPECT_TRUE(engine.log().Contains("SendMessage Hit has no receiver"));
}

}  // namespace
}  // namespace st
