// `smashtown play`: the built-in game in a window where a display exists (or SDL's offscreen
// driver is asked for); otherwise a headless demo of the first scene that prints what happens.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace st {

int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace st
