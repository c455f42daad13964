// The engine commits the store at the end of each frame that wrote: a killed process keeps
// every value of the frames it finished, and a second process reads them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/TypeRegistry.h"

namespace {

// Writes the frame number each frame.
class FrameWriter : public st::Component {
 public:
  ST_COMPONENT(FrameWriter)
  void Update() override {
    engine().prefs().SetInt("frame", static_cast<int>(engine().time().frameCount));
    engine().prefs().SetString("note", "written in frame " + std::to_string(engine().time().frameCount));
  }
};

std::filesystem::path TempStore(const char* name) {
  auto file = std::filesystem::temp_directory_path() /
              (std::string(name) + "-" + std::to_string(::getpid()) + ".db");
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  return file;
}

TEST(FrameCommitTest, KilledRightAfterAFrameKeepsThatFramesWrites) {
  auto file = TempStore("frame-commit");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    st::EngineOptions options;
    options.prefsFile = file;
    st::Engine engine(options);
    engine.CreateObject("Writer").AddComponent<FrameWriter>();
    for (int i = 0; i < 5; ++i) engine.Frame(1 / 60.0f);
    raise(SIGKILL);  // no destructor, no clean close
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto prefs = st::Prefs::Open(file);
  ASSERT_TRUE(prefs) << prefs.error();
  // The writer starts in frame 1 and writes in frames 1 to 5.
  EXPECT_EQ((*prefs)->GetInt("frame"), 5);
  EXPECT_EQ((*prefs)->GetString("note"), "written in frame 5");
}

TEST(FrameCommitTest, TheCommandLineSeesAnotherProcessesValues) {
  auto file = TempStore("prefs-cli");
  std::string exe = SMASHTOWN_EXE;
  auto run = [&](const std::string& args) {
    std::string command = exe + " prefs --prefs " + file.string() + " " + args;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    return std::make_pair(WEXITSTATUS(status), output);
  };
  EXPECT_EQ(run("set Totalscore int 30"), std::make_pair(0, std::string()));
  EXPECT_EQ(run("get Totalscore"), std::make_pair(0, std::string("30\n")));

  auto prefs = st::Prefs::Open(file);
  ASSERT_TRUE(prefs) << prefs.error();
  EXPECT_EQ((*prefs)->GetInt("Totalscore"), 30);
}

}  // namespace
