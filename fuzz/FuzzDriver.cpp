// smashtown_fuzz: the project's own mutation fuzzer over the fuzz targets, built with the
// normal toolchain (and so also under the asan preset). It mutates the seed corpus, runs each
// mutant through its target in this process and stops at the first fault: an exception that
// leaves the target, a crash, a run longer than the hang limit or a sanitizer report. The
// input of a fault is in CRASH_DIR/fault-TARGET.json, so `smashtown_fuzz --target TARGET
// FILE` replays it. docs/fuzzing.md tells how to run it.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "fuzz/Mutator.h"
#include "game/RegisterGameTypes.h"
#include "host/io/JsonFile.h"

namespace {

namespace fs = std::filesystem;
using st::fuzz::Target;

const char* const kUsage =
    "usage: smashtown_fuzz [--target scene|input|probe|build|all] [--runs N] [--seconds S]\n"
    "                      [--seed N] [--hang-seconds S] [--crash-dir DIR] [FILE...]\n"
    "Mutates the seed corpus and runs the mutants through the targets (all of them by default)\n"
    "until N runs or S seconds, whichever comes first; with FILEs, runs each of them once.";

struct Options {
  std::vector<const Target*> targets;
  long runs = 1000;
  double seconds = 0;  // 0: no time limit
  uint64_t seed = 1;
  unsigned hangSeconds = 20;
  fs::path crashDir = fs::temp_directory_path();
  std::vector<fs::path> replay;
};

// What the signal handlers report: set before each run, read only by them.
char gFaultNote[512] = "fuzz: a fault outside any run\n";

void OnFatalSignal(int signal) {
  ssize_t ignored = write(2, gFaultNote, std::strlen(gFaultNote));
  (void)ignored;
  if (signal == SIGALRM) _exit(3);  // a hang
  ::signal(signal, SIG_DFL);
  raise(signal);
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The seeds of a target: each file of a folder, each line of a ".txt" file, or a file.
std::vector<std::string> Seeds(const Target& target) {
  std::vector<std::string> seeds;
  for (const std::string& name : target.seeds) {
    fs::path path = fs::path(SMASHTOWN_SOURCE_DIR) / name;
    std::vector<fs::path> files;
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::directory_iterator(path)) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
    } else if (fs::exists(path)) {
      files.push_back(path);
    }
    for (const fs::path& file : files) {
      if (file.extension() != ".txt") {
        seeds.push_back(ReadFile(file));
        continue;
      }
      std::istringstream lines(ReadFile(file));
      for (std::string line; std::getline(lines, line);)
        if (!line.empty()) seeds.push_back(line);
    }
  }
  return seeds;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  std::string targetName = "all";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << "\n";
      std::exit(0);
    } else if (arg == "--target" && (v = value())) {
      targetName = v;
    } else if (arg == "--runs" && (v = value())) {
      options.runs = std::atol(v);
    } else if (arg == "--seconds" && (v = value())) {
      options.seconds = std::atof(v);
    } else if (arg == "--seed" && (v = value())) {
      options.seed = std::strtoull(v, nullptr, 10);
    } else if (arg == "--hang-seconds" && (v = value())) {
      options.hangSeconds = static_cast<unsigned>(std::atoi(v));
    } else if (arg == "--crash-dir" && (v = value())) {
      options.crashDir = v;
    } else if (arg.rfind("--", 0) == 0) {
      std::cerr << "smashtown_fuzz: bad option " << arg << "\n" << kUsage << "\n";
      return false;
    } else {
      options.replay.push_back(arg);
    }
  }
  for (const Target& target : st::fuzz::Targets())
    if (targetName == "all" || targetName == target.name) options.targets.push_back(&target);
  if (options.targets.empty()) {
    std::cerr << "smashtown_fuzz: no target \"" << targetName << "\"\n" << kUsage << "\n";
    return false;
  }
  if (!options.replay.empty() && options.targets.size() != 1) {
    std::cerr << "smashtown_fuzz: replaying needs one --target\n";
    return false;
  }
  return true;
}

// Runs one input, guarded: its text is on disk first, so a crash leaves it behind.
bool RunOne(const Target& target, const std::string& input, const Options& options) {
  fs::path keep = options.crashDir / ("fault-" + std::string(target.name) + ".json");
  {
    std::ofstream out(keep, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  std::snprintf(gFaultNote, sizeof gFaultNote,
                "fuzz: target %s crashed or hung; the input is in %s\n", target.name,
                keep.c_str());
  alarm(options.hangSeconds);
  try {
    target.run(input);
  } catch (const std::exception& error) {
    std::cerr << "fuzz: target " << target.name << " let an exception out: " << error.what()
              << "; the input is in " << keep.string() << "\n";
    return false;
  } catch (...) {
    std::cerr << "fuzz: target " << target.name << " let an exception out; the input is in "
              << keep.string() << "\n";
    return false;
  }
  alarm(0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  std::error_code made;
  fs::create_directories(options.crashDir, made);
  RegisterGameTypes();
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGALRM}) ::signal(signal, OnFatalSignal);
  std::cout.setf(std::ios::unitbuf);

  if (!options.replay.empty()) {
    for (const fs::path& file : options.replay)
      if (!RunOne(*options.targets[0], ReadFile(file), options)) return 1;
    std::cout << "fuzz: " << options.replay.size() << " inputs replayed, no fault\n";
    return 0;
  }

  struct Pool {
    const Target* target;
    std::vector<std::string> corpus;
    st::fuzz::Mutator mutator;
    long runs = 0;
  };
  std::vector<Pool> pools;
  for (const Target* target : options.targets) {
    std::vector<std::string> seeds = Seeds(*target);
    if (seeds.empty()) {
      std::cerr << "smashtown_fuzz: no seeds for target " << target->name << "\n";
      return 2;
    }
    pools.push_back({target, seeds, st::fuzz::Mutator(options.seed + pools.size(), seeds)});
  }

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  std::mt19937_64 pick(options.seed);
  long total = 0;
  // The seeds themselves first, then mutants of the seeds and of earlier mutants that the
  // reader took whole (kept, a few hundred at most, as they reach further).
  for (Pool& pool : pools)
    for (const std::string& seed : pool.corpus) {
      if (!RunOne(*pool.target, seed, options)) return 1;
      ++pool.runs;
      ++total;
    }
  constexpr size_t kMostKept = 400;
  while (total < options.runs && (options.seconds <= 0 || elapsed() < options.seconds)) {
    Pool& pool = pools[total % pools.size()];
    const std::string& parent = pool.corpus[pick() % pool.corpus.size()];
    std::string mutant = pool.mutator.Mutate(parent, pool.corpus);
    if (!RunOne(*pool.target, mutant, options)) return 1;
    ++pool.runs;
    ++total;
    if (pick() % 16 == 0 && (!pool.target->json || st::ParseJson(mutant, "mutant"))) {
      if (pool.corpus.size() < kMostKept)
        pool.corpus.push_back(std::move(mutant));
      else
        pool.corpus[pick() % pool.corpus.size()] = std::move(mutant);
    }
  }
  for (const Pool& pool : pools) {  // no fault: the last inputs are of no interest
    std::error_code ignored;
    fs::remove(options.crashDir / ("fault-" + std::string(pool.target->name) + ".json"), ignored);
  }
  std::cout << "fuzz: " << total << " runs in " << static_cast<long>(elapsed()) << " s (";
  for (size_t i = 0; i < pools.size(); ++i)
    std::cout << (i ? ", " : "") << pools[i].target->name << " " << pools[i].runs;
  std::cout << "), no fault\n";
  return 0;
}
