/*
 * Runs the game for a player, in a window in real time or, without a display, as a headless demo
 * that prints what the scene does. PlayCommand reads the arguments into PlayOptions, turns away
 * combinations that do not fit and a store another game holds, then tries PlayInWindow or runs the
 * demo. Both ways start alike: StartGame, then the level argument, then LoadScene, then the frame
 * loop. The status is 0 for a finished play, 1 for a recording or screenshot that could not be
 * written and 2 for a play that could not start.
 */
#include "app/PlayCommand.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <thread>

#include "app/CommandLine.h"
#include "app/InputRecorder.h"
#include "app/LevelTools.h"
#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/levels/Levels.h"
#include "host/prefs/Prefs.h"
#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"
#include "host/render/Window.h"

namespace st {

namespace {

const char* const kUsage =
    "usage: smashtown play [SCENE] [options]\n"
    "  SCENE                       a scene file, build index or name (default: the first)\n"
    "  --arg TEXT                  the level's argument string\n"
    "  --seed N                    the seed of the random generator (default 1)\n"
    "  --seconds S                 quit after S seconds (default: when the window closes; the\n"
    "                              headless demo runs 10 s)\n"
    "  --content DIR               the content folder (default: the built-in game)\n"
    "  --prefs FILE                the preferences store (default: the player's own)\n"
    "  --record FILE               write what the player does as a run --input file\n"
    "  --watch                     reload the scene when its files change\n"
    "  --inspect OBJECT            open the inspector (F1) on this object\n"
    "  --screenshot-at S FILE.png  write the frame at S seconds of game time as a PNG\n"
    "  --screenshot-overlay        with --screenshot-at: the screenshot shows the inspector too\n"
    "Without a display it runs a headless demo; for a window start it under Xvfb\n"
    "(xvfb-run -a) or with SDL_VIDEODRIVER=offscreen.";

// The demo turns seconds into a frame count of type long: 1e7 * 60 is 600000000, which fits even
// 32 bits.
constexpr double kLongestPlay = 1e7;  // seconds, for --seconds

struct PlayOptions {
  std::string scene;                   // a file, build index or name; empty: the first scene
  std::optional<std::string> argument;  // the level's argument string
  uint64_t seed = 1;
  std::optional<double> seconds;       // of real time; none: until the window closes
  std::filesystem::path content = DefaultContentDir();
  std::filesystem::path prefs = Prefs::DefaultFile();
  std::optional<ScreenshotRequest> screenshot;
  bool screenshotOverlay = false;
  std::filesystem::path record;        // write what the player does here
  bool watch = false;
  std::optional<std::string> inspect;
};

// The pattern may use up to three doubles; printf passes over those it has no place for. Text past
// 95 characters is cut.
std::string Format(const char* pattern, double a, double b, double c) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

// Prints each second what the scene's top objects are doing.
void Report(Engine& engine, std::ostream& out) {
  out << Format("[%6.2f s] ", engine.time().time, 0, 0) << engine.sceneName() << ", "
      << engine.objectCount() << " objects\n";
  size_t shown = 0;
  for (SceneObject* root : engine.roots()) {
    if (!root->activeInHierarchy() || root->components().empty()) continue;
    // Inactive and empty roots do not count towards the eight, so the list ends at the ninth root
    // that would be shown.
    if (++shown > 8) break;
    Vec3 at = root->transform().position();
    Vec3 turn = root->transform().eulerAngles();
    out << "           " << root->name << Format(" at (%.2f, %.2f, %.2f)", at.x, at.y, at.z)
        << Format(" turned (%.0f, %.0f, %.0f)\n", turn.x, turn.y, turn.z);
  }
}

// Says what went wrong as the engine started and attaches the log; false, with the reason on
// `err`, when the game cannot start.
bool StartGame(Engine& engine, Log::Sink sink, std::ostream& err) {
  // Only a build error stops the start; a store problem is told and the game goes on. The sink is
  // set before LoadScene runs, so lines logged while the scene loads reach it.
  if (!engine.buildError().empty()) {
    err << "smashtown play: " << OneLine(engine.buildError()) << "\n";
    return false;
  }
  if (!engine.storeProblem().empty())
    err << "smashtown play: " << OneLine(engine.storeProblem()) << "\n";
  engine.log().SetSink(std::move(sink));
  return true;
}

// The scene the command line names, else the first; false, with the reason on `err`.
bool LoadScene(Engine& engine, const PlayOptions& options, std::ostream& err) {
  auto loaded = engine.LoadSceneNow(options.scene.empty() ? SceneId(0) : ParseSceneId(options.scene));
  if (!loaded) err << "smashtown play: " << OneLine(loaded.error()) << "\n";
  return loaded.ok();
}

// The game in a window, in real time, until the window closes (or `seconds` of real time
// pass); the exit status, or nothing when no window opens.
std::optional<int> PlayInWindow(PlayOptions& options, std::ostream& out, std::ostream& err) {
  // Nothing is returned only here, which is what sends PlayCommand to the demo; later failures
  // give a status.
  auto opened = Window::Open({});
  if (!opened) {
    err << "smashtown play: " << OneLine(opened.error()) << "\n";
    return std::nullopt;
  }
  // Window, renderer, engine, recorder and tools are declared in this order and go in reverse: the
  // tools let go of the window and the recorder while both still exist.
  std::unique_ptr<Window> window = std::move(*opened);
  auto renderer = Renderer::Create();
  if (!renderer) {
    err << "smashtown play: " << OneLine(renderer.error()) << "\n";
    return 2;
  }
  // A recorded play runs each frame for 1/60 s of game time, as its replay will, and waits for
  // downloads as the runner does.
  const bool recording = !options.record.empty();
  constexpr double kRecordedFrame = 1.0 / 60.0;
  Engine engine(EngineOptions{.contentDir = options.content,
                              .prefsFile = options.prefs,
                              .setAsideUnreadableStore = true,
                              .seed = options.seed,
                              .screenSize = window->size(),
                              .headless = false,
                              .waitForDownloads = recording});
  if (!StartGame(engine, [&](std::string_view line) { err << "log: " << line << "\n"; }, err))
    return 2;
  if (options.argument) engine.levels().SetCurrent(*options.argument);
  // Taken before LoadScene, as a loading scene may already change the store and a replay has to
  // begin with what was there first. The scene's name follows once it is loaded.
  RecordedStart start{.seed = options.seed,
                      .dt = kRecordedFrame,
                      .screen = engine.screenSize(),
                      .argument = options.argument,
                      .prefs = InputRecorder::PrefsJson(engine)};
  if (!LoadScene(engine, options, err)) return 2;
  std::unique_ptr<InputRecorder> recorder;
  if (recording) {
    const SceneId scene = engine.currentScene();
    start.scene = engine.sceneIndex() >= 0 ? engine.sceneName() : std::get<std::string>(scene);
    // Opened after the scene has loaded: Open empties an existing file, so a mistyped scene does
    // not cost an earlier recording.
    auto made = InputRecorder::Open(options.record, start);
    if (!made) {
      err << "smashtown play: " << OneLine(made.error()) << "\n";
      return 2;
    }
    recorder = std::move(*made);
  }
  LevelTools tools(engine, window.get(),
                   LevelToolsOptions{.inspect = options.inspect,
                                     .watch = options.watch,
                                     .overlayInScreenshots = options.screenshotOverlay,
                                     .recorder = recorder.get()});
  out << "smashtown: playing " << engine.sceneName() << " in a window; close it to quit"
      << (options.inspect ? "" : " (F1: the inspector)") << "\n";

  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);  // without vsync: 60 frames a second
  const auto began = Clock::now();
  auto last = began;
  int status = 0;
  auto& screenshot = options.screenshot;
  while (window->PumpEvents(engine)) {
    auto now = Clock::now();
    // When recording, the game's clock follows the frames, not real time: at 30 frames a second a
    // real second moves the game 0.5 s. Otherwise the step is the time since the last frame began
    // or, for the first frame, since began.
    engine.Frame(recording ? static_cast<float>(kRecordedFrame) : std::chrono::duration<float>(now - last).count());
    last = now;
    // A recording that cannot be written ends the play, while a failed screenshot below only sets
    // the status.
    if (auto written = tools.FrameRan(); !written) {
      err << "smashtown play: " << written.error() << "\n";
      status = 1;
      break;
    }
    (*renderer)->Render(engine);
    // One of the two Draw calls runs: here the overlay gets into the captured picture, after the
    // capture it shows only in the window.
    if (tools.overlayInScreenshots()) tools.Draw(**renderer);
    // A play that ends before the screenshot's time (a slow first frame) shows its last frame.
    bool ending = options.seconds && std::chrono::duration<double>(Clock::now() - began).count() >= *options.seconds;
    // due goes by game time, ending by real time. With --seconds 2 and a recording at 30 frames a
    // second only 1 s of game time passes, so a screenshot at 1.5 s is taken on the last frame.
    bool due = screenshot && screenshot->Due(engine.time().time);
    if (screenshot && (due || (ending && !screenshot->taken))) {
      // Set before the file is written, so a failed write is not repeated when the play ends.
      screenshot->taken = true;
      if (!due)
        err << "smashtown play: the play ended at " << engine.time().time
            << " s, before the screenshot's time; it shows the last frame\n";
      if (auto written = Screenshot::Capture(engine.screenSize()).WritePng(screenshot->file); !written) {
        err << "smashtown play: " << OneLine(written.error()) << "\n";
        status = 1;
      } else {
        out << "smashtown: screenshot at " << engine.time().time << " s: "
            << screenshot->file.string() << "\n";
      }
    }
    if (!tools.overlayInScreenshots()) tools.Draw(**renderer);
    window->Present();
    if (engine.quitRequested() || ending) break;
    // Counted from the frame's start: after 5 ms of work it sleeps about 11.7 ms, and a frame that
    // took longer than 16.7 ms does not wait.
    if (!window->vsync()) std::this_thread::sleep_until(now + kFrame);
  }
  if (recorder)
    out << "smashtown: recorded the play in " << recorder->file().string() << "; replay it with "
        << "smashtown run --input " << recorder->file().string() << "\n";
  return status;
}

}  // namespace

