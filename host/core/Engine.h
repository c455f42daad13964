// Engine: owns the scene and everything a frame needs (time, random, log, input, routines,
// delayed calls, the preferences store, the level facility), and runs the frame.
//
// One frame, in this order:
//   1. fixed steps while the accumulated scaled time allows (0.02 s; none at time scale 0):
//      fixed hooks, the physics step, then routines waiting for the physics step;
//   2. input is sampled;
//   3. first-active hooks of components that have not had theirs, then per-frame hooks;
//   4. routines whose wait has ended, then delayed calls that are due;
//   5. animation, then the hook after the animator moved;
//   6. late hooks;
//   7. GUI passes: one for each input event, then a drawing pass;
//   8. end of frame: objects marked for destruction go, a requested scene load happens, and the
//      preferences written this frame are committed.
// Objects created during a frame get their creation hook at once and their first-active hook in
// the next frame.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/core/DelayedCalls.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Result.h"
#include "host/core/RoutineScheduler.h"
#include "host/core/SceneObject.h"
#include "host/core/TagIndex.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/io/Asset.h"
#include "host/io/BuildSettings.h"
#include "host/io/Template.h"

namespace st {

class Prefs;
class Levels;
class PhysicsWorld;
class AnimationSystem;
class AudioDevice;
class Gui;
class UiSystem;
class TemplateLibrary;
struct LoadedScene;

struct EngineOptions {
  std::filesystem::path contentDir{};  // holds build.json, scenes/, templates/ and assets
  std::filesystem::path prefsFile{};   // empty: a fresh store in memory
  // A store file that is not a store (damaged, or someone else's): false plays on a store in
  // memory and leaves the file alone; true (the game) keeps it untouched under another name
  // and starts a fresh store in its place. Either way storeProblem() says so.
  bool setAsideUnreadableStore = false;
  uint64_t seed = 1;
  Vec2 screenSize = {1280, 720};     // GUI pixels
  bool headless = true;              // false: sound plays through the sound card
  // The game waits for each download's reply in the frame that first asks after it, so a run
  // (or a recorded play) takes the same course whatever the network's speed; false lets frames
  // go on meanwhile, as a player expects.
  bool waitForDownloads = false;
};

// A scene named by build index, by name, or by file path.
using SceneId = std::variant<int, std::string>;

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame of `unscaledDelta` real seconds (clamped to Time::kMaximumDeltaTime).
  void Frame(float unscaledDelta);

