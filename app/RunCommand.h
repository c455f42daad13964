// The headless runner: `smashtown run SCENE [options]` loads a scene, runs it without a window
// and prints one JSON object a line (probes, log lines, scene changes). docs/runner.md has the
// contract.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/core/Engine.h"

namespace st {

// The content folder: $SMASHTOWN_CONTENT when set, else the built-in game's.
std::filesystem::path DefaultContentDir();
// A scene named on the command line: a build index ("0"), else a name or a file.
SceneId ParseSceneId(const std::string& scene);

// `args` are what follows `smashtown run`. Returns the exit status: 0 after the run, 2 with a
// one-line error on `err` for a bad scene file, input file, probe path or option.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace st
