#include "app/PlayCommand.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"

namespace st {

namespace {

const char* const kUsage =
    "usage: smashtown play [--seconds S] [--content DIR] [--prefs FILE]";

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

}  // namespace

int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  double seconds = 10;
  std::filesystem::path content = DefaultContentDir();
  std::filesystem::path prefs = Prefs::DefaultFile();
  for (size_t i = 0; i < args.size(); ++i) {
    if (i + 1 >= args.size()) {
      err << "smashtown play: " << args[i] << " needs a value\n" << kUsage << "\n";
      return 2;
    }
    const std::string& value = args[++i];
    if (args[i - 1] == "--seconds") {
      char* end = nullptr;
      seconds = std::strtod(value.c_str(), &end);
      if (end != value.c_str() + value.size() || seconds < 0) {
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

  out << "smashtown: headless demo (the window comes with the renderer); " << seconds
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
