// A level restarted again and again, as a player who keeps pressing Restart does: the heap ends
// where it began, so an evening of play does not grow the game.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>

#include "host/core/Engine.h"
#include "host/levels/Levels.h"
#include "host/reflect/ClassState.h"
#include "host/reflect/TypeInfo.h"
#include "tests/core/CoreTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace st {
namespace {

// Bytes the program holds on the heap now.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;  // small blocks, and large ones mapped on their own
#endif
}

#if defined(__SANITIZE_ADDRESS__)
// A restart takes some fifty times as long under the sanitizers; the release build counts all of
// them, and the leak checker covers what this short soak does not.
constexpr int kRestarts = 300;
#else
constexpr int kRestarts = 10000;
#endif

TEST(SceneSoakTest, TenThousandRestartsOfTheLevelEndWhereTheyBegan) {
  ClassStates().ResetAll();
  Engine engine(coretest::ContentOptions());
  engine.levels().SetCurrent("0");
  ASSERT_TRUE(engine.LoadSceneNow(std::string("Level")));
  SceneObject* mission = engine.FindByPath("Mission");
  ASSERT_NE(mission, nullptr);

  // The level's own Restart button: the scene loads again at the end of the frame.
  auto restart = [&] {
    Component* controller = engine.FindByPath("Mission")->GetComponent("gameplay");
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->type().FindOperation("RestartLevel")->call(*controller, {}));
    engine.Frame(1 / 60.0f);
  };
  // Caches fill in the first restarts; the log, which keeps its last thousand lines, is emptied
  // before each count.
  for (int i = 0; i < 100; ++i) restart();
  const uint64_t loadsBefore = engine.sceneLoads();
  engine.log().Clear();
  const size_t before = HeapInUse();
  for (int i = 0; i < kRestarts; ++i) restart();
  engine.log().Clear();
  const size_t after = HeapInUse();

  EXPECT_EQ(engine.sceneLoads() - loadsBefore, static_cast<uint64_t>(kRestarts));
  std::printf("heap in use: %zu bytes before, %zu after %d restarts\n", before, after, kRestarts);
  constexpr size_t kMegabyte = 1 << 20;
  EXPECT_LT(after, before + kMegabyte)
      << "the heap grew by " << (after - before) << " bytes over " << kRestarts << " restarts";
}

}  // namespace
}  // namespace st
