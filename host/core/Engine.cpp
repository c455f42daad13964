/*
 * Runs the game frame and owns the scene tree, moving each component through creation, enabling,
 * starting, per-frame hooks and removal. A hierarchy is built detached, put in the tree and then
 * joined, which runs the creation hooks and queues the enabled components for their start; once
 * started, they enter one list for each frame hook they override. Removal is only marked while
 * hooks run and is carried out at the end of the frame, so raw pointers in the lists and queues
 * stay valid during a pass. Scene loads requested in a frame wait for the same point. Finders
 * share a lazily refreshed numbering of the tree.
 */
#include "host/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <unistd.h>

#include "host/anim/AnimationSystem.h"
#include "host/audio/AudioDevice.h"
#include "host/core/FreedMemory.h"
#include "host/gui/Gui.h"
#include "host/io/ContentPath.h"
#include "host/io/SceneLoader.h"
#include "host/io/TemplateLibrary.h"
#include "host/levels/Levels.h"
#include "host/physics/PhysicsWorld.h"
#include "host/prefs/GameStore.h"
#include "host/reflect/Fields.h"
#include "host/ui/UiSystem.h"

namespace st {

// The components that override one frame hook, in the order they started. A component that
// stops leaves a hole that is closed after the pass, so a pass never shifts what it walks.
class Engine::HookList {
 public:
  // A component's hookSlots_ entry for this hook is its index here, so the two must change
  // together. Null marks a component that left since the last Compact.
  std::vector<Component*> items;
  size_t holes = 0;

  // Closes the gaps in place and keeps the order. With [A, null, C], C moves from slot 2 to slot 1
  // and the list shrinks to two. Writing during the walk is sound because kept never runs ahead of
  // the entry being read.
  void Compact(int hook) {
    if (holes == 0) return;
    size_t kept = 0;
    for (Component* component : items) {
      if (!component) continue;
      component->hookSlots_[hook] = static_cast<int32_t>(kept);
      items[kept++] = component;
    }
    items.resize(kept);
    holes = 0;
  }
};

namespace {

// These numbers index hookLists_, kListBits and each component's hookSlots_ alike, so the order
// here and in kListBits must match.
constexpr int kUpdateList = 0, kLateList = 1, kFixedList = 2, kGuiList = 3;
constexpr unsigned kListBits[kListedHookCount] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate,
                                                  kHookGui};

// A folder of its own in the temporary folder for the files of a store in memory; made only
// when something is written to it.
std::filesystem::path TemporaryDataFolder() {
  // The process id separates running programs, and the counter separates several engines within
  // one.
  static std::atomic<int> made{0};
  return std::filesystem::temp_directory_path() /
         ("smashtown-data-" + std::to_string(getpid()) + "-" + std::to_string(made++));
}

template <typename Visit>
void ForEachComponent(SceneObject& object, Visit&& visit) {
  for (size_t i = 0; i < object.components().size(); ++i) visit(*object.components()[i]);
  for (size_t i = 0; i < object.children().size(); ++i)
    ForEachComponent(*object.children()[i], visit);
}

}  // namespace

// The seed is read from options_, not from the parameter, which has been moved from by then. This
// relies on options_ being declared before random_.
Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
  input_.SetScreenSize(options_.screenSize);
  for (int i = 0; i < kListedHookCount; ++i) hookLists_.push_back(std::make_unique<HookList>());
  templates_ = std::make_unique<TemplateLibrary>(*this);
  audio_ = std::make_unique<AudioDevice>(/*soundCard=*/!options_.headless);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  animation_ = std::make_unique<AnimationSystem>(*this);
  gui_ = std::make_unique<Gui>(*this);
  ui_ = std::make_unique<UiSystem>(*this);

  // Without a build.json, build_ stays empty and scenes can be loaded by file path only. One that
  // fails to load is logged and has the same effect.
  if (!options_.contentDir.empty() && std::filesystem::exists(options_.contentDir / "build.json")) {
    auto build = BuildSettings::Load(options_.contentDir / "build.json");
    if (build)
      build_ = std::move(*build);
    else
      log_.Write(buildError_ = build.error());
  }

  GameStore store = OpenGameStore(options_.prefsFile, options_.setAsideUnreadableStore
                                                          ? UnreadableStore::SetAside
                                                          : UnreadableStore::KeepInPlace);
  prefs_ = std::move(store.prefs);
  if (!store.problem.empty()) log_.Write(storeProblem_ = store.problem);
  // Needs both the build settings and the open store, so it comes after them.
  ApplyFirstRunPrefs();
  // An empty file name means the store lives in memory, so its data folder is a temporary one that
  // the destructor removes. Otherwise only the extension changes: "save.json" gives "save.data".
  if (prefs_->file().empty()) {
    dataFolder_ = TemporaryDataFolder();
    temporaryData_ = true;
  } else {
    dataFolder_ = prefs_->file();
    dataFolder_.replace_extension(".data");
  }
  levels_ = std::make_unique<Levels>(*this);
}

