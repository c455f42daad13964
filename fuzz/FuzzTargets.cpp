#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/CommandLine.h"
#include "app/Probe.h"
#include "app/RunCommand.h"
#include "host/core/Engine.h"
#include "host/levels/Levels.h"
#include "host/reflect/ClassState.h"

namespace st::fuzz {

namespace fs = std::filesystem;

namespace {

// A folder of this process's own for the files the targets hand to the readers; removed at exit.
const fs::path& Scratch() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "smashtown-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Scratch(), ignored);
    });
    return fs::path(pattern);
  }();
  return folder;
}

fs::path WriteScratch(const std::string& name, std::string_view input) {
  fs::path file = Scratch() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(input.data(),
                                                                 static_cast<std::streamsize>(input.size()));
  return file;
}

EngineOptions BuiltIn() {
  EngineOptions options;
  options.contentDir = SMASHTOWN_CONTENT_DIR;
  return options;
}

// A few frames with the controls held, so the scene's components run on what they loaded.
void Play(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (i == 1) {
      engine.input().SetAxis("Vertical", 1);
      engine.input().SetButton("Fire1", true);
      engine.input().SetKey("space", true);
    }
    engine.Frame(1 / 30.0f);
  }
}

// A scene file, loaded and played as the runner does.
void SceneFile(std::string_view input) {
  fs::path file = WriteScratch("scene.json", input);
  ClassStates().ResetAll();
  Engine engine(BuiltIn());
  if (engine.LoadSceneNow(file.string())) Play(engine, 6);
}

// An input script, applied to the main menu by the runner itself.
void InputScript(std::string_view input) {
  fs::path file = WriteScratch("input.json", input);
  std::ostream nowhere(nullptr);
  RunCommand({"0", "--input", file.string(), "--frames", "40", "--dt", "0.1", "--probe", "gui"},
             nowhere, nowhere);
}

// A probe path, parsed and read on the first level after a moment of play.
void ProbePath(std::string_view input) {
  static Engine* engine = [] {
    ClassStates().ResetAll();
    auto* made = new Engine(BuiltIn());  // kept for the process, like the probes' runner
    made->levels().SetCurrent("0");
    if (!made->LoadSceneNow(std::string("Level"))) std::abort();
    Play(*made, 10);
    return made;
  }();
  auto probe = Probe::Parse(std::string(input));
  if (!probe) return;
  std::ostream nowhere(nullptr);
  nowhere << JsonLine(nlohmann::ordered_json{{"probe", probe->path()}, {"value", probe->Read(*engine)}});
}

// build.json of a copy of the built-in content: the engine starts on it, loads its first scene
// and starts its first level.
void BuildSettingsFile(std::string_view input) {
  static const fs::path content = [] {
    fs::path copy = Scratch() / "content";
    fs::copy(SMASHTOWN_CONTENT_DIR, copy, fs::copy_options::recursive);
    return copy;
  }();
  {
    std::ofstream out(content / "build.json", std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  ClassStates().ResetAll();
  EngineOptions options;
  options.contentDir = content;
  Engine engine(options);
  if (!engine.buildError().empty() || engine.build().scenes.empty()) return;
  if (!engine.LoadSceneNow(0)) return;
  Play(engine, 2);
  if (!engine.build().levels.empty()) {
    engine.levels().Start(engine.build().levels.front().name);
    Play(engine, 2);
  }
}

}  // namespace

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"scene", SceneFile, {"content/scenes", "tests/scenes", "fuzz/corpus/scene"}},
      {"input", InputScript, {"fuzz/corpus/input"}},
      {"probe", ProbePath, {"fuzz/corpus/probes.txt"}, /*json=*/false},
      {"build", BuildSettingsFile, {"content/build.json", "fuzz/corpus/build"}},
  };
  return targets;
}

const Target* FindTarget(std::string_view name) {
  for (const Target& target : Targets())
    if (name == target.name) return &target;
  return nullptr;
}

}  // namespace st::fuzz
