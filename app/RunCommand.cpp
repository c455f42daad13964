/*
 * Runs a scene for a number of frames at a fixed time step and prints scene changes, log lines and
 * probe values as JSON. The options are read first, then the probes, then a recorded script, which
 * fills in what the options left open and so must be loaded before the frames are counted. The
 * window, the engine and the scene follow in that order. A turn of the loop applies input,
 * advances the engine, draws if there is a window and prints what is due. Exit code 2 means the
 * run could not start, 1 that the screenshot was not written.
 */
#include "app/RunCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/LevelTools.h"
#include "app/Probe.h"
#include "host/ads/SandboxAdNetwork.h"
#include "host/levels/Levels.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/ClassState.h"
#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"
#include "host/render/Window.h"

namespace st {

namespace {

using OrderedJson = nlohmann::ordered_json;

// The optional members tell an option left out from one with a plain value: --frames 0 asks for no
// frame, while leaving it out hands the count to --seconds, --watch or the recorded play.
struct RunOptions {
  std::string scene;
  std::optional<long> frames;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;
  uint64_t seed = 1;
  std::optional<std::string> argument;
  Vec2 screen = {1280, 720};
  std::filesystem::path prefs;
  std::filesystem::path content = DefaultContentDir();
  std::filesystem::path input;
  std::vector<std::string> probes;
  std::vector<std::pair<std::string, std::string>> ads;  // sandbox ad network settings
  // 0 means that the probes are printed once, when the run ends.
  long probeEvery = 0;
  bool window = false;  // draw each frame in a window (SDL's offscreen one where no display is)
  std::optional<ScreenshotRequest> screenshot;
  // Needed because seed, dt and screen have defaults: a typed --seed 1 must beat a recorded seed
  // of 7, and the value alone cannot show that it was typed.
  std::set<std::string> given;  // the options on the command line, over a recorded play's
  std::optional<std::string> inspect;  // open the inspector on this object
  bool watch = false;                  // reload the scene when its files change
  bool screenshotOverlay = false;      // the screenshot shows the inspector too
  bool help = false;
};

const char* const kUsage =
    "usage: smashtown run SCENE [options]\n"
    "  SCENE                       a scene file, or a build index or scene name of build.json\n"
    "                              (a recorded play names its own)\n"
    "  --frames N | --seconds S    how long to run (default: no frame, or to a recorded play's end)\n"
    "  --dt S                      the frame time in seconds (default 1/60)\n"
    "  --seed N                    the seed of the random generator (default 1)\n"
    "  --arg TEXT                  the level's argument string\n"
    "  --screen WxH                the GUI size in pixels (default 1280x720)\n"
    "  --prefs FILE                the preferences store (default: a fresh one in memory)\n"
    "  --content DIR               the content folder (default: the built-in game)\n"
    "  --input FILE                timed input events, a JSON list, or a play --record file\n"
    "  --probe PATH                a value to print (repeatable)\n"
    "  --probe-every N             print the probes every N frames too\n"
    "  --ads KEY=VALUE             a setting of the simulated ad networks (repeatable)\n"
    "  --inspect OBJECT            open the inspector on this object\n"
    "  --window                    draw the run in a window (offscreen without a display)\n"
    "  --watch                     reload the scene when its files change (without --window it\n"
    "                              needs --frames or --seconds)\n"
    "  --screenshot-at S FILE.png  with --window: the frame at S seconds of game time as a PNG\n"
    "  --screenshot-overlay        with --screenshot-at: the screenshot shows the inspector too\n"
    "It prints one JSON object a line; docs/runner.md tells the whole of it.";

// The options that take a value, in the order ParseOptions tests them.
const char* const kValued[] = {"--frames", "--seconds", "--dt",      "--seed",  "--arg",
                               "--screen", "--prefs",   "--content", "--input", "--probe",
                               "--ads",    "--inspect", "--probe-every"};

// Far more than any run needs, and far from where a frame count overflows.
constexpr long kMostFrames = 1'000'000'000;

// Takes the arguments in one pass and checks combinations afterwards, so options may come in any
// order. Repeating a valued option replaces the earlier value, except for --probe and --ads, which
// collect. Help returns at once, before later arguments or combinations are looked at.
Result<RunOptions> ParseOptions(const std::vector<std::string>& args) {
  RunOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (IsHelp(arg)) {
      options.help = true;
      return options;
    }
    if (arg.rfind("--", 0) != 0) {
      if (!options.scene.empty()) return Error{"a second scene \"" + arg + "\""};
      options.scene = arg;
      continue;
    }
    // The conditional yields the member itself, not a copy, so the assignment sets the flag that
    // belongs to the option.
    if (arg == "--window" || arg == "--watch" || arg == "--screenshot-overlay") {
      (arg == "--window" ? options.window : arg == "--watch" ? options.watch : options.screenshotOverlay) = true;
      continue;
    }
    if (arg == "--screenshot-at") {
      double seconds = 0;
      // Takes two values, so i + 2 must still be a valid index; the loop's own increment then
      // steps past the second.
      if (i + 2 >= args.size() || !ParseNumber(args[i + 1], seconds) || seconds < 0)
        return Error{"--screenshot-at needs SECONDS and FILE.png"};
      options.screenshot = ScreenshotRequest{.seconds = seconds, .file = args[i + 2]};
      i += 2;
      continue;
    }
    // Comes before the check for a value, so that an unknown option at the end of the line is
    // called unknown and not short of a value.
    if (std::find(std::begin(kValued), std::end(kValued), arg) == std::end(kValued))
      return Error{"unknown option " + arg + " (smashtown run --help lists them)"};
    if (i + 1 >= args.size()) return Error{arg + " needs a value"};
    options.given.insert(arg);
    const std::string& value = args[++i];
    auto bad = [&](const char* what) { return Error{arg + " needs " + what + ", got \"" + value + "\""}; };
    if (arg == "--frames") {
      long frames = 0;
      if (!ParseNumber(value, frames) || frames < 0 || frames > kMostFrames)
        return bad("a whole number of frames, 0 to 1000000000");
      options.frames = frames;
    } else if (arg == "--seconds") {
      double seconds = 0;
      if (!ParseNumber(value, seconds) || seconds < 0) return bad("a number of seconds");
      options.seconds = seconds;
    } else if (arg == "--dt") {
      if (!ParseNumber(value, options.dt) || options.dt <= 0) return bad("a frame time above 0");
    } else if (arg == "--seed") {
      if (!ParseNumber(value, options.seed)) return bad("a whole number");
    } else if (arg == "--arg") {
      options.argument = value;
    } else if (arg == "--screen") {
      // In "1280x720" the x is at 4: the width is the 4 characters before it and the height starts
      // at position 5.
      size_t x = value.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(value.substr(0, x), w) ||
          !ParseNumber(value.substr(x + 1), h) || w < 1 || h < 1 || w > kLargestScreen ||
          h > kLargestScreen)
        return bad("WIDTHxHEIGHT in whole pixels, 1 to 16384 a side");
      options.screen = {static_cast<float>(w), static_cast<float>(h)};
    } else if (arg == "--prefs") {
      options.prefs = value;
    } else if (arg == "--content") {
      options.content = value;
    } else if (arg == "--input") {
      options.input = value;
    } else if (arg == "--inspect") {
      options.inspect = value;
    } else if (arg == "--probe") {
      options.probes.push_back(value);
    } else if (arg == "--ads") {
      // The first '=' splits, so a value may be empty or contain '=' itself; the key may not be
      // empty.
      size_t equals = value.find('=');
      if (equals == std::string::npos || equals == 0) return bad("KEY=VALUE");
      options.ads.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else {  // --probe-every, the last of kValued
      if (!ParseNumber(value, options.probeEvery) || options.probeEvery <= 0)
        return bad("a whole number of frames above 0");
    }
  }
  // A recorded play names its scene.
  if (options.scene.empty() && options.input.empty())
    return Error{"which scene? (a file, a build index or a name)"};
  if (options.frames && options.seconds) return Error{"give --frames or --seconds, not both"};
  if (options.screenshot && !options.window) return Error{"--screenshot-at needs --window"};
  if (options.watch && !options.window && !options.frames && !options.seconds)
    return Error{"--watch without --window needs --frames or --seconds: nothing else ends the run"};
  if (options.screenshotOverlay && !options.screenshot)
    return Error{"--screenshot-overlay goes with --screenshot-at"};
  return options;
}

// Rounds to the nearest frame so that a small division error does not lose one: 0.5 s at 1/60
// makes 30 frames, and 1 s at 0.3 makes 3.
Result<long> FramesIn(double seconds, double dt, const std::string& what) {
  const double frames = std::round(seconds / dt);
  // Written as a negation so that NaN, for which the comparison is false, is an error too. The
  // bound also keeps the cast to long within range.
  if (!(frames <= static_cast<double>(kMostFrames)))
    return Error{what + " at this --dt makes more than 1000000000 frames"};
  return static_cast<long>(frames);
}

// How many frames the run goes: as the command line says, else to a recorded play's end, and
// while watching, until the window closes.
Result<long> FrameCount(const RunOptions& options, const std::optional<InputScript>& script) {
  if (options.frames) return *options.frames;
  if (options.seconds) return FramesIn(*options.seconds, options.dt, "--seconds");
  // The largest long stands for no end. ParseOptions lets a run get here only with a window, whose
  // closing can stop it. As this comes before the script, a watched recording plays on past its
  // end.
  if (options.watch) return std::numeric_limits<long>::max();
  if (script && script->end()) return FramesIn(*script->end(), options.dt, "the recorded play's end");
  return 0;
}

int Fail(std::ostream& err, const std::string& message) {
  err << "smashtown run: " << OneLine(message) << "\n";
  return 2;
}

// Rounds to whole microseconds, which hides float noise: 0.3000000119 prints as 0.3.
double Rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// A recorded play's start stands where the command line says nothing.
Result<void> ApplyRecordedStart(const RecordedStart& start, RunOptions& options) {
  auto unless = [&](const char* option) { return !options.given.contains(option); };
  // ParseOptions lets a missing scene pass when there is an input file, so the question is settled
  // here, once the file is known.
  if (options.scene.empty()) {
    if (!start.scene) return Error{"which scene? (a file, a build index or a name)"};
    options.scene = *start.scene;
  }
  if (start.seed && unless("--seed")) options.seed = *start.seed;
  if (start.dt && unless("--dt")) options.dt = *start.dt;
  if (start.screen && unless("--screen")) options.screen = *start.screen;
  if (start.argument && unless("--arg")) options.argument = *start.argument;
  return {};
}

// The store a recorded play began with, in the run's fresh store.
void ApplyRecordedPrefs(const Json& prefs, Prefs& store) {
  // Anything but an object, null included, means there is nothing to copy.
  if (!prefs.is_object()) return;
  for (const auto& [key, value] : prefs.items()) {
    // Integers are tested first because is_number is true for them as well, and a 3 would be
    // stored as a float. What is not a number has to be a string, as get<std::string> throws for
    // other types.
    if (value.is_number_integer()) store.SetInt(key, value.get<int>());
    else if (value.is_number()) store.SetFloat(key, value.get<float>());
    else store.SetString(key, value.get<std::string>());
  }
}

}  // namespace

