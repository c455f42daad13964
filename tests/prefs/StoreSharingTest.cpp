// One store file and several processes: two games add up instead of writing over each other,
// and a change from the command line while a game plays reaches it or is refused, never lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/TypeRegistry.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

// Adds 30 to "Totalscore" each frame, as the mission controller does for each smash.
class ScoreAdder : public Component {
 public:
  ST_COMPONENT(ScoreAdder)
  void Update() override {
    Prefs& prefs = engine().prefs();
    prefs.SetInt("Totalscore", prefs.GetInt("Totalscore") + 30);
  }
};

struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    close(fds[0]);
    close(fds[1]);
  }
  int out() const { return fds[0]; }
  int in() const { return fds[1]; }
};

// A game in a child process: waits for a byte on `go`, plays `frames` frames on the store and
// says "started" on `started` after the first. With `finish` it then plays on, committing each
// frame, until a byte comes there.
pid_t ForkGame(const std::filesystem::path& store, int frames, const Pipe& go,
               const Pipe* started = nullptr, const Pipe* finish = nullptr) {
  pid_t child = fork();
  if (child != 0) return child;
  // Only the parent writes to what the child reads, so that the child sees the end of a pipe.
  close(go.in());
  if (finish) close(finish->in());
  char byte;
  if (read(go.out(), &byte, 1) != 1) _exit(3);
  {
    EngineOptions options;
    options.prefsFile = store;
    Engine engine(options);
    engine.CreateObject("Adder").AddComponent<ScoreAdder>();
    for (int i = 0; i < frames; ++i) {
      engine.Frame(1 / 60.0f);
      if (i == 0 && started && write(started->in(), "s", 1) != 1) _exit(4);
    }
    if (finish) {
      fcntl(finish->out(), F_SETFL, O_NONBLOCK);
      while (read(finish->out(), &byte, 1) < 0 && errno == EAGAIN) {
        engine.Frame(1 / 60.0f);
        usleep(1000);
      }
    }
  }
  _exit(0);
}

int Wait(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::pair<int, std::string> Shell(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class StoreSharingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Types().Register<ScoreAdder>(); }
  coretest::TempDir dir;
  std::filesystem::path store = dir.path() / "prefs.db";
};

TEST_F(StoreSharingTest, TwoGamesOnOneStoreAddUp) {
  Pipe go;
  pid_t first = ForkGame(store, 2500, go);
  pid_t second = ForkGame(store, 2500, go);
  // Both start at once, so that each would read the store before the other wrote to it.
  ASSERT_EQ(write(go.in(), "gg", 2), 2);
  EXPECT_EQ(Wait(first), 0);
  EXPECT_EQ(Wait(second), 0);

  auto prefs = Prefs::Open(store, Prefs::Access::Read);
  ASSERT_TRUE(prefs) << prefs.error();
  EXPECT_EQ((*prefs)->GetInt("Totalscore"), 2 * 2500 * 30);
}

TEST_F(StoreSharingTest, AChangeDuringAGameReachesItOrIsRefused) {
  Pipe go, started, finish;
  pid_t game = ForkGame(store, 10, go, &started, &finish);
  ASSERT_EQ(write(go.in(), "g", 1), 1);
  char byte;
  ASSERT_EQ(read(started.out(), &byte, 1), 1);  // the game has played a frame

  const std::string prefs = std::string(SMASHTOWN_EXE) + " prefs --prefs " + store.string();
  auto [status, said] = Shell(prefs + " set Totalscore int 5000");
  // Reading while the game plays is fine and shows what it has committed.
  auto [readStatus, read] = Shell(prefs + " get Totalscore");
  EXPECT_EQ(readStatus, 0) << read;

  ASSERT_EQ(write(finish.in(), "f", 1), 1);
  EXPECT_EQ(Wait(game), 0);
  auto after = Prefs::Open(store, Prefs::Access::Read);
  ASSERT_TRUE(after) << after.error();
  int score = (*after)->GetInt("Totalscore");
  if (status == 0) {
    EXPECT_GE(score, 5000) << "the change was taken, so the game must have played on from it";
  } else {
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find("a game is running on this store"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_GE(score, 10 * 30);
    EXPECT_EQ(score % 30, 0);
    // Once the game has ended, the same change goes in.
    EXPECT_EQ(Shell(prefs + " set Totalscore int 5000").first, 0);
    EXPECT_EQ(Shell(prefs + " get Totalscore").second, "5000\n");
  }
}

TEST_F(StoreSharingTest, ASecondRunOnTheStoreSaysItWaits) {
  Pipe go, started, finish;
  pid_t game = ForkGame(store, 1, go, &started, &finish);
  ASSERT_EQ(write(go.in(), "g", 1), 1);
  char byte;
  ASSERT_EQ(read(started.out(), &byte, 1), 1);
  EXPECT_TRUE(Prefs::HeldByGame(store));

  // A run started now waits for the game; it is told so at once, and the game then ends.
  FILE* run = popen((std::string(SMASHTOWN_EXE) + " run 0 --frames 1 --prefs " + store.string() +
                     " 2>&1 >/dev/null")
                        .c_str(),
                    "r");
  char line[512] = {};
  ASSERT_NE(fgets(line, sizeof line, run), nullptr);
  EXPECT_NE(std::string(line).find("another game holds the store"), std::string::npos) << line;
  ASSERT_EQ(write(finish.in(), "f", 1), 1);
  EXPECT_EQ(Wait(game), 0);
  EXPECT_EQ(WEXITSTATUS(pclose(run)), 0);
  EXPECT_FALSE(Prefs::HeldByGame(store));

  // A second game in one process would wait for itself: it plays on a store in memory.
  EngineOptions options;
  options.prefsFile = store;
  Engine first(options);
  Engine second(options);
  EXPECT_EQ(first.storeProblem(), "");
  EXPECT_NE(second.storeProblem().find("this process plays on it already"), std::string::npos)
      << second.storeProblem();
}

}  // namespace
}  // namespace st