// Seeds the store with the build's defaults. A key that already exists is left alone, so saved
// values survive later runs. The integer test comes first because is_number() also accepts
// integers: 2 is stored as an int, 2.0 as a float.
void Engine::ApplyFirstRunPrefs() {
  for (const FirstRunPref& pref : build_.firstRunPrefs) {
    if (prefs_->HasKey(pref.key)) continue;
    if (pref.value.is_number_integer())
      prefs_->SetInt(pref.key, pref.value.get<int>());
    else if (pref.value.is_number())
      prefs_->SetFloat(pref.key, pref.value.get<float>());
    else
      prefs_->SetString(pref.key, pref.value.get<std::string>());
  }
}

// Only raises a flag that the caller of Frame can read; the current frame runs to its end.
// Repeated calls log once.
void Engine::Quit() {
  if (!quitRequested_) log_.Write("Quit");
  quitRequested_ = true;
}

// Objects go first, while the services that their OnDisable hooks may use still exist.
Engine::~Engine() {
  DestroyAll(sceneRoots_);
  DestroyAll(keptRoots_);
  ui_.reset();
  gui_.reset();
  animation_.reset();
  physics_.reset();
  templates_.reset();
  levels_.reset();
  prefs_.reset();
  if (temporaryData_) {
    // The error_code overload keeps a failed removal from throwing out of the destructor. A folder
    // that was never made is not an error.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }
}

// ---- the frame ----

void Engine::Frame(float unscaledDelta) {
  // A negative delta becomes 0 and a long stall is cut to the maximum, which also bounds how many
  // fixed steps one frame can add.
  float real = std::clamp(unscaledDelta, 0.0f, Time::kMaximumDeltaTime);
  inFrame_ = true;
  // Counted before any hook runs, because StartPending compares it with createdFrame_. A component
  // made between frames 4 and 5 carries 4 and starts in frame 5; one made during frame 5 carries 5
  // and waits for frame 6.
  ++time_.frameCount;
  time_.unscaledDeltaTime = real;
  time_.unscaledTime += real;
  time_.deltaTime = real * time_.timeScale;
  time_.time += time_.deltaTime;

  FixedSteps();                                                        // 1
  input_.Sample(real);                                                     // 2
  // Comes before the update pass so that a component started here is already listed and gets its
  // first Update in the same frame.
  StartPending();                                                      // 3
  RunHook(kUpdateList, [](Component& c) { c.Update(); });
  routines_.ResumeDue();                                               // 4
  delayedCalls_.CallDue();
  animation_->Update(time_.deltaTime);                                 // 5
  RunHook(kLateList, [](Component& c) { c.LateUpdate(); });            // 6
  RunGuiPasses();                                                      // 7
  EndFrame();                                                          // 8
  inFrame_ = false;
}

// Spends the scaled time in whole steps and carries the rest over. With a step of 0.02, a frame of
// 0.05 runs two steps and leaves 0.01 for the next frame; a frame of 0.01 after that runs one.
void Engine::FixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  float frameDelta = time_.deltaTime;
  constexpr double kSlack = 1e-6;
  // The slack lets a sum that rounding left just under a full step still count. The time scale is
  // tested again for each step, so a FixedUpdate that sets it to 0 stops the remaining ones.
  while (time_.timeScale > 0 && fixedAccumulator_ + kSlack >= Time::kFixedDeltaTime) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    time_.fixedTime += Time::kFixedDeltaTime;
    time_.inFixedStep = true;
    // Fixed hooks and physics waiters read the step length through the ordinary deltaTime; the
    // frame's own value is put back after each step.
    time_.deltaTime = Time::kFixedDeltaTime;
    RunHook(kFixedList, [](Component& c) { c.FixedUpdate(); });
    physics_->Step(Time::kFixedDeltaTime);
    routines_.ResumePhysicsWaiters();
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
}

