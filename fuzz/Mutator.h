// Mutator: changes one input of the corpus into a new one, the way wrong data tends to be
// wrong: bytes flipped, cut or repeated; tokens that readers trip on (1e999, deep brackets,
// "@asset:../"); and, where the input is JSON, its values swapped for values of other kinds,
// removed, repeated, nested or taken from other inputs (names of components, fields and
// references harvested from the whole corpus).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace st::fuzz {

class Mutator {
 public:
  Mutator(uint64_t seed, const std::vector<std::string>& corpus);

  // A new input from `input`; `corpus` lends the parts that are spliced in.
  std::string Mutate(const std::string& input, const std::vector<std::string>& corpus);

 private:
  size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  bool OneIn(size_t n) { return Below(n) == 0; }

  void MutateBytes(std::string& text);
  bool MutateJson(std::string& text, const std::vector<std::string>& corpus);
  nlohmann::json& PickNode(nlohmann::json& root);
  nlohmann::json RandomValue();
  void Harvest(const nlohmann::json& value);

  std::mt19937_64 random_;
  std::vector<std::string> strings_;  // keys and strings found in the corpus
  std::vector<nlohmann::json> parts_;  // small values found in the corpus
};

}  // namespace st::fuzz