SceneId ParseSceneId(const std::string& scene) {
  int index = 0;
  // The number is tried first, so "3" is a build index; text that does not read as an int is
  // passed on as a file or a name.
  if (ParseNumber(scene, index)) return index;
  return scene;
}

std::filesystem::path DefaultContentDir() {
  // A variable that is set but empty counts as unset and gives the compiled-in folder.
  if (const char* content = std::getenv("SMASHTOWN_CONTENT"); content && *content) return content;
  return SMASHTOWN_CONTENT_DIR;
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto options = ParseOptions(args);
  if (!options) return Fail(err, options.error());
  if (options->help) {
    out << kUsage << "\n";
    return 0;
  }
  std::vector<Probe> probes;
  // Parsed before anything is opened, so a mistyped path ends the run without a window or a loaded
  // scene.
  for (const std::string& path : options->probes) {
    auto probe = Probe::Parse(path);
    if (!probe) {
      return Fail(err, probe.error());
    }
    probes.push_back(std::move(*probe));
  }
  std::optional<InputScript> script;
  if (!options->input.empty()) {
    auto loaded = InputScript::Load(options->input);
    if (!loaded) {
      return Fail(err, loaded.error());
    }
    script = std::move(*loaded);
    // Must come before FrameCount, which divides by the dt that may change here: a 10 s recording
    // at 1/30 needs 300 frames, where the default of 1/60 would count 600.
    if (auto applied = ApplyRecordedStart(script->start(), *options); !applied)
      return Fail(err, applied.error());
  }
  auto frameCount = FrameCount(*options, script);
  if (!frameCount) return Fail(err, frameCount.error());
  const long frames = *frameCount;

  // Opened before the engine and closed after it; the renderer goes before the window, whose
  // GL context it needs.
  std::unique_ptr<Window> window;
  // Locals are destroyed in reverse order of declaration, so moving this above the window, or
  // either of them below the engine, would undo that order.
  std::unique_ptr<Renderer> renderer;
  if (options->window) {
    auto opened = Window::Open({.title = "smashtown run", .size = options->screen, .vsync = false});
    if (!opened) {
      return Fail(err, opened.error());
    }
    window = std::move(*opened);
    auto created = Renderer::Create();
    if (!created) {
      return Fail(err, created.error());
    }
    renderer = std::move(*created);
  }

  // Printed ahead of the engine, which is given the store to open; afterwards the news of a wait
  // would come too late.
  if (!options->prefs.empty() && Prefs::HeldByGame(options->prefs))
    err << "smashtown run: another game holds the store \"" << OneLine(options->prefs.string())
        << "\"; waiting for it to end\n";
  // Class-wide state belongs to the process and not to an engine, so an earlier run in the same
  // process could otherwise leave its values behind.
  ClassStates().ResetAll();
  // Before the engine: the log sink reads it, and the engine's end still writes log lines.
  uint64_t frame = 0;
  Engine engine(EngineOptions{.contentDir = options->content,
                              .prefsFile = options->prefs,
                              .seed = options->seed,
                              .screenSize = options->screen,
                              .waitForDownloads = true});
  if (!engine.buildError().empty()) return Fail(err, engine.buildError());
  if (!engine.storeProblem().empty())
    err << "smashtown run: " << OneLine(engine.storeProblem()) << "\n";
  // Set before the scene loads, so that log lines from loading are printed too, with frame 0. The
  // sink holds frame by reference and so stamps later lines with the frame then running.
  engine.log().SetSink([&](std::string_view line) {
    out << JsonLine(OrderedJson{{"frame", frame}, {"log", std::string(line)}}) << "\n";
  });
  // Recorded preferences go only into the store in memory; a file named by --prefs keeps its own
  // contents. This, the argument and the ad settings come before LoadSceneNow so that the scene
  // starts with them in place.
  if (script && options->prefs.empty()) ApplyRecordedPrefs(script->start().prefs, engine.prefs());
  if (options->argument) engine.levels().SetCurrent(*options->argument);
  if (!options->ads.empty()) {
    ads::SandboxAdNetwork& sandbox = ads::SandboxAdNetwork::Of(engine);
    for (const auto& [key, value] : options->ads) sandbox.Configure(key, value);
  }
  auto loaded = engine.LoadSceneNow(ParseSceneId(options->scene));
  if (!loaded) return Fail(err, loaded.error());
  out << JsonLine(OrderedJson{{"frame", 0}, {"scene", engine.sceneName()}}) << "\n";

  // Declared after the engine and the window it is given, so it is destroyed before them. With
  // --inspect or --watch alone it exists too and gets a null window.
  std::optional<LevelTools> tools;
  if (window || options->inspect || options->watch)
    tools.emplace(engine, window.get(),
                  LevelToolsOptions{.inspect = options->inspect,
                                    .watch = options->watch,
                                    .overlayInScreenshots = options->screenshotOverlay});
  const Inspector* inspector = tools ? tools->inspector() : nullptr;
  // Prints in the order of the --probe options. As frame is captured by reference, the same lambda
  // serves frame 0 and the frames of the loop.
  auto printProbes = [&] {
    for (const Probe& probe : probes)
      out << JsonLine(OrderedJson{{"frame", frame},
                                  {"time", Rounded(engine.time().time)},
                                  {"probe", probe.path()},
                                  {"value", probe.Read(engine, inspector)}})
          << "\n";
  };
  // Draws the frame; the screenshot is of the first frame at its time, else of the last.
  int status = 0;
  auto show = [&](bool last) {
    renderer->Render(engine);
    // The tools are drawn either here, before the capture, or after it below, but not twice. That
    // decides whether the PNG shows them; the window gets them both ways.
    if (tools && tools->overlayInScreenshots()) tools->Draw(*renderer);
    auto& shot = options->screenshot;
    bool due = shot && shot->Due(engine.time().time);
    // A shot asked for at 2 s in a run that ends at 1.5 s does not come due, so the last frame is
    // saved with a note. Testing taken keeps the last frame from replacing a shot already made.
    if (shot && (due || (last && !shot->taken))) {
      shot->taken = true;
      if (!due)
        err << "smashtown run: the run ended at " << Rounded(engine.time().time)
            << " s, before the screenshot's time; it shows the last frame\n";
      // Captured before Present, since the back buffer's content is undefined after a swap. A
      // failed write changes the exit code but lets the run go on.
      if (auto written = Screenshot::Capture(engine.screenSize()).WritePng(shot->file); !written) {
        err << "smashtown run: " << OneLine(written.error()) << "\n";
        status = 1;
      }
    }
    if (tools && !tools->overlayInScreenshots()) tools->Draw(*renderer);
    window->Present();
  };
  if (options->probeEvery > 0) printProbes();
  // With no frames the loop body never runs, so the loaded scene is drawn once here; that also
  // gives a screenshot its picture.
  if (window && frames == 0) show(true);
  // Starts from the present count because the first scene's line is already printed.
  uint64_t scenesSeen = engine.sceneLoads();
  const auto frameTime = std::chrono::duration<double>(options->dt);
  for (long i = 1; i <= frames; ++i) {
    const auto began = std::chrono::steady_clock::now();
    frame = static_cast<uint64_t>(i);
    // Multiplies instead of adding up dt, so no rounding error builds up over a long run: at 1/60,
    // frame 90 asks for what is due at 1.5 s.
    if (script) script->ApplyDue(engine, static_cast<double>(i) * options->dt);
    // Closing does not break out at once: this frame still runs, is drawn and prints its probes as
    // the last one.
    bool closed = window && !window->PumpEvents(engine);  // closing the window ends the run
    engine.Frame(static_cast<float>(options->dt));
    // Stands before the sceneLoads test, so that a load it causes is reported with this frame.
    if (tools) (void)tools->FrameRan();
    // Compares the count and not the name, so loading the same scene again is reported as well.
    if (engine.sceneLoads() != scenesSeen) {
      scenesSeen = engine.sceneLoads();
      out << JsonLine(OrderedJson{{"frame", frame}, {"scene", engine.sceneName()}}) << "\n";
    }
    closed = closed || engine.quitRequested();  // the game quit itself
    bool last = i == frames || closed;
    if (window) show(last);
    // With N = 10 and 25 frames this prints at 10, 20 and 25; with 20 frames the last one prints
    // once, not twice. The tests of probeEvery against 0 come before each %, which would otherwise
    // divide by zero.
    if ((options->probeEvery > 0 && i % options->probeEvery == 0) || (last && (options->probeEvery == 0 || i % options->probeEvery != 0)))
      printProbes();
    if (closed) break;
    // Only watching is held to real time; other runs go as fast as they can. The wait counts from
    // the start of the turn, so the frame's own work is part of it and a slow frame does not
    // sleep.
    if (options->watch) std::this_thread::sleep_until(began + frameTime);
  }
  // Covers a run without frames; with --probe-every, frame 0 was already printed before the loop.
  if (frames == 0 && options->probeEvery == 0) printProbes();
  out.flush();
  return status;
}

}  // namespace st