void Engine::StartPending() {
  // The queue is taken out first because Start may enable other components, which appends to
  // pendingStart_. Those wait for the next frame.
  std::vector<Component*> batch;
  batch.swap(pendingStart_);
  for (Component* component : batch) {
    // A component switched off before its start is dropped here and queued again when re-enabled.
    // One switched off and on again is in the queue twice, and started_ stops the second entry.
    if (!component || component->started_ || !component->enableCalled_) continue;
    if (component->createdFrame_ >= time_.frameCount) {
      pendingStart_.push_back(component);  // created during this frame: starts next frame
      continue;
    }
    // Set before the call, so that a component which turns itself off and on inside Start is
    // attached by ActiveChanged instead of being queued for a second start.
    component->started_ = true;
    component->Start();
    // Start may have disabled the component, which must then stay out of the hook lists.
    if (component->enableCalled_) Attach(*component);
  }
  // Keep the buffer so a steady frame allocates nothing.
  if (pendingStart_.empty()) {
    batch.clear();
    pendingStart_.swap(batch);
  }
}

// Calls one hook on each listed component. Indexing is needed because a hook may append to the
// list and move its storage. A component that leaves during the pass only nulls its slot, so
// nobody is skipped or called twice, and the gaps are closed afterwards.
template <typename Hook>
void Engine::RunHook(int list, Hook hook) {
  HookList& hooks = *hookLists_[static_cast<size_t>(list)];
  // Components that start during the pass wait for the next one.
  for (size_t i = 0, n = hooks.items.size(); i < n; ++i)
    if (Component* component = hooks.items[i]) hook(*component);
  hooks.Compact(list);
}

void Engine::RunGuiPasses() {
  auto pass = [&](const InputEvent& event) {
    guiEvent_ = &event;
    gui_->BeginPass(event);
    // Each component's GUI hook starts with the default skin, as a skin belongs to its caller.
    RunHook(kGuiList, [&](Component& c) {
      gui_->skin = nullptr;
      c.OnGUI();
    });
    gui_->EndPass();
  };
  // The UI system sees every event before the component hooks do, including a press that is then
  // withheld from them.
  for (const InputEvent& event : input_.events()) {
    ui_->HandleEvent(event);
    // A press on a full-screen ad is the ad's, not the touch stick's below it.
    if (event.type == InputEvent::Type::MouseDown && ui_->CoversGuiAt(event.position)) continue;
    pass(event);
  }
  // Static because guiEvent_ still points at it after this method returns. This pass runs even in
  // a frame without input.
  static const InputEvent kRepaint{};
  pass(kRepaint);
}

// Turns due delayed destructions into marks, carries out all marks, then loads a requested scene
// and saves preferences last. Values written by the hooks of dying or newly loaded objects are
// therefore in the same commit.
void Engine::EndFrame() {
  constexpr double kSlack = 1e-6;
  for (DelayedDestroy& pending : delayedDestroys_)
    if (pending.object && time_.time + kSlack >= pending.due) Destroy(*pending.object);
  // Drops entries whose object is gone or marked, including those the loop above has just marked.
  // What stays is not due yet.
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& pending) {
    return !pending.object || pending.object->destroyPending();
  });
  DestroyMarked();

  if (pendingLoad_) {
    // The request is copied and cleared before loading, so a creation hook in the new scene can
    // ask for another load, which then happens at the end of the next frame.
    SceneId scene = *pendingLoad_;
    pendingLoad_.reset();
    inFrame_ = false;  // the frame's hooks are done; the old scene may go now
    auto loaded = LoadSceneNow(scene);
    if (!loaded) log_.Write("Scene load failed: " + loaded.error());
  }

  if (prefs_->dirty()) {
    auto committed = prefs_->Commit();
    if (!committed) log_.Write(committed.error());
  }
}

