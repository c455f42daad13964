// LiveSceneContext: resolves references against the running scene, for values given after
// loading (runner input that calls an operation with an argument).
#pragma once

#include "host/core/Engine.h"
#include "host/reflect/LoadContext.h"

namespace st {

class LiveSceneContext final : public LoadContext {
 public:
  explicit LiveSceneContext(Engine& engine) : engine_(engine) {}

  SceneObject* ResolveObject(std::string_view path) override { return engine_.FindByPath(path); }
  Template ResolveTemplate(std::string_view name) override {
    auto found = engine_.FindTemplate(name);
    if (!found) Fail(found.error());
    return *found;
  }
  AssetCache& assets() override { return engine_.assets(); }

 private:
  Engine& engine_;
};

}  // namespace st
