// SceneSingleton<T> and PersistentSceneSingleton<T>: bases for component classes of which one
// live instance is wanted. `Instance(engine)` finds an active T in the loaded scenes or, failing
// that, makes an object with a T on it. The persistent kind also keeps its object across scene
// loads, and a later copy removes its own object so the first stays.
//
//   class Jukebox : public PersistentSceneSingleton<Jukebox> { ... };
#pragma once

#include <string>

#include "host/core/Engine.h"
#include "host/reflect/Fields.h"

namespace singleton_detail {

template <typename T>
T* FindActive(st::Engine& engine) {
  T* found = nullptr;
  engine.ForEachRoot([&](st::SceneObject& root) {
    if (found) return;
    for (T* candidate : root.GetComponentsInChildren<T>())
      if (candidate->isActiveAndEnabled() && !candidate->object().destroyPending()) {
        found = candidate;
        return;
      }
  });
  return found;
}

template <typename T>
T& Make(st::Engine& engine) {
  st::SceneObject& object = engine.CreateObject("[" + std::string(T::kTypeName) + "]");
  return object.AddComponent<T>();
}

}  // namespace singleton_detail

template <typename T>
class SceneSingleton : public st::Component {
 public:
  static inline st::Ref<T> _instance;

  static T& Instance(st::Engine& engine) {
    if (!_instance) _instance = singleton_detail::FindActive<T>(engine);
    if (!_instance) _instance = &singleton_detail::Make<T>(engine);
    return *_instance;
  }
};

template <typename T>
class PersistentSceneSingleton : public st::Component {
 public:
  static inline st::Ref<T> instance;

  static T& Instance(st::Engine& engine) {
    if (!instance) instance = singleton_detail::FindActive<T>(engine);
    if (!instance) instance = &singleton_detail::Make<T>(engine);
    return *instance;
  }

  // A class that needs more on creation calls this first.
  void Awake() override {
    engine().DontDestroyOnLoad(object());
    if (instance && instance.get() != this) {
      engine().Destroy(object());
      return;
    }
    instance = static_cast<T*>(this);
  }
};