// ---- object life ----

void Engine::ObjectJoined(SceneObject& root) {
  // The scene's new last root keeps the order; anything else is numbered again when needed.
  if (!root.parent_ && !sceneOrderStale_ && !sceneRoots_.empty() && sceneRoots_.back().get() == &root)
    NumberInSceneOrder(root);
  else
    sceneOrderStale_ = true;
  // Hooks run last, when the object is in the tree and the scene order is either updated or known
  // to be stale.
  Join(root);
}

// Works from parent to child, because activeInHierarchy_ is derived from the parent's value. An
// object that is active itself under an inactive parent comes out inactive.
void Engine::Join(SceneObject& object) {
  SceneObject* parent = object.parent();
  object.activeInHierarchy_ = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
  // Must be set before the hooks: ActiveChanged treats components of an object that is not live as
  // inactive.
  object.live_ = true;
  // Objects of a loaded scene were listed by AdoptScene already and must not be added twice.
  if (object.tagSlot_ == SceneObject::kUnlisted) tags_.Add(object);
  // Components in hierarchy order: each gets its creation hook, then is enabled. Components and
  // children that those hooks add have joined already.
  for (size_t i = 0, n = object.components_.size(); i < n; ++i) ComponentAdded(*object.components_[i]);
  for (size_t i = 0; i < object.children_.size(); ++i)
    if (!object.children_[i]->live_) Join(*object.children_[i]);
}

// Awake runs even on a disabled component or inactive object; only OnEnable depends on the active
// state.
void Engine::ComponentAdded(Component& component) {
  component.createdFrame_ = time_.frameCount;
  component.Awake();
  ActiveChanged(component);
}

// Compares the wanted state with enableCalled_ and acts only on a difference, so callers may call
// it after any change, or repeatedly. OnEnable and OnDisable thus alternate.
void Engine::ActiveChanged(Component& component) {
  bool active = component.isActiveAndEnabled() && component.object_->live_ &&
                !component.object_->destroyPending_;
  if (active && !component.enableCalled_) {
    // Set before OnEnable, so that a component disabling itself in there reaches the other branch
    // and gets its OnDisable.
    component.enableCalled_ = true;
    component.OnEnable();
    if (!component.enableCalled_) return;  // OnEnable turned it off again
    // Start runs once in a component's life. A re-enabled component that has had it goes straight
    // back to the lists.
    if (component.started_)
      Attach(component);
    else
      pendingStart_.push_back(&component);
  } else if (!active && component.enableCalled_) {
    component.enableCalled_ = false;
    Detach(component);
    component.OnDisable();
  }
}

// Appends to the list of each hook the type overrides, so a re-enabled component runs after those
// already there. The slot test makes a second call harmless.
void Engine::Attach(Component& component) {
  unsigned hooks = component.type().hooks;
  for (int i = 0; i < kListedHookCount; ++i) {
    if (!(hooks & kListBits[i]) || component.hookSlots_[i] >= 0) continue;
    HookList& list = *hookLists_[static_cast<size_t>(i)];
    component.hookSlots_[i] = static_cast<int32_t>(list.items.size());
    list.items.push_back(&component);
  }
}

// Leaves a null in place of the component because the list may be in the middle of a pass. It
// costs no search, as the slot is known.
void Engine::Detach(Component& component) {
  for (int i = 0; i < kListedHookCount; ++i) {
    int32_t slot = component.hookSlots_[i];
    if (slot < 0) continue;
    HookList& list = *hookLists_[static_cast<size_t>(i)];
    list.items[static_cast<size_t>(slot)] = nullptr;
    ++list.holes;
    component.hookSlots_[i] = -1;
  }
}

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  // The reference is taken before ownership moves into the tree. The object itself stays where it
  // is, so the reference remains valid.
  SceneObject& created = *object;
  if (parent) {
    created.parent_ = &parent->object();
    parent->object().children_.push_back(std::move(object));
  } else {
    sceneRoots_.push_back(std::move(object));
  }
  ObjectJoined(created);
  return created;
}

