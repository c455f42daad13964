// The headless runner: probe forms, input events, log and scene lines, exit codes, determinism.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/reflect/ClassState.h"
#include "host/reflect/TypeRegistry.h"

namespace {

// A record inside a component, to show that a probe path can go on into a member, as in
// "record.weight".
struct RunnerRecord {
  std::string name;
  float weight = 0;
  static void Describe(st::Fields<RunnerRecord>& f) {
    f.Field("name", &RunnerRecord::name).Field("weight", &RunnerRecord::weight);
  }
};

// Counts what the runner feeds it and answers calls.
class RunnerCounter : public st::Component {
 public:
  ST_COMPONENT(RunnerCounter)
  static inline int total = 0;  // class-wide, as game flags are

  std::vector<int> values;
  RunnerRecord record;
  st::Vec3 offset;
  // A probe prints a reference as the path of the object it points to, here "Holder/Child".
  st::Ref<st::Transform> target;
  int count = 0;
  int keyDowns = 0;
  float horizontal = 0;
  int fireFrames = 0;
  int clicks = 0;
  std::string typed;
  // One random number a frame, which makes the seed visible in the trace.
  float draw = 0;

  // The names given here are those that probe paths and the input script's calls use; a member
  // left out cannot be reached by name.
  static void Describe(st::Fields<RunnerCounter>& f) {
    f.Field("values", &RunnerCounter::values)
        .Field("record", &RunnerCounter::record)
        .Field("offset", &RunnerCounter::offset)
        .Field("target", &RunnerCounter::target)
        .Field("count", &RunnerCounter::count)
        .Field("keyDowns", &RunnerCounter::keyDowns)
        .Field("horizontal", &RunnerCounter::horizontal)
        .Field("fireFrames", &RunnerCounter::fireFrames)
        .Field("clicks", &RunnerCounter::clicks)
        .Field("typed", &RunnerCounter::typed)
        .Field("draw", &RunnerCounter::draw)
        .Operation("Add", &RunnerCounter::Add)
        .Operation("Bump", &RunnerCounter::Bump)
        .Operation("Say", &RunnerCounter::Say);
  }
  // Raises the object's count and the class-wide total together, while Bump raises only the count.
  // That is why one Add of 5 and one Bump end at 6 and 5.
  void Add(int amount) {
    count += amount;
    total += amount;
  }
  void Bump() { ++count; }
  // The quotes in the text check that a log line is escaped properly as JSON.
  void Say() { engine().log().Write("counter says \"hi\""); }

  void Update() override {
    st::Input& input = engine().input();
    // Counts presses, not frames: a key that stays down adds 1 in the frame it went down. The
    // button below adds 1 for every frame it is held.
    keyDowns += input.GetKeyDown("t") ? 1 : 0;
    horizontal = input.GetAxis("Horizontal");
    fireFrames += input.GetButton("Fire1") ? 1 : 0;
    // Appends what was typed in this frame; nothing typed adds nothing.
    typed += input.typedText();
    draw = engine().random().Range(0.0f, 1.0f);
  }
  void OnGUI() override {
    // A button over (100, 100, 50, 50): pressed when the pointer goes up inside it.
    const st::InputEvent& event = engine().guiEvent();
    if (event.type == st::InputEvent::Type::MouseUp &&
        st::Rect{100, 100, 50, 50}.Contains(event.position))
      ++clicks;
  }
};

// Says goodbye as it goes, which for a scene object is when the engine ends.
class RunnerFarewell : public st::Component {
 public:
  ST_COMPONENT(RunnerFarewell)
  void OnDisable() override { engine().log().Write("farewell"); }
};

class RunnerTest : public testing::Test {
 protected:
  // Both types must be known before a run loads a scene that names them. The total is static and
  // outlives a run, so it is given a reset function; without one, amounts added in one test could
  // show up in another.
  static void SetUpTestSuite() {
    st::Types().Register<RunnerCounter>();
    st::Types().Register<RunnerFarewell>();
    st::ClassStates().Field("RunnerCounter", "total", &RunnerCounter::total);
    st::ClassStates().OnReset([] { RunnerCounter::total = 0; });
  }

