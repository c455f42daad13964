#include "app/PlayCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <thread>

#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"
#include "host/render/Renderer.h"
#include "host/render/Screenshot.h"
#include "host/render/Window.h"

namespace st {

namespace {

const char* const kUsage =
    "usage: smashtown play [--seconds S] [--content DIR] [--prefs FILE] "
    "[--screenshot-at SECONDS FILE.png]";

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
    if (++shown > 8) break;
    Vec3 at = root->transform().position();
    Vec3 turn = root->transform().eulerAngles();
    out << "           " << root->name << Format(" at (%.2f, %.2f, %.2f)", at.x, at.y, at.z)
        << Format(" turned (%.0f, %.0f, %.0f)\n", turn.x, turn.y, turn.z);
  }
}

// The game in a window, in real time, until the window closes (or `seconds` of real time
// pass); the exit status, or nothing when no window opens.
std::optional<int> PlayInWindow(const std::filesystem::path& content,
                                const std::filesystem::path& prefs, std::optional<double> seconds,
                                std::optional<ScreenshotRequest> screenshot, std::ostream& out,
                                std::ostream& err) {
  auto opened = Window::Open({});
  if (!opened) {
    err << "smashtown play: " << opened.error() << "\n";
    return std::nullopt;
  }
  std::unique_ptr<Window> window = std::move(*opened);
  auto renderer = Renderer::Create();
  if (!renderer) {
    err << "smashtown play: " << renderer.error() << "\n";
    return 2;
  }
  Engine engine(EngineOptions{
      .contentDir = content, .prefsFile = prefs, .screenSize = window->size(), .headless = false});
  engine.log().SetSink([&](std::string_view line) { err << "log: " << line << "\n"; });
  auto loaded = engine.LoadSceneNow(0);
  if (!loaded) {
    err << "smashtown play: " << loaded.error() << "\n";
    return 2;
  }
  out << "smashtown: playing " << engine.sceneName() << " in a window; close it to quit\n";

  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);  // without vsync: 60 frames a second
  const auto start = Clock::now();
  auto last = start;
  int status = 0;
  while (window->PumpEvents(engine)) {
    auto now = Clock::now();
    engine.Frame(std::chrono::duration<float>(now - last).count());
    last = now;
    (*renderer)->Render(engine);
    // A play that ends before the screenshot's time (a slow first frame) shows its last frame.
    bool ending = seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *seconds;
    bool due = screenshot && screenshot->Due(engine.time().time);
    if (screenshot && (due || (ending && !screenshot->taken))) {
      screenshot->taken = true;
      if (!due)
        err << "smashtown play: the play ended at " << engine.time().time
            << " s, before the screenshot's time; it shows the last frame\n";
      if (auto written = Screenshot::Capture(engine.screenSize()).WritePng(screenshot->file); !written) {
        err << "smashtown play: " << written.error() << "\n";
        status = 1;
      } else {
        out << "smashtown: screenshot at " << engine.time().time << " s: "
            << screenshot->file.string() << "\n";
      }
    }
    window->Present();
    if (engine.quitRequested() || ending) break;
    if (!window->vsync()) std::this_thread::sleep_until(now + kFrame);
  }
  return status;
}

}  // namespace

int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<double> secondsGiven;
  std::optional<ScreenshotRequest> screenshot;
  std::filesystem::path content = DefaultContentDir();
  std::filesystem::path prefs = Prefs::DefaultFile();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--screenshot-at") {
      char* end = nullptr;
      double at = i + 2 < args.size() ? std::strtod(args[i + 1].c_str(), &end) : -1;
      if (i + 2 >= args.size() || end != args[i + 1].c_str() + args[i + 1].size() || at < 0) {
        err << "smashtown play: --screenshot-at needs SECONDS and FILE.png\n" << kUsage << "\n";
        return 2;
      }
      screenshot = ScreenshotRequest{.seconds = at, .file = args[i + 2]};
      i += 2;
      continue;
    }
    if (i + 1 >= args.size()) {
      err << "smashtown play: " << args[i] << " needs a value\n" << kUsage << "\n";
      return 2;
    }
    const std::string& value = args[++i];
    if (args[i - 1] == "--seconds") {
      char* end = nullptr;
      secondsGiven = std::strtod(value.c_str(), &end);
      if (end != value.c_str() + value.size() || *secondsGiven < 0) {
        err << "smashtown play: --seconds needs a number, got \"" << value << "\"\n";
        return 2;
      }
    } else if (args[i - 1] == "--content") {
      content = value;
    } else if (args[i - 1] == "--prefs") {
      prefs = value;
    } else {
      err << "smashtown play: unknown option " << args[i - 1] << "\n" << kUsage << "\n";
      return 2;
    }
  }

  if (Window::DisplayAvailable()) {
    if (auto status = PlayInWindow(content, prefs, secondsGiven, screenshot, out, err)) return *status;
    if (screenshot) return 2;
    err << "smashtown play: no window, so the headless demo instead\n";
  } else if (screenshot) {
    err << "smashtown play: --screenshot-at needs a display (DISPLAY, WAYLAND_DISPLAY or "
           "SDL_VIDEODRIVER=offscreen)\n";
    return 2;
  }

  const double seconds = secondsGiven.value_or(10);
  out << "smashtown: headless demo (no display); " << seconds
      << " s of the first scene\n";
  Engine engine(EngineOptions{.contentDir = content, .prefsFile = prefs});
  engine.log().SetSink([&](std::string_view line) { out << "           log: " << line << "\n"; });
  auto loaded = engine.LoadSceneNow(0);
  if (!loaded) {
    err << "smashtown play: " << loaded.error() << "\n";
    return 2;
  }
  constexpr float kFrame = 1.0f / 60.0f;
  auto frames = static_cast<long>(seconds * 60);
  Report(engine, out);
  std::string scene = engine.sceneName();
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