namespace {

// Builds the copy outside the scene, so no creation hooks run yet. Field values are left to the
// caller: a field may refer to a part of the hierarchy that has not been copied at that moment.
// The map links originals to copies, and the pairs list what is still to be filled.
std::unique_ptr<SceneObject> CopyHierarchy(Engine& engine, const SceneObject& original,
                                           CloneMap& map,
                                           std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto copy = std::make_unique<SceneObject>(engine, original.name);
  copy->SetTag(original.tag());
  copy->SetActive(original.activeSelf());
  copy->transform().localPosition = original.transform().localPosition;
  copy->transform().localRotation = original.transform().localRotation;
  copy->transform().localScale = original.transform().localScale;
  map.objects[&original] = copy.get();
  for (const auto& component : original.components()) {
    Component& made = copy->AddComponent(component->type().create());
    made.SetEnabled(component->enabled());
    map.components[component.get()] = &made;
    pairs.emplace_back(component.get(), &made);
  }
  for (const auto& child : original.children()) {
    Engine::AttachStagedChild(*copy, CopyHierarchy(engine, *child, map, pairs));
  }
  return copy;
}

}  // namespace

SceneObject& Engine::Clone(const SceneObject& original, Vec3 position, Quat rotation,
                           Transform* parent) {
  // Works in two passes: first the whole tree, then the fields. A component on the root that
  // refers to a child can be pointed at the child's copy only once that copy is in the map.
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::unique_ptr<SceneObject> copy = CopyHierarchy(*this, original, map, pairs);
  for (auto& [from, to] : pairs)
    for (const FieldInfo& field : from->type().fields) field.copy(to, from, map);

  SceneObject& root = *copy;
  if (parent) {
    root.parent_ = &parent->object();
    parent->object().children_.push_back(std::move(copy));
  } else {
    sceneRoots_.push_back(std::move(copy));
  }
  // World position and rotation depend on the parent, so they are set after linking, and before
  // joining so that Awake sees the final place.
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  ObjectJoined(root);
  return root;
}

// Keeps the original's world position and rotation but makes a scene root, even if the original
// has a parent.
SceneObject& Engine::Clone(const SceneObject& original) {
  return Clone(original, original.transform().position(), original.transform().rotation());
}

// Only links the two. Active state, tags and hooks follow when the staged root is joined.
void Engine::AttachStagedChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
  child->parent_ = &parent;
  parent.children_.push_back(std::move(child));
}

// Templates and objects already marked are ignored. A delay only records a due time: 2 seconds
// asked for at time 10 fall due at 12, in scaled time, so a pause postpones them. Without a delay
// the object is marked now and freed at the end of the frame.
void Engine::Destroy(SceneObject& object, float delay) {
  if (object.destroyPending_ || object.isTemplate()) return;
  if (delay > 0) {
    delayedDestroys_.push_back({&object, time_.time + delay});
    return;
  }
  object.destroyPending_ = true;
  destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.object_->isTemplate()) return;
  componentDestroyQueue_.emplace_back(&component);
}

// Moves the whole root hierarchy to the kept list, even when a child is passed. A root not found
// among the scene's own is left as it is.
void Engine::DontDestroyOnLoad(SceneObject& object) {
  SceneObject& root = object.transform().root().object();
  if (root.keepOnLoad_) return;
  for (auto it = sceneRoots_.begin(); it != sceneRoots_.end(); ++it)
    if (it->get() == &root) {
      root.keepOnLoad_ = true;
      keptRoots_.push_back(std::move(*it));
      sceneRoots_.erase(it);
      // Kept roots come before the scene's, so the move changes the order.
      sceneOrderStale_ = true;
      return;
    }
}