  struct Output {
    int status;
    std::vector<nlohmann::json> lines;
    std::string err;
  };

  // Runs the command in this process and parses its output line by line. A line that is not JSON
  // makes parse() throw, which fails the test, so every test here also checks the output format.
  Output Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = st::RunCommand(args, out, err);
    Output result{status, {}, err.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) result.lines.push_back(nlohmann::json::parse(line));
    return result;
  }

  // The value of a probe at the last frame it was printed.
  static nlohmann::json Last(const Output& output, const std::string& probe) {
    // Later lines overwrite earlier ones, so the last print wins; a probe that was never printed
    // leaves null.
    nlohmann::json value;
    for (const auto& line : output.lines)
      if (line.contains("probe") && line["probe"] == probe) value = line["value"];
    return value;
  }

  // Writes any JSON text, scenes as well as input scripts. The process id keeps test programs that
  // run side by side apart, and the counter separates the files of one test.
  std::filesystem::path WriteInput(const std::string& events) {
    auto file = std::filesystem::temp_directory_path() /
                ("runner-input-" + std::to_string(::getpid()) + "-" + std::to_string(files_++) + ".json");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a run opens it.
    std::ofstream(file) << events;
    written_.push_back(file);
    return file;
  }
  // Runs after a failed assertion as well, so the files do not pile up in the temporary folder.
  void TearDown() override {
    for (auto& file : written_) std::filesystem::remove(file);
  }

  const std::string scene_ = std::string(SMASHTOWN_TEST_SCENES) + "/runner_basic.json";
  int files_ = 0;
  std::vector<std::filesystem::path> written_;
};

TEST_F(RunnerTest, EveryProbeFormReadsItsValue) {
  struct Case {
    std::string probe;
    nlohmann::json expected;
  };
  // An index past the end of the list and an object that is not there both read as null and do not
  // fail the run; only a path that can never be right does, as the bad invocations show.
  const Case cases[] = {
      {"Counter:RunnerCounter.values[1]", 20},
      {"Counter:RunnerCounter.values", {10, 20, 30}},
      {"Counter:RunnerCounter.record.name", "first"},
      {"Counter:RunnerCounter.record.weight", 2.5},
      {"Counter:RunnerCounter.offset.y", 4.0},
      {"Counter:RunnerCounter.target", "Holder/Child"},
      {"Counter:RunnerCounter.enabled", true},
      {"Counter:RunnerCounter.values[7]", nullptr},
      {"Counter.position", {1.0, 2.0, 3.0}},
      {"Holder/Child.position", {5.0, 1.0, 0.0}},
      {"Hidden.active", false},
      {"Missing.active", nullptr},
      {"#Crate.position", {5.0, 0.0, 0.0}},
      {"count(#Crate)", 2},  // the inactive one does not count
      {"RunnerCounter::total", 0},
  };
  std::vector<std::string> args = {scene_, "--frames", "2"};
  // All the probes go into a single run, one option for each case.
  for (const Case& c : cases) args.insert(args.end(), {"--probe", c.probe});
  Output output = Run(args);
  ASSERT_EQ(output.status, 0) << output.err;
  // JSON numbers compare by value, so a whole number matches the same value printed as a float.
  for (const Case& c : cases) EXPECT_EQ(Last(output, c.probe), c.expected) << c.probe;
}

TEST_F(RunnerTest, ProbesPrintEveryNFramesWithFrameAndGameTime) {
  Output output = Run({scene_, "--seconds", "0.5", "--dt", "0.05", "--probe", "Counter.active",
                       "--probe-every", "4"});
  ASSERT_EQ(output.status, 0) << output.err;
  std::vector<std::pair<int, double>> printed;
  for (const auto& line : output.lines)
    if (line.contains("probe")) printed.emplace_back(line["frame"], line["time"]);
  // 0.5 s at 0.05 s is 10 frames: frames 0, 4 and 8, and the last.
  std::vector<std::pair<int, double>> expected = {{0, 0.0}, {4, 0.2}, {8, 0.4}, {10, 0.5}};
  // Frame 10 is no multiple of 4; it is there because the last frame is printed whatever the
  // interval.
  EXPECT_EQ(printed, expected);
  // The scene is announced ahead of the first probe line.
  EXPECT_EQ(output.lines.front(), (nlohmann::json{{"frame", 0}, {"scene", "RunnerBasic"}}));
}

