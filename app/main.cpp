// smashtown: play the game, run a scene headless, or read and write the preferences store.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "app/RunCommand.h"
#include "game/RegisterGameTypes.h"

namespace {

const char* const kUsage =
    "usage: smashtown play [options]        the game (a headless demo without a display)\n"
    "       smashtown run SCENE [options]   a scene headless, one JSON line per event\n"
    "       smashtown prefs get|set|list|delete ...   the preferences store\n"
    "`smashtown COMMAND --help` lists the options of each.\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // A missing command is a usage error, sent to stderr with status 2, whereas help that was asked
  // for goes to stdout with status 0.
  if (args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (st::IsHelp(args[0])) {
    std::cout << kUsage;
    // Given only --help, each command prints its own options; the statuses they return are
    // dropped, so help ends with 0.
    for (auto command : {st::PlayCommand, st::RunCommand, st::PrefsCommand}) {
      std::cout << "\n";
      command({"--help"}, std::cout, std::cerr);
    }
    return 0;
  }
  RegisterGameTypes();
  std::string command = args[0];
  // Leaves only what follows the command, so `smashtown run 0` hands RunCommand just {"0"}. The
  // name is copied first because erase shifts the elements down.
  args.erase(args.begin());
  if (command == "play") return st::PlayCommand(args, std::cout, std::cerr);
  if (command == "run") return st::RunCommand(args, std::cout, std::cerr);
  if (command == "prefs") return st::PrefsCommand(args, std::cout, std::cerr);
  std::cerr << "smashtown: unknown command \"" << st::OneLine(command) << "\"\n" << kUsage;
  return 2;
}