  // ---- services ----
  const Time& time() const { return time_; }
  float deltaTime() const { return time_.deltaTime; }
  float timeScale() const { return time_.timeScale; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Input& input() { return input_; }
  Prefs& prefs() { return *prefs_; }
  Levels& levels() { return *levels_; }
  PhysicsWorld& physics() { return *physics_; }
  AnimationSystem& animation() { return *animation_; }
  AudioDevice& audio() { return *audio_; }
  Gui& gui() { return *gui_; }
  UiSystem& ui() { return *ui_; }
  bool headless() const { return options_.headless; }
  bool waitsForDownloads() const { return options_.waitForDownloads; }
  // Every web address a headless engine was asked to open, oldest first (see UrlOpener.h).
  std::vector<std::string>& openedUrls() { return openedUrls_; }
  const BuildSettings& build() const { return build_; }
  // The app's own folder for files it keeps (cached pictures), beside the preferences store: the
  // store's file name with ".data" for its extension. Made when first written to; a store in
  // memory gets a temporary one, which goes with the engine.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // Asks the app to quit: the window closes, the runner ends its run after this frame.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  // Why content/build.json did not load (also in the log); the build is then empty.
  const std::string& buildError() const { return buildError_; }
  // Why the store file could not be used, and what the engine did instead (also in the log).
  const std::string& storeProblem() const { return storeProblem_; }
  const std::filesystem::path& contentDir() const { return options_.contentDir; }
  Vec2 screenSize() const { return options_.screenSize; }
  void SetScreenSize(Vec2 size) {
    options_.screenSize = size;
    input_.SetScreenSize(size);
  }
  AssetCache& assets() { return assets_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  // The event of the GUI pass now running (Repaint for the drawing pass).
  const InputEvent& guiEvent() const { return *guiEvent_; }

  // ---- scenes ----
  // Loads a scene at once, replacing the current one; for the runner, tools and tests.
  Result<void> LoadSceneNow(const SceneId& scene);
  // Asks for a scene load at the end of this frame (the game's way).
  void LoadScene(const SceneId& scene) { pendingLoad_ = scene; }
  const std::string& sceneName() const { return sceneName_; }
  int sceneIndex() const { return sceneIndex_; }  // -1 for a scene loaded from a file path
  // The running scene as a load names it again: its build index, or the file it came from.
  SceneId currentScene() const;
  uint64_t sceneLoads() const { return sceneLoads_; }  // scenes loaded so far
  // Finds the template of that name: the current scene's own, else content/templates/NAME.json.
  Result<Template> FindTemplate(std::string_view name);
  TemplateLibrary& templates() { return *templates_; }

  // ---- objects ----
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Clones an object (a template or one of the scene) with its children and components at a
  // world position and rotation, optionally under a parent. References into the clone's own
  // hierarchy point at the clone's parts.
  SceneObject& Clone(const SceneObject& original, Vec3 position, Quat rotation,
                     Transform* parent = nullptr);
  SceneObject& Clone(const SceneObject& original);
  SceneObject& Clone(const Template& original, Vec3 position, Quat rotation,
                     Transform* parent = nullptr) {
    return Clone(*original, position, rotation, parent);
  }
  // Destroys an object with its children at the end of this frame, or of the frame in which
  // `delay` seconds of game time have passed.
  void Destroy(SceneObject& object, float delay = 0);
  void Destroy(Component& component);
  // Keeps an object (its root) across scene loads.
  void DontDestroyOnLoad(SceneObject& object);

  // First active object with this name ("Player") or path ("Canvas/Panel").
  SceneObject* Find(std::string_view nameOrPath) const;
  // An object by path from the root, active or not.
  SceneObject* FindByPath(std::string_view path) const;
  // The first active object with this tag in scene order (kept objects first, then the scene's,
  // each root before its children); it looks only at the objects with that tag.
  SceneObject* FindWithTag(std::string_view tag) const;
  // Every active object with this tag, in scene order.
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // The same into a caller's buffer (cleared first), so a steady frame need not allocate.
  void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& found) const;
  // Whether `a` comes before `b` in scene order (as the finders above have it).
  bool ComesBefore(const SceneObject& a, const SceneObject& b) const;
  // Every root: objects kept across loads first, then the scene's own.
  std::vector<SceneObject*> roots() const;
  // The same without building a list; `visit` must not add or remove roots.
  template <typename Visit>
  void ForEachRoot(Visit&& visit) const {
    for (const auto& root : keptRoots_) visit(*root);
    for (const auto& root : sceneRoots_) visit(*root);
  }
  size_t objectCount() const;

  // ---- called by the host's own parts ----
  void ObjectJoined(SceneObject& root);  // a staged hierarchy becomes part of the scene
  void ComponentAdded(Component& component);
  void ActiveChanged(Component& component);
  TagIndex& tagIndex() { return tags_; }
  // Objects moved in the hierarchy: scene order is worked out again when next needed.
  void SceneOrderChanged() { sceneOrderStale_ = true; }
  std::unique_ptr<SceneObject> DetachRoot(SceneObject& root);
  void AdoptRoot(std::unique_ptr<SceneObject> root);
  // Puts a child under a parent while neither is in the scene yet (loading, cloning).
  static void AttachStagedChild(SceneObject& parent, std::unique_ptr<SceneObject> child);

 private:
  class HookList;
  void ApplyFirstRunPrefs();
  void FixedSteps();
  void StartPending();
  void RunGuiPasses();
  void EndFrame();
  void DestroyMarked();
  void DestroyObjects(std::vector<SceneObject*> objects);
  void DestroyAll(std::vector<std::unique_ptr<SceneObject>>& roots);
  void AdoptScene(LoadedScene scene);
  SceneObject* FirstInScene(const std::function<bool(const SceneObject&)>& match) const;
  void Join(SceneObject& object);
  void NumberInSceneOrder(SceneObject& object) const;
  void RefreshSceneOrder() const;
  void Attach(Component& component);
  void Detach(Component& component);
  template <typename Hook>
  void RunHook(int list, Hook hook);

  EngineOptions options_;
  Time time_;
  double fixedAccumulator_ = 0;
  Random random_;
  Log log_;
  Input input_;
  RoutineScheduler routines_{time_};
  DelayedCalls delayedCalls_{time_, log_};
  BuildSettings build_;
  std::string buildError_;
  AssetCache assets_{options_.contentDir};
  std::unique_ptr<Prefs> prefs_;
  std::string storeProblem_;
  std::unique_ptr<Levels> levels_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<UiSystem> ui_;
  const InputEvent* guiEvent_ = nullptr;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  std::filesystem::path dataFolder_;
  bool temporaryData_ = false;  // the data folder goes with the engine

  std::string sceneName_;
  int sceneIndex_ = -1;
  std::filesystem::path sceneFile_;  // the file of a scene loaded by path; empty otherwise
  uint64_t sceneLoads_ = 0;
  std::optional<SceneId> pendingLoad_;
  TagIndex tags_;  // before the roots, so it outlives every object
  // Scene order, for the finders: objects are numbered as they join at the end of the scene,
  // and all again when something else changed the order.
  mutable uint64_t nextSceneOrder_ = 0;
  mutable bool sceneOrderStale_ = false;
  std::vector<std::unique_ptr<SceneObject>> keptRoots_;   // survive scene loads
  std::vector<std::unique_ptr<SceneObject>> sceneRoots_;

  std::vector<std::unique_ptr<HookList>> hookLists_;
  std::vector<Component*> pendingStart_;
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
};

}  // namespace st