TEST_F(RunnerTest, InputEventsReachTheScene) {
  // The events are not in order of time: the axis at 0.1 comes after a key at 0.3. The runner has
  // to place each by its "t".
  auto input = WriteInput(R"([
    {"t": 0.1, "key": "t", "down": true},
    {"t": 0.2, "key": "t", "down": false},
    {"t": 0.3, "key": "t", "down": true},
    {"t": 0.1, "axis": "Horizontal", "value": -0.5},
    {"t": 0.1, "button": "Fire1", "down": true},
    {"t": 0.2, "button": "Fire1", "down": false},
    {"t": 0.2, "click": [120, 130]},
    {"t": 0.25, "click": [10, 10]},
    {"t": 0.3, "call": "Counter:RunnerCounter.Add", "arg": 5},
    {"t": 0.3, "call": "Counter:RunnerCounter.Bump"},
    {"t": 0.35, "text": "ab"},
    {"t": 0.4, "text": "c"}
  ])");
  // At 60 frames a second, 30 frames are 0.5 s, which leaves room after the last event at 0.4 s
  // (frame 24).
  Output output = Run({scene_, "--frames", "30", "--input", input.string(), "--probe",
                       "Counter:RunnerCounter.keyDowns", "--probe", "Counter:RunnerCounter.horizontal",
                       "--probe", "Counter:RunnerCounter.fireFrames", "--probe",
                       "Counter:RunnerCounter.clicks", "--probe", "Counter:RunnerCounter.count",
                       "--probe", "Counter:RunnerCounter.typed", "--probe", "RunnerCounter::total"});
  ASSERT_EQ(output.status, 0) << output.err;
  // The presses at 0.1 and 0.3 count once each, though the second is never released.
  EXPECT_EQ(Last(output, "Counter:RunnerCounter.keyDowns"), 2);
  EXPECT_EQ(Last(output, "Counter:RunnerCounter.horizontal"), -0.5);
  // Held from frame 6 (t 0.1) to frame 12 (t 0.2), released before frame 12 samples.
  EXPECT_EQ(Last(output, "Counter:RunnerCounter.fireFrames"), 6);
  // (120, 130) lies in the button, which spans 100 to 150 both ways, and (10, 10) lies outside.
  EXPECT_EQ(Last(output, "Counter:RunnerCounter.clicks"), 1);  // the second click misses
  EXPECT_EQ(Last(output, "Counter:RunnerCounter.count"), 6);
  EXPECT_EQ(Last(output, "Counter:RunnerCounter.typed"), "abc");
  EXPECT_EQ(Last(output, "RunnerCounter::total"), 5);
}

TEST_F(RunnerTest, LogLinesCarryTheirFrame) {
  auto input = WriteInput(R"([{"t": 0.05, "call": "Counter:RunnerCounter.Say"},
                              {"t": 0.05, "call": "Nobody:RunnerCounter.Say"}])");
  // With 0.02 s a frame, 0.05 s falls between frames 2 (0.04) and 3 (0.06). An event waits for the
  // first frame that has reached its time, hence frame 3 below.
  Output output = Run({scene_, "--frames", "5", "--dt", "0.02", "--input", input.string()});
  // A call to an object that does not exist is logged and the run goes on, so the exit code is
  // still 0.
  ASSERT_EQ(output.status, 0) << output.err;
  std::vector<nlohmann::json> logs;
  for (const auto& line : output.lines)
    if (line.contains("log")) logs.push_back(line);
  // Stops the test on a wrong count, since the lines below index into the list.
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0], (nlohmann::json{{"frame", 3}, {"log", "counter says \"hi\""}}));
  EXPECT_EQ(logs[1]["frame"], 3);
  EXPECT_NE(logs[1]["log"].get<std::string>().find("no object \"Nobody\""), std::string::npos);
}

