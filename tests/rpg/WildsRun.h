// WildsRun: the wilds played through the runner with an input script of tests/scenes/, and the
// probes' values by frame, for the scripted runs of the field.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunCommand.h"

namespace rpgtest {

using Json = nlohmann::json;

class WildsRun {
 public:
  WildsRun(const std::string& input, int seconds, const std::vector<std::string>& probes) {
    std::vector<std::string> args = {"Wilds", "--seconds", std::to_string(seconds),
                                     "--probe-every", "15", "--input",
                                     std::string(SMASHTOWN_TEST_SCENES) + "/" + input};
    for (const std::string& probe : probes) {
      args.push_back("--probe");
      args.push_back(probe);
    }
    std::ostringstream out, err;
    status = st::RunCommand(args, out, err);
    error = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      Json json = Json::parse(line);
      if (json.contains("probe")) values[json["probe"]][json["frame"].get<int>()] = json["value"];
      if (json.contains("log")) logs.push_back(json["log"]);
    }
  }

  // The value at the first probed frame at or after `second` of the run's real time.
  const Json& At(const std::string& probe, double second) {
    const auto& series = values[probe];
    auto found = series.lower_bound(static_cast<int>(second * 60));
    return found == series.end() ? null_ : found->second;
  }

  int status = 0;
  std::string error;
  std::map<std::string, std::map<int, Json>> values;
  std::vector<std::string> logs;

 private:
  Json null_;
};

// The GUI elements of a kind drawn at a rectangle, from a `gui` probe's value.
inline bool Drew(const Json& gui, const std::string& kind, std::vector<double> rect,
                 const std::string& text = "") {
  for (const Json& element : gui)
    if (element["kind"] == kind && element["rect"].get<std::vector<double>>() == rect &&
        (text.empty() || element["text"] == text))
      return true;
  return false;
}

}  // namespace rpgtest
