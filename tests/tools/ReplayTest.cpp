// Recording and replaying a play: a scripted play of City 1 fed as the window feeds it (clicks,
// keys, the pointer, mouse motion, the wheel, typing, an inspector edit) is recorded, and its
// replay by the headless runner reaches the same probes frame by frame, the same way each time;
// recordings that do not read are refused with one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/InputRecorder.h"
#include "app/Probe.h"
#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/levels/Levels.h"
#include "host/reflect/ClassState.h"
#include "host/tools/FieldEdit.h"

namespace st {
namespace {

namespace fs = std::filesystem;
using Kind = FedInput::Kind;

// Both runs take their probes from this list: the recording parses each path with Probe::Parse,
// the replay gets it as a --probe argument. The order matters, because the lines are compared by
// index and recorded.back() is expected to be the last entry, HUD/Success.active.
const char* const kProbes[] = {"Grumblor.position", "Main Camera.position", "gameplay::enemyCount",
                               "Mission:gameplay.score", "HUD/Success.active"};

class ReplayTest : public testing::Test {
 protected:
  // Only builds the path and notes it for TearDown; the caller creates the file. The process id
  // keeps test processes running side by side apart, while the same name asked for twice in one
  // process gives the same path.
  fs::path Temp(const std::string& name) {
    fs::path file = fs::temp_directory_path() / ("replay-" + std::to_string(::getpid()) + "-" + name);
    written_.push_back(file);
    return file;
  }
  void TearDown() override {
    // fs::remove returns false for a file that does not exist, so a test that stopped before
    // writing its recording still tears down quietly.
    for (const fs::path& file : written_) fs::remove(file);
  }
  struct Output {
    int status;
    std::string out, err;
  };
  // Runs the command inside the test's own process, with both streams caught as strings. Global
  // state such as ClassStates() is therefore shared between the recorded play and its replays.
  static Output Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunCommand(args, out, err);
    return {status, out.str(), err.str()};
  }

