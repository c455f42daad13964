// Shared by the engine scenario tests: a trace of hooks, two small components that scene
// fixtures name ("CoreProbe", "CoreMarker"), and a temporary directory for content written by
// a test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Engine.h"
#include "host/reflect/Fields.h"
#include "host/reflect/TypeRegistry.h"

namespace st::coretest {

// Every hook a test component gets, as "Label.Hook@frame".
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

inline void Note(const Engine& engine, const std::string& entry) {
  Trace().push_back(entry + "@" + std::to_string(engine.time().frameCount));
}

// Position of an entry in the trace; npos when absent.
inline size_t IndexOf(std::string_view entry) {
  const auto& trace = Trace();
  auto found = std::find(trace.begin(), trace.end(), entry);
  return found == trace.end() ? std::string::npos : static_cast<size_t>(found - trace.begin());
}

inline bool Has(std::string_view entry) { return IndexOf(entry) != std::string::npos; }

// Entries containing every one of the given pieces of text.
inline std::vector<std::string> Matching(std::initializer_list<std::string_view> pieces) {
  std::vector<std::string> found;
  for (const std::string& entry : Trace())
    if (std::all_of(pieces.begin(), pieces.end(),
                    [&](std::string_view piece) { return entry.find(piece) != std::string::npos; }))
      found.push_back(entry);
  return found;
}

inline std::string Dump() {
  std::string text;
  for (const std::string& entry : Trace()) text += entry + "\n";
  return text;
}

class CoreMarker : public Component {
 public:
  ST_COMPONENT(CoreMarker)
  static void Describe(Fields<CoreMarker>& f) { f.Field("text", &CoreMarker::text); }
  std::string text;
};

// Records every hook under its label (its object's name unless "label" is set).
class CoreProbe : public Component {
 public:
  ST_COMPONENT(CoreProbe)
  static void Describe(Fields<CoreProbe>& f) {
    f.Field("label", &CoreProbe::label)
        .Field("number", &CoreProbe::number)
        .Field("count", &CoreProbe::count)
        .Field("target", &CoreProbe::target)
        .Field("buddy", &CoreProbe::buddy)
        .Field("prefab", &CoreProbe::prefab)
        .Field("list", &CoreProbe::list);
  }

  std::string label;
  float number = 0;
  int count = 0;
  Ref<SceneObject> target;
  Ref<CoreProbe> buddy;
  Template prefab;
  std::vector<int> list;
  int awakes = 0;

  std::string Label() const { return label.empty() ? object().name : label; }
  void Rec(std::string_view hook) const { Note(engine(), Label() + "." + std::string(hook)); }

  void Awake() override {
    ++awakes;
    Rec("Awake");
  }
  void OnEnable() override { Rec("OnEnable"); }
  void OnDisable() override { Rec("OnDisable"); }
  void Start() override { Rec("Start"); }
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void FixedUpdate() override { Rec("FixedUpdate"); }
  void OnGUI() override {
    static constexpr const char* kNames[] = {"MouseDown", "MouseUp", "KeyDown", "Text", "Repaint"};
    Rec(std::string("OnGUI:") + kNames[static_cast<int>(engine().guiEvent().type)]);
  }
};

inline void RegisterCoreTypes() {
  Types().Register<CoreMarker>();
  Types().Register<CoreProbe>();
}

// An engine that reads the built-in content folder (sounds, clips, pictures, templates).
inline EngineOptions ContentOptions() {
  EngineOptions options;
  options.contentDir = SMASHTOWN_CONTENT_DIR;
  return options;
}

inline std::string SceneFixture(std::string_view name) {
  return std::string(SMASHTOWN_TEST_SCENES) + "/" + std::string(name);
}

// A directory of files written by the test, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "smashtown-core-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path Write(const std::string& relative, std::string_view text) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // Copies a fixture scene into scenes/ here and returns the name a build file gives it: the
  // scene files of a build lie inside its content folder.
  std::string CopyFixture(std::string_view name) const {
    std::filesystem::create_directories(path_ / "scenes");
    std::filesystem::copy_file(SceneFixture(name), path_ / "scenes" / name,
                               std::filesystem::copy_options::overwrite_existing);
    return "scenes/" + std::string(name);
  }

 private:
  std::filesystem::path path_;
};

// Loads a scene file into the engine, failing the test when it does not load.
inline void MustLoad(Engine& engine, const std::string& file) {
  auto loaded = engine.LoadSceneNow(file);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
}

}  // namespace st::coretest
