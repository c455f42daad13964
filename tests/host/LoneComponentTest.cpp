// Every component a scene file can name, alone on an object, with none of the siblings or
// references it may want: scene data that leaves them out gets log lines, never a crash. Each
// type plays in a child process of its own, so one that crashes is named and the rest still run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "host/core/Engine.h"
#include "host/io/LiveSceneContext.h"
#include "host/reflect/ClassState.h"
#include "host/reflect/TypeRegistry.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

// Loads the scene, plays a second of it with the controls held, calls the component's operations
// and plays on; exits 0 when all went well.
[[noreturn]] void PlayAlone(const std::filesystem::path& scene) {
  ClassStates().ResetAll();
  Engine engine(coretest::ContentOptions());
  if (!engine.LoadSceneNow(scene.string())) _exit(3);
  for (int i = 0; i < 60; ++i) {
    if (i == 10) {
      engine.input().SetAxis("Vertical", 1);
      engine.input().SetAxis("Horizontal", -1);
      engine.input().SetButton("Fire1", true);
      engine.input().SetKey("space", true);
      engine.input().Click({640, 360});
    }
    engine.Frame(1 / 30.0f);
  }
  // A button in scene data may call any named operation, with any argument: each of them, with
  // the first of 0, "" and null that its argument takes, then a few more frames.
  LiveSceneContext context(engine);
  for (const char* path : {"Lone", "Parent/Child"}) {
    SceneObject* object = engine.FindByPath(path);
    if (!object || object->components().empty()) continue;
    Component& component = *object->components().front();
    for (const OperationInfo& operation : component.type().operations) {
      if (!operation.takesArgument) {
        operation.call(component, {});
        continue;
      }
      for (const Json& argument : {Json(0), Json(""), Json(nullptr)}) {
        try {
          operation.call(component, operation.parseArgument(argument, context));
          break;
        } catch (const LoadError&) {
        }
      }
    }
  }
  for (int i = 0; i < 30; ++i) engine.Frame(1 / 30.0f);
  _exit(0);
}

TEST(LoneComponentTest, EveryTypeAloneOnAnObjectPlaysWithoutCrashing) {
  coretest::TempDir dir;
  size_t played = 0;
  for (const auto& [name, type] : Types().all()) {
    if (!type->create) continue;
    SCOPED_TRACE(name);
    // Alone on a root, and alone on a child whose parent has nothing either.
    std::filesystem::path scene = dir.Write(
        name + ".json", R"({"objects": [{"name": "Lone", "components": [{"type": ")" + name +
                            R"("}]}, {"name": "Parent", "children": [{"name": "Child",
                            "components": [{"type": ")" + name + R"("}]}]}]})");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) PlayAlone(scene);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << name << (WIFSIGNALED(status) ? " crashed with signal " + std::to_string(WTERMSIG(status))
                                        : " did not load or play");
    ++played;
  }
  EXPECT_GT(played, 40u) << "the game's types are registered";
}

}  // namespace
}  // namespace st
