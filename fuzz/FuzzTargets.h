// The fuzz targets: each hands one input of outside data to the code that reads it, the way the
// game and its runner do (a scene file, an input script, a probe path, build settings). A target
// returns normally whatever the input; an exception that leaves it, a crash, a hang or a
// sanitizer report is a fault. Shared by the project's own mutation driver (FuzzDriver.cpp)
// and by libFuzzer in the clang build (LibFuzzerMain.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace st::fuzz {

struct Target {
  const char* name;
  void (*run)(std::string_view input);
  // Seed files for the driver, relative to the source folder; a name ending in ".txt" holds
  // one seed a line.
  std::vector<std::string> seeds;
  bool json = true;  // whether its inputs are JSON, for the mutator
};

const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

}  // namespace st::fuzz