void Engine::DestroyMarked() {
  // Disabling a dying object may destroy more; go on until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Swapped out because OnDisable may queue further components, which the outer loop takes in
    // its next round.
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (Ref<Component>& ref : components) {
      Component* component = ref.get();
      // The same component may have been queued twice, or may have gone with its object in an
      // earlier round.
      if (!component) continue;
      SceneObject& owner = *component->object_;
      if (component->enableCalled_) {
        component->enableCalled_ = false;
        Detach(*component);
        component->OnDisable();
      }
      // These three hold the component by pointer, so they must let go of it before the last line
      // of the loop frees it.
      routines_.StopAll(*component);
      delayedCalls_.Cancel(*component);
      std::erase(pendingStart_, component);
      std::erase_if(owner.components_, [&](const auto& c) { return c.get() == component; });
    }
    std::vector<SceneObject*> objects;
    for (Ref<SceneObject>& ref : destroyQueue_)
      if (SceneObject* object = ref.get()) objects.push_back(object);
    // Emptied before the batch is destroyed, so that objects marked by its OnDisable hooks remain
    // queued for the next round.
    destroyQueue_.clear();
    DestroyObjects(objects);
  }
}

void Engine::DestroyObjects(std::vector<SceneObject*> objects) {
  // All are flagged before the filter below looks at ancestors, so the order in the batch does not
  // matter. If a parent and its child are both listed, only the parent stays.
  for (SceneObject* object : objects) object->destroyPending_ = true;
  // An object whose ancestor dies too goes with it.
  std::erase_if(objects, [](SceneObject* object) {
    for (SceneObject* up = object->parent_; up; up = up->parent_)
      if (up->destroyPending_) return true;
    return false;
  });
  // Everything is collected before the first OnDisable, and nothing is freed until all of them
  // have run, so a hook can still reach the other dying components.
  std::vector<Component*> dying;
  for (SceneObject* object : objects)
    ForEachComponent(*object, [&](Component& component) { dying.push_back(&component); });
  for (Component* component : dying) {
    if (!component->enableCalled_) continue;
    component->enableCalled_ = false;
    Detach(*component);
    component->OnDisable();
  }
  // One pass over each list for the whole batch, so a scene of thousands unloads in linear time.
  std::sort(dying.begin(), dying.end());
  auto isDying = [&](const Component* component) {
    return std::binary_search(dying.begin(), dying.end(), component);
  };
  routines_.StopWhere(isDying);
  delayedCalls_.CancelWhere(isDying);
  std::erase_if(pendingStart_, isDying);

  std::vector<SceneObject*> roots;
  for (SceneObject* object : objects) {
    // Erasing the owning pointer frees the object with its whole subtree. Roots are gathered
    // instead and removed together.
    if (SceneObject* parent = object->parent_)
      std::erase_if(parent->children_, [&](const auto& child) { return child.get() == object; });
    else
      roots.push_back(object);
  }
  if (roots.empty()) return;
  // Only this batch's roots: others may be marked already and go in a later batch.
  std::sort(roots.begin(), roots.end());
  auto going = [&](const std::unique_ptr<SceneObject>& root) {
    return std::binary_search(roots.begin(), roots.end(), root.get());
  };
  std::erase_if(sceneRoots_, going);
  std::erase_if(keptRoots_, going);
}

void Engine::DestroyAll(std::vector<std::unique_ptr<SceneObject>>& roots) {
  // Hooks of dying objects may create objects; those go too.
  while (!roots.empty()) {
    std::vector<SceneObject*> all;
    for (auto& root : roots) all.push_back(root.get());
    DestroyObjects(std::move(all));
  }
}

// Hands ownership to the caller without destroying anything or running hooks. The keep flag is
// cleared, so the object no longer counts as kept if it becomes a root again.
std::unique_ptr<SceneObject> Engine::DetachRoot(SceneObject& root) {
  auto& roots = root.keepOnLoad_ ? keptRoots_ : sceneRoots_;
  for (auto it = roots.begin(); it != roots.end(); ++it)
    if (it->get() == &root) {
      std::unique_ptr<SceneObject> owned = std::move(*it);
      roots.erase(it);
      root.keepOnLoad_ = false;
      return owned;
    }
  assert(false && "DetachRoot: not a root of this engine");
  return nullptr;
}

