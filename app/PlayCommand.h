// `smashtown play`: the built-in game. Without a display it runs a headless demo of the first
// scene and prints what happens.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace st {

int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace st