TEST_F(RunnerTest, LinesLoggedAsTheRunEndsCarryTheLastFrame) {
  auto scene = WriteInput(R"({"objects": [{"name": "Guest", "components": [{"type": "RunnerFarewell"}]}]})");
  Output output = Run({scene.string(), "--frames", "3"});
  ASSERT_EQ(output.status, 0) << output.err;
  ASSERT_FALSE(output.lines.empty());
  // The text is written while the engine is being taken down, after the last frame. The runner
  // must still print it, and after all other output.
  EXPECT_EQ(output.lines.back(), (nlohmann::json{{"frame", 3}, {"log", "farewell"}}));
}

TEST_F(RunnerTest, BadInvocationsExitWithTwoAndOneLine) {
  auto notAList = WriteInput(R"({"t": 1})");
  auto noTime = WriteInput(R"([{"key": "t", "down": true}])");
  // Names a key and an axis in one event, so the reader cannot tell which kind is meant.
  auto twoKinds = WriteInput(R"([{"t": 1, "key": "t", "axis": "Horizontal", "down": true}])");
  auto badCall = WriteInput(R"([{"t": 1, "call": "Counter.Add"}])");
  auto badScene = WriteInput(R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})");
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // These are mistakes in how the run was asked for: arguments, probe paths and the files they
  // name. The first row passes no arguments at all.
  const Case cases[] = {
      {{}, "which scene"},
      {{"no/such/scene.json"}, "no scene named"},
      {{"99"}, "no scene with build index 99"},
      {{badScene.string()}, "unknown component type \"NoSuchType\""},
      {{scene_, "--probe", "Counter:NoSuchType.count"}, "no component type"},
      {{scene_, "--probe", "Counter:RunnerCounter.nothing"}, "has no field \"nothing\""},
      {{scene_, "--probe", "Nobody::flag"}, "no class-wide state"},
      {{scene_, "--probe", "Counter.colour"}, "no object property"},
      {{scene_, "--probe", "count(Crate)"}, "count(#Tag)"},
      {{scene_, "--probe", "Counter:RunnerCounter.values[x]"}, "whole number"},
      {{scene_, "--input", notAList.string()}, "list of events"},
      {{scene_, "--input", noTime.string()}, "needs \"t\""},
      {{scene_, "--input", twoKinds.string()}, "exactly one of"},
      {{scene_, "--input", badCall.string()}, "Path:Component.Operation"},
      {{scene_, "--input", "/no/such/input.json"}, "no such file"},
      {{scene_, "--frames", "2", "--seconds", "1"}, "not both"},
      {{scene_, "--frames", "-3"}, "--frames needs"},
      {{scene_, "--screen", "wide"}, "WIDTHxHEIGHT"},
      {{scene_, "--colour", "red"}, "unknown option --colour"},
  };
  for (const Case& c : cases) {
    Output output = Run(c.args);
    EXPECT_EQ(output.status, 2) << c.mentions;
    EXPECT_NE(output.err.find(c.mentions), std::string::npos) << output.err;
    // Looks at the text up to the first line break, or the whole of it if there is none; finding
    // the prefix at 0 means the line starts with it.
    EXPECT_EQ(output.err.substr(0, output.err.find('\n')).find("smashtown run: "), 0u) << output.err;
  }
}

TEST_F(RunnerTest, SameSeedAndInputGiveTheSameTrace) {
  auto input = WriteInput(R"([{"t": 0.1, "axis": "Horizontal", "value": 1},
                              {"t": 0.2, "click": [110, 110]}])");
  // Returns the full list of lines, so the comparison covers frames, times and their order as well
  // as the values.
  auto run = [&](const std::string& seed) {
    Output output = Run({scene_, "--frames", "40", "--seed", seed, "--input", input.string(),
                         "--probe", "Counter:RunnerCounter.draw", "--probe",
                         "Counter:RunnerCounter.clicks", "--probe-every", "5"});
    EXPECT_EQ(output.status, 0) << output.err;
    return output.lines;
  };
  EXPECT_EQ(run("7"), run("7"));
  // Keeps the first check honest: the drawn numbers must really depend on the seed, or equal
  // traces would prove nothing.
  EXPECT_NE(run("7"), run("8"));
}

}  // namespace