int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PlayOptions options;
  auto fail = [&](const std::string& message) {
    err << "smashtown play: " << OneLine(message) << "\n";
    return 2;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Arguments are read in order: a mistake before --help is reported instead of the usage, and
    // in "--arg --help" it is the value.
    if (IsHelp(arg)) {
      out << kUsage << "\n";
      return 0;
    }
    if (arg.rfind("--", 0) != 0) {
      if (!options.scene.empty()) return fail("a second scene \"" + arg + "\"");
      options.scene = arg;
      continue;
    }
    if (arg == "--watch" || arg == "--screenshot-overlay") {
      (arg == "--watch" ? options.watch : options.screenshotOverlay) = true;
      continue;
    }
    if (arg == "--screenshot-at") {
      double at = 0;
      // With i at 0 at least three arguments are needed: the option, the seconds and the file. The
      // loop's own ++i steps past the last.
      if (i + 2 >= args.size() || !ParseNumber(args[i + 1], at) || at < 0)
        return fail("--screenshot-at needs SECONDS and FILE.png");
      options.screenshot = ScreenshotRequest{.seconds = at, .file = args[i + 2]};
      i += 2;
      continue;
    }
    // Tested before the value is asked for, so a misspelt last option is called unknown and not
    // short of a value.
    if (arg != "--seconds" && arg != "--seed" && arg != "--arg" && arg != "--content" &&
        arg != "--prefs" && arg != "--record" && arg != "--inspect")
      return fail("unknown option " + arg + " (smashtown play --help lists them)");
    if (i + 1 >= args.size()) return fail(arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--seconds") {
      double seconds = 0;
      if (!ParseNumber(value, seconds) || seconds < 0 || seconds > kLongestPlay)
        return fail("--seconds needs a number of seconds, 0 to 10000000, got \"" + value + "\"");
      options.seconds = seconds;
    } else if (arg == "--seed") {
      // "-1", "1.5" and numbers past 64 bits fail, as all of the text must be an unsigned number.
      if (!ParseNumber(value, options.seed)) return fail("--seed needs a whole number, got \"" + value + "\"");
    } else if (arg == "--arg") {
      options.argument = value;
    } else if (arg == "--content") {
      options.content = value;
    } else if (arg == "--prefs") {
      options.prefs = value;
    } else if (arg == "--record") {
      options.record = value;
    } else {
      options.inspect = value;
    }
  }
  if (options.screenshotOverlay && !options.screenshot)
    return fail("--screenshot-overlay goes with --screenshot-at");
  // A replay loads the files as they are then, not as they were at each reload.
  if (!options.record.empty() && options.watch)
    return fail("--record and --watch do not go together: a replay could not reload the files as they were");

  // Two games on one store would each write over the other's progress.
  if (Prefs::HeldByGame(options.prefs))
    return fail("the game is already running on \"" + options.prefs.string() +
                "\"; quit it first, or give this one another --prefs FILE");

  if (Window::DisplayAvailable()) {
    if (auto status = PlayInWindow(options, out, err)) return *status;
    // Reached when a display is there but no window opened; PlayInWindow has given the reason, and
    // the demo draws no picture to save.
    if (options.screenshot) return 2;
    err << "smashtown play: no window, so the headless demo instead\n";
  } else if (options.screenshot || !options.record.empty() || options.watch || options.inspect) {
    err << "smashtown play: --screenshot-at, --record, --watch and --inspect need a display "
           "(DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER=offscreen)\n";
    return 2;
  }

  const double seconds = options.seconds.value_or(10);
  out << "smashtown: headless demo (no display); " << seconds << " s of the first scene\n"
      << "smashtown: for a window, start it under Xvfb (xvfb-run -a smashtown play) or with "
         "SDL_VIDEODRIVER=offscreen\n";
  Engine engine(EngineOptions{.contentDir = options.content,
                              .prefsFile = options.prefs,
                              .setAsideUnreadableStore = true,
                              .seed = options.seed});
  if (!StartGame(engine, [&](std::string_view line) { out << "           log: " << line << "\n"; },
                 err))
    return 2;
  if (options.argument) engine.levels().SetCurrent(*options.argument);
  if (!LoadScene(engine, options, err)) return 2;
  constexpr float kFrame = 1.0f / 60.0f;
  // The default 10 s gives 600 frames. Fractions are cut: 0.99 s is 59.4, so 59 frames.
  auto frames = static_cast<long>(seconds * 60);
  Report(engine, out);
  std::string scene = engine.sceneName();
  // No waiting between frames: the demo runs as fast as it can, with the first report before frame
  // 1 and one after each 60th, eleven in all for 10 s.
  for (long i = 1; i <= frames; ++i) {
    engine.Frame(kFrame);
    if (engine.sceneName() != scene) {
      scene = engine.sceneName();
      out << "           scene: " << scene << "\n";
    }
    if (i % 60 == 0) Report(engine, out);
  }
  return 0;
}

}  // namespace st
