// What a new player reads: every command answers --help and -h with its usage, and the game
// without a display says how to get a window.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "app/PlayCommand.h"
#include "tests/core/CoreTestSupport.h"

namespace st {
namespace {

TEST(HelpTest, EveryCommandAnswersHelp) {
  struct Row {
    std::string args;
    std::string usage;  // a piece of what it prints
  };
  const Row rows[] = {
      {"--help", "smashtown run SCENE [options]"},  // the usage of every command
      {"-h", "--content DIR"},
      {"play --help", "usage: smashtown play [SCENE] [options]"},
      {"play -h", "SDL_VIDEODRIVER=offscreen"},
      {"run --help", "--probe PATH"},
      {"run 0 -h", "usage: smashtown run SCENE"},
      {"prefs --help", "usage: smashtown prefs"},
      {"prefs -h", "delete KEY"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    // Runs the built program through a shell, which splits the row into arguments. 2>&1 joins both
    // streams, so the usage is found on either.
    FILE* pipe = popen((std::string(SMASHTOWN_EXE) + " " + row.args + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) printed += buffer;
    // pclose returns a wait status, not an exit code, so it has to be unpacked; WEXITSTATUS means
    // something only after a normal exit.
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
    EXPECT_NE(printed.find(row.usage), std::string::npos) << printed;
    EXPECT_EQ(printed.find("needs a value"), std::string::npos) << printed;
  }
}

TEST(HelpTest, PlayWithoutADisplaySaysHowToGetAWindow) {
  // An empty optional marks a variable that was not set, as opposed to one set to an empty text.
  std::optional<std::string> saved[3];
  const char* const names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  for (int i = 0; i < 3; ++i) {
    // Copied before unsetenv, after which the pointer may no longer be valid.
    if (const char* value = std::getenv(names[i])) saved[i] = value;
    unsetenv(names[i]);
  }
  coretest::TempDir store;
  std::ostringstream out, err;
  // EXPECT and not ASSERT, so that a failure still reaches the loop that restores the environment
  // for later tests.
  EXPECT_EQ(PlayCommand({"--seconds", "0", "--prefs", (store.path() / "prefs.db").string()}, out,
                        err),
            0)
      << err.str();
  for (int i = 0; i < 3; ++i)
    if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
  EXPECT_NE(out.str().find("headless demo"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("xvfb-run -a"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace st
