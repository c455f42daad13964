// The `smashtown prefs` sub-command: reads and changes the stored preferences from the shell.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace st {

// args follow `smashtown prefs`: [--prefs FILE] get KEY | set KEY int|float|string VALUE |
// list | delete KEY (--prefs may also follow the verb). Returns 0 on success, 1 for a missing
// key or store, a file that cannot be opened or written, or a change while a game plays on the
// store; 2 for bad usage.
int PrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace st