void Engine::AdoptRoot(std::unique_ptr<SceneObject> root) { sceneRoots_.push_back(std::move(root)); }

// ---- scenes ----

Result<void> Engine::LoadSceneNow(const SceneId& scene) {
  assert(!inFrame_ && "LoadSceneNow inside a frame would destroy running components; use LoadScene");
  std::filesystem::path file;
  // Stays -1 for a scene given by file path. A string is tried as a scene name in the build first
  // and as a path only if that fails.
  int index = -1;
  if (const int* byIndex = std::get_if<int>(&scene)) {
    if (*byIndex < 0 || *byIndex >= static_cast<int>(build_.scenes.size()))
      return Error{"no scene with build index " + std::to_string(*byIndex) + " (the build has " +
                   std::to_string(build_.scenes.size()) + ")"};
    index = *byIndex;
  } else {
    const std::string& name = std::get<std::string>(scene);
    index = build_.IndexOf(name);
    if (index < 0) {
      file = name;
      // A folder or a device is said to be one by the file reader.
      if (!std::filesystem::exists(file))
        return Error{"no scene named \"" + name + "\" in the build, and no such file"};
    }
  }
  if (index >= 0) {
    const SceneEntry& entry = build_.scenes[static_cast<size_t>(index)];
    auto inContent = ResolveInContent(options_.contentDir, entry.file.string());
    if (!inContent) return Error{"scene \"" + entry.name + "\": " + inContent.error()};
    file = *inContent;
  }

  // The new scene is read completely before the old one is touched, so a failed load leaves the
  // running scene as it was.
  auto loaded = LoadSceneFile(*this, file);
  if (!loaded) return Error{loaded.error()};
  DestroyAll(sceneRoots_);
  // Objects that were waiting to die with the old scene are gone already; kept ones still die.
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& pending) { return !pending.object; });
  std::erase_if(destroyQueue_, [](const Ref<SceneObject>& object) { return !object; });
  std::erase_if(componentDestroyQueue_, [](const Ref<Component>& component) { return !component; });
  // Set between the two scenes' hooks: OnDisable of the old scene still sees the old name, Awake
  // of the new one sees the new name.
  sceneName_ = index >= 0 ? build_.scenes[static_cast<size_t>(index)].name : loaded->name;
  sceneIndex_ = index;
  // Made absolute so that currentScene() can name the file again even after the working directory
  // has changed.
  sceneFile_ = index >= 0 ? std::filesystem::path() : std::filesystem::absolute(file);
  AdoptScene(std::move(*loaded));
  ReturnFreedMemory();
  return {};
}

SceneId Engine::currentScene() const {
  if (sceneIndex_ >= 0) return sceneIndex_;
  return sceneFile_.string();
}

void Engine::AdoptScene(LoadedScene scene) {
  ++sceneLoads_;
  // Comes before joining because creation hooks may look up or clone the scene's templates.
  templates_->SetSceneTemplates(std::move(scene.templates));
  size_t first = sceneRoots_.size();
  for (auto& root : scene.roots) sceneRoots_.push_back(std::move(root));
  // Roots may be added while joining (creation hooks that clone); join only the loaded ones.
  std::vector<SceneObject*> joined;
  for (size_t i = first; i < sceneRoots_.size(); ++i) joined.push_back(sceneRoots_[i].get());
  // The whole scene is findable by tag from the first creation hook on, as it is in the tree.
  auto list = [&](auto& self, SceneObject& object) -> void {
    tags_.Add(object);
    for (const auto& child : object.children_) self(self, *child);
  };
  for (SceneObject* root : joined) list(list, *root);
  sceneOrderStale_ = true;
  for (SceneObject* root : joined) Join(*root);
}

Result<Template> Engine::FindTemplate(std::string_view name) { return templates_->Find(name); }

// ---- finding ----

namespace {

// Depth first, an object before its children, and it stops at the first match. This is the same
// order in which NumberInSceneOrder counts.
SceneObject* FindInTree(SceneObject& object, const auto& match) {
  if (match(object)) return &object;
  for (const auto& child : object.children())
    if (SceneObject* found = FindInTree(*child, match)) return found;
  return nullptr;
}

}  // namespace