  std::vector<fs::path> written_;
};

TEST_F(ReplayTest, ARecordedPlayReplaysHeadlessProbeForProbe) {
  constexpr int kFrames = 300;
  constexpr double kDt = 1.0 / 60;
  // What the window would feed before each frame.
  std::multimap<int, FedInput> fed = {
      {3, {.kind = Kind::Pointer, .point = {600, 480}}},
      {20, {.kind = Kind::Press, .point = {640, 490}}},  // the mission panel's SMASH!
      {22, {.kind = Kind::Release, .point = {640, 490}}},
      {40, {.kind = Kind::Key, .text = "w", .down = true}},
      {90, {.kind = Kind::Key, .text = "left", .down = true}},
      {110, {.kind = Kind::Key, .text = "left", .down = false}},
      {120, {.kind = Kind::Press, .point = {900, 300}, .button = 1}},
      {121, {.kind = Kind::MouseMotion, .point = {25, -4}}},
      {122, {.kind = Kind::MouseMotion, .point = {30, 0}}},
      {124, {.kind = Kind::Release, .point = {955, 296}, .button = 1}},
      {130, {.kind = Kind::Scroll, .point = {0, -1}}},
      {150, {.kind = Kind::Key, .text = "left shift", .down = true}},
      {160, {.kind = Kind::Key, .text = "space", .down = true}},
      {161, {.kind = Kind::Key, .text = "space", .down = false}},
      {200, {.kind = Kind::Key, .text = "t", .down = true}},
      {200, {.kind = Kind::Text, .text = "t"}},
      {240, {.kind = Kind::Key, .text = "t", .down = false}},
  };
  const int editAfter = 180;  // a designer's edit in the inspector, after that frame
  const char* const editPath = "Grumblor.localScale";
  const Json editValue = {2, 2, 2};

  const fs::path recording = Temp("play.json");
  std::vector<std::string> recorded;  // probe lines, "frame probe value"
  {
    // The class states are reached through a global accessor, not through the engine, so they are
    // reset before the engine is built; what an earlier test left there would otherwise be part of
    // this play's start.
    ClassStates().ResetAll();
    Engine engine(EngineOptions{.contentDir = DefaultContentDir(), .seed = 7, .waitForDownloads = true});
    engine.levels().SetCurrent("0");
    ASSERT_TRUE(engine.LoadSceneNow(std::string("Level")));
    // Opened after the scene is loaded and before the first frame. The seed, frame time, screen,
    // scene and argument given here must match what the engine above runs with, since the replay
    // has only the recording to start from.
    auto recorder = InputRecorder::Open(recording, {.seed = 7,
                                                    .dt = kDt,
                                                    .screen = engine.screenSize(),
                                                    .scene = "Level",
                                                    .argument = "0",
                                                    .prefs = InputRecorder::PrefsJson(engine)});
    ASSERT_TRUE(recorder) << recorder.error();
    std::vector<Probe> probes;
    for (const char* path : kProbes) probes.push_back(*Probe::Parse(path));
    // Frames count from 1, as in the runner's output, where frame 0 stands for the state before
    // any frame has run.
    for (int frame = 1; frame <= kFrames; ++frame) {
      // A multimap keeps equal keys in the order they were inserted, so at frame 200 the key "t"
      // goes down before the text "t" is typed, in the recording as in the engine.
      auto [first, last] = fed.equal_range(frame);
      for (auto it = first; it != last; ++it) {
        (*recorder)->Add(it->second);
        // Input is fed before Frame, so the frame that follows already sees it; feeding it
        // afterwards would shift the play by a frame against the table.
        Feed(engine.input(), it->second);
      }
      engine.Frame(static_cast<float>(kDt));
      // Called once per frame, after the frame's inputs were added and the frame ran, so the
      // recorder can tell which inputs belong to which frame.
      ASSERT_TRUE((*recorder)->FrameRan(engine.screenSize()));
      if (frame == editAfter) {
        // The edit lands between frame 180 and its probes. The replay has to apply it at the same
        // point, or the lines from frame 180 on could differ.
        ASSERT_TRUE(SetByPath(engine, editPath, editValue));
        (*recorder)->AddSet(editPath, editValue);
      }
      // One line per probe in the order of kProbes: 300 frames of 5 probes give 1500 lines.
      for (const Probe& probe : probes)
        recorded.push_back(std::to_string(frame) + " " + probe.path() + " " + probe.Read(engine).dump());
    }
  }
  // The last line is the last probe of frame 300: the play must end with the success screen still
  // hidden.
  EXPECT_NE(recorded.back().find("HUD/Success.active false"), std::string::npos);

  std::vector<std::string> args = {"--input", recording.string(), "--probe-every", "1"};
  for (const char* path : kProbes) args.insert(args.end(), {"--probe", path});
  const Output replay = Run(args);
  ASSERT_EQ(replay.status, 0) << replay.err;
  std::vector<std::string> replayed;
  std::istringstream lines(replay.out);
  for (std::string line; std::getline(lines, line);) {
    Json parsed = Json::parse(line);
    // Lines without a "probe" key, such as the opening scene line, are passed over. So are the
    // probes of frame 0, which have no partner in the recorded lines because the loop above starts
    // at 1.
    if (parsed.contains("probe") && parsed["frame"] != 0)
      replayed.push_back(std::to_string(parsed["frame"].get<int>()) + " " + parsed["probe"].get<std::string>() +
                         " " + parsed["value"].dump());
  }
  // Must stay an ASSERT ahead of the loop: the loop indexes both lists by the recorded size and
  // would read past the end of a shorter replay.
  ASSERT_EQ(replayed.size(), recorded.size()) << "the replay runs to where the play ended";
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "line " << i;

  // The moves made a difference: the creature went somewhere, and the edit shows.
  EXPECT_NE(recorded[0], recorded[recorded.size() - std::size(kProbes)]);
  // Compares the whole output, so lines that are not probes must repeat as well.
  EXPECT_EQ(Run(args).out, replay.out) << "two replays print the same bytes";
}

TEST_F(ReplayTest, TheCommandLineStandsOverTheRecordedStart) {
  const fs::path recording = Temp("start.json");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before Run reads it.
  std::ofstream(recording) << R"({"seed": 3, "dt": 0.05, "screen": [800, 600], "scene": "Level", "arg": "2",
    "prefs": {"Totalscore": 450}, "events": [{"t": 0.5, "end": true}]})";
  struct Case {
    std::vector<std::string> extra;
    int frames;
    double time;
  };
  // The recording has 0.05 s frames and ends at 0.5 s, hence 0.5 / 0.05 = 10 frames. Four frames
  // stop early at 4 * 0.05 = 0.2 s; frames of 0.1 s reach the end in 5; and one second takes 1 /
  // 0.05 = 20 frames, running on past the recorded end.
  const Case cases[] = {
      {{}, 10, 0.5},                  // the recording's frame time, to its end
      {{"--frames", "4"}, 4, 0.2},
      {{"--dt", "0.1"}, 5, 0.5},
      {{"--seconds", "1"}, 20, 1.0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--input", recording.string(), "--probe", "count(#MainCamera)"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    Output output = Run(args);
    ASSERT_EQ(output.status, 0) << output.err;
    // rfind with position 0 can only match at the start, so this is a "starts with" test. The
    // command line names no scene, so "Level" can only come from the recording.
    EXPECT_EQ(output.out.rfind(R"({"frame":0,"scene":"Level"})", 0), 0u) << "the recorded scene";
    // Takes the last line: the search for a line break starts at size - 2 to step over the one
    // that closes the output. If there is only one line, npos + 1 wraps to 0 and the whole output
    // is taken.
    Json last = Json::parse(output.out.substr(output.out.rfind('\n', output.out.size() - 2) + 1));
    EXPECT_EQ(last["frame"], c.frames);
    EXPECT_NEAR(last["time"].get<double>(), c.time, 1e-6);
  }
}

TEST_F(ReplayTest, ABadRecordingIsRefusedWithOneLine) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Several of the first rows also lack a scene, yet must be refused for the key they get wrong. A
  // change in the order of the checks can therefore fail a row even though the recording is still
  // refused.
  const Case cases[] = {
      {R"({"seed": -1, "events": []})", "\"seed\" must be a whole number"},
      {R"({"dt": 0, "events": []})", "\"dt\" must be a frame time above 0"},
      {R"({"screen": [0, 720], "events": []})", "\"screen\" must be [width, height]"},
      {R"({"scene": 4, "events": []})", "\"scene\" must be a string"},
      {R"({"prefs": {"Totalscore": [1]}, "events": []})", "the key \"Totalscore\" needs a number or a string"},
      {R"({"colour": "red", "events": []})", "unknown key \"colour\""},
      {R"({"scene": "Level"})", "list of events"},
      {R"({"events": []})", "which scene"},
      {R"({"scene": "Level", "events": [{"t": 1, "touch": 1}]})", "\"phase\": down, move or up"},
      {R"({"scene": "Level", "events": [{"t": 1, "touch": 1, "phase": "down"}]})", "\"at\" must be [x, y]"},
      {R"({"scene": "Level", "events": [{"t": 1, "press": [1]}]})", "\"press\" must be [x, y]"},
      {R"({"scene": "Level", "events": [{"t": 1, "press": [1, 2], "mouseButton": 5}]})", "\"mouseButton\" must be 0"},
      {R"({"scene": "Level", "events": [{"t": 1, "scroll": "up"}]})", "\"scroll\" must be a number"},
      {R"({"scene": "Level", "events": [{"t": 1, "set": "Grumblor:StatusC.nothing", "value": 1}]})",
       "has no field \"nothing\""},
      {R"({"scene": "Level", "events": [{"t": 1, "set": "Grumblor:StatusC.maxHealth"}]})", "needs its \"value\""},
      {R"({"scene": "Level", "events": [{"t": 1, "screen": [10]}]})", "\"screen\" must be [width, height]"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The running number gives each case its own file, and Temp notes each one for removal.
    const fs::path file = Temp("bad-" + std::to_string(n++) + ".json");
    std::ofstream(file) << c.text;
    Output output = Run({"--input", file.string()});
    EXPECT_EQ(output.status, 2) << c.text;
    EXPECT_NE(output.err.find(c.mentions), std::string::npos) << c.text << "\n" << output.err;
    // The message must open with the command's own prefix, so nothing else may be printed to the
    // error stream before it.
    EXPECT_EQ(output.err.rfind("smashtown run: ", 0), 0u) << output.err;
  }
}

}  // namespace
}  // namespace st
