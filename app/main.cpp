// smashtown: play the game, run a scene headless, or read and write the preferences store.
#include <iostream>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "app/RunCommand.h"
#include "game/RegisterGameTypes.h"

namespace {

const char* const kUsage =
    "usage: smashtown play [options]        the game (a headless demo without a display)\n"
    "       smashtown run SCENE [options]   a scene headless, one JSON line per event\n"
    "       smashtown prefs get|set|list|delete ...   the preferences store\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    (args.empty() ? std::cerr : std::cout) << kUsage;
    return args.empty() ? 2 : 0;
  }
  RegisterGameTypes();
  std::string command = args[0];
  args.erase(args.begin());
  if (command == "play") return st::PlayCommand(args, std::cout, std::cerr);
  if (command == "run") return st::RunCommand(args, std::cout, std::cerr);
  if (command == "prefs") return st::PrefsCommand(args, std::cout, std::cerr);
  std::cerr << "smashtown: unknown command \"" << command << "\"\n" << kUsage;
  return 2;
}