std::vector<SceneObject*> Engine::roots() const {
  std::vector<SceneObject*> all;
  ForEachRoot([&](SceneObject& root) { all.push_back(&root); });
  return all;
}

SceneObject* Engine::FirstInScene(const std::function<bool(const SceneObject&)>& match) const {
  for (const auto* list : {&keptRoots_, &sceneRoots_})
    for (const auto& root : *list)
      if (SceneObject* found = FindInTree(*root, match)) return found;
  return nullptr;
}

SceneObject* Engine::FindByPath(std::string_view path) const {
  size_t slash = path.find('/');
  // For "Canvas/Panel" the root name is "Canvas" and "Panel" is looked up below it. Without a
  // slash the whole string is the root name. If a root of that name lacks the rest of the path,
  // the search goes on to the next one.
  std::string_view rootName = path.substr(0, slash);
  for (const auto* list : {&keptRoots_, &sceneRoots_})
    for (const auto& root : *list) {
      if (root->name != rootName) continue;
      if (slash == std::string_view::npos) return root.get();
      if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->object();
    }
  return nullptr;
}

// A plain name is matched at any depth among active objects. A path takes the first object found
// there and gives null if that one is inactive, without trying another.
SceneObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    SceneObject* found = FindByPath(nameOrPath);
    return found && found->activeInHierarchy() ? found : nullptr;
  }
  return FirstInScene(
      [&](const SceneObject& o) { return o.activeInHierarchy() && o.name == nameOrPath; });
}

// Root A with child B, then root C, get 0, 1 and 2. A new last root simply continues with 3, which
// is why ObjectJoined need not renumber the rest.
void Engine::NumberInSceneOrder(SceneObject& object) const {
  object.sceneOrder_ = nextSceneOrder_++;
  for (const auto& child : object.children_) NumberInSceneOrder(*child);
}

void Engine::RefreshSceneOrder() const {
  if (!sceneOrderStale_) return;
  nextSceneOrder_ = 0;
  ForEachRoot([&](SceneObject& root) { NumberInSceneOrder(root); });
  sceneOrderStale_ = false;
}

// Keeps the earliest active object seen so far, since the tag's list is not relied on to be in
// scene order. With a single active object the numbering is not needed.
SceneObject* Engine::FindWithTag(std::string_view tag) const {
  const std::vector<SceneObject*>* listed = tags_.Find(tag);
  if (!listed) return nullptr;
  SceneObject* first = nullptr;
  for (SceneObject* object : *listed) {
    if (!object->activeInHierarchy()) continue;
    if (first) {
      // Scene order decides only between two active ones (usually there is one).
      RefreshSceneOrder();
      if (object->sceneOrder_ > first->sceneOrder_) continue;
    }
    first = object;
  }
  return first;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  FindAllWithTag(tag, found);
  return found;
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& found) const {
  found.clear();
  const std::vector<SceneObject*>* listed = tags_.Find(tag);
  if (!listed) return;
  for (SceneObject* object : *listed)
    if (object->activeInHierarchy()) found.push_back(object);
  // Up to one result needs no sorting, which avoids renumbering a stale scene.
  if (found.size() > 1) {
    RefreshSceneOrder();
    std::sort(found.begin(), found.end(), [](const SceneObject* a, const SceneObject* b) {
      return a->sceneOrder_ < b->sceneOrder_;
    });
  }
}

// Meaningful only for objects below one of the engine's roots, as others are not numbered by the
// refresh.
bool Engine::ComesBefore(const SceneObject& a, const SceneObject& b) const {
  RefreshSceneOrder();
  return a.sceneOrder_ < b.sceneOrder_;
}

size_t Engine::objectCount() const {
  size_t count = 0;
  // Counts each object and returns false, so FindInTree never stops early and walks the whole
  // tree, inactive objects included.
  auto all = [&](const SceneObject&) { return ++count, false; };
  ForEachRoot([&](SceneObject& root) { FindInTree(root, all); });
  return count;
}

}  // namespace st
