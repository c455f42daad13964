/*
 * Makes fuzz inputs by damaging existing ones in a few random rounds. The constructor harvests
 * strings and small subtrees from the seeds, and later edits splice these back in, so mutants
 * carry names and shapes the readers know. A round either edits the parsed JSON tree, which keeps
 * the text well formed and gets past the parser, or edits raw bytes, which tests the parser
 * itself. Text that does not parse can only take byte edits.
 */
#include "fuzz/Mutator.h"

#include <climits>

#include "host/io/JsonFile.h"

namespace st::fuzz {

namespace {

using Json = nlohmann::json;

constexpr size_t kLongestInput = 256 * 1024;  // bytes; longer mutants are cut
// Applied to strings_ and parts_ separately, so the two can hold 8,000 entries together.
constexpr size_t kMostHarvested = 4000;       // strings and parts kept from the corpus

// Text that readers have tripped on, or could.
const char* const kTokens[] = {
    "1e999", "-1e999", "1e39", "-1e39", "1e-400", "-0", "0", "-1", "2147483648", "-2147483649",
    "18446744073709551616", "99999999999999999999", "0.5", "NaN", "Infinity", "null", "true",
    "false", "[]", "{}", "\"\"", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "]]]]]]]]]]]]]]]]", "{\"a\":",
    "\"@asset:../../../../etc/hostname\"", "\"@asset:animators/////creature_player\"",
    "\"@asset:clips/idle\"", "\"@asset:/etc/hostname\"", "\"@template:\"", "\"@template:..\"",
    "\"@\"", "\"@/\"", "\"@:\"", "\"@Mission:gameplay\"", "\"@Mission:gameplay.PlayGame\"",
    "\"\\u0000\"", "\"\\ud800\"", "\"a\\nb\"", "\"\xff\xfe\"", "//", "/*", "*/", ",", ":", "\"",
    "\\", "\n", "\r", "\"t\":", "\"type\":", "\"components\":[", "\"children\":[{",
    "[99999999999999999999]", "[0,0,0]", "[1e39,0,0]", "\"../../etc/hostname\"",
};
const char kBytes[] = "[]{}:,\"\\0123456789-+.eE tnfu\n\r\t/*@#x";

// Numbers at the edges of what the readers take.
const Json kNumbers[] = {0,          -1,         1,          INT_MAX,   INT_MIN,
                         2147483648LL, -2147483649LL, 9223372036854775807LL,
                         18446744073709551615ULL, 0.5,  -0.0,     1e38,      1e39,
                         -1e39,      1e308,      5e-324,     1e-40,     100000,    3.0};

}  // namespace

// Seeds that do not parse add nothing, so strings_ and parts_ may stay empty; each use of them
// checks for that first.
Mutator::Mutator(uint64_t seed, const std::vector<std::string>& corpus) : random_(seed) {
  for (const std::string& input : corpus)
    if (auto parsed = ParseJson(input, "corpus")) Harvest(*parsed);
}

// Walks the tree parent first. Once a pool is full the walk goes on but adds nothing to it, so
// earlier seeds have first claim on the room.
void Mutator::Harvest(const Json& value) {
  if (value.is_string() && strings_.size() < kMostHarvested) strings_.push_back(value.get<std::string>());
  // size() counts direct children only: an object of 7 members is kept however deep they go, one
  // of 8 is not, though its children are still visited.
  if ((value.is_primitive() || value.size() < 8) && parts_.size() < kMostHarvested)
    parts_.push_back(value);
  if (value.is_object())
    for (auto& [key, child] : value.items()) {
      if (strings_.size() < kMostHarvested) strings_.push_back(key);
      Harvest(child);
    }
  if (value.is_array())
    for (const Json& child : value) Harvest(child);
}

std::string Mutator::Mutate(const std::string& input, const std::vector<std::string>& corpus) {
  std::string text = input;
  // One to four rounds, each on the result of the last. Once a byte edit breaks the JSON,
  // MutateJson returns false and the round falls back to bytes.
  for (size_t rounds = 1 + Below(4); rounds > 0; --rounds)
    if (OneIn(3) || !MutateJson(text, corpus)) MutateBytes(text);
  if (text.size() > kLongestInput) text.resize(kLongestInput);
  return text;
}

void Mutator::MutateBytes(std::string& text) {
  // The + 1 lets an insertion land at the very end, and keeps the bound above zero for empty text.
  size_t at = Below(text.size() + 1);
  switch (Below(7)) {
    case 0:
      // Flips a single bit of one byte.
      if (!text.empty()) text[Below(text.size())] ^= static_cast<char>(1 << Below(8));
      break;
    case 1:
      // The - 1 leaves out the literal's closing NUL.
      if (!text.empty()) text[Below(text.size())] = kBytes[Below(sizeof kBytes - 1)];
      break;
    case 2:
      text.insert(at, kTokens[Below(std::size(kTokens))]);
      break;
    case 3:
      // erase stops at the end of the text: at position 8 of 10 characters, a count of 64 removes
      // 2.
      if (!text.empty()) text.erase(Below(text.size()), 1 + Below(64));
      break;
    case 4:
      if (!text.empty()) {
        size_t from = Below(text.size());
        text.insert(at, text.substr(from, 1 + Below(256)));
      }
      break;
    case 5:
      // The position is drawn anew for each byte, as the text grows with every insertion.
      for (size_t n = 1 + Below(8); n > 0; --n) text.insert(text.begin() + static_cast<long>(Below(text.size() + 1)), static_cast<char>(Below(256)));
      break;
    default:
      // dump() adds the quotes and escapes, so the string goes in as a whole JSON token.
      if (!strings_.empty()) text.insert(at, Json(strings_[Below(strings_.size())]).dump());
      break;
  }
}

// Walks down from the root by random children, stopping early when OneIn(3) holds and always at a
// scalar or an empty container. The result refers into root, so assigning to it edits the document
// in place.
Json& Mutator::PickNode(Json& root) {
  Json* node = &root;
  while ((node->is_object() || node->is_array()) && !node->empty() && !OneIn(3)) {
    auto child = node->begin();
    std::advance(child, static_cast<long>(Below(node->size())));
    node = &*child;
  }
  return *node;
}

Json Mutator::RandomValue() {
  switch (Below(8)) {
    case 0: return nullptr;
    case 1: return OneIn(2);
    case 2: return kNumbers[Below(std::size(kNumbers))];
    case 3: return strings_.empty() ? Json("") : Json(strings_[Below(strings_.size())]);
    case 4: return Json::array();
    case 5: return Json::object();
    // A three-element array with an edge number first, such as [1e39,0,0]: finite as a double, too
    // large for a float.
    case 6: return Json::array({kNumbers[Below(std::size(kNumbers))], 0, 0});
    default: return parts_.empty() ? Json(nullptr) : parts_[Below(parts_.size())];
  }
}

bool Mutator::MutateJson(std::string& text, const std::vector<std::string>& corpus) {
  // The careful reader keeps the tree shallow enough for this recursion.
  auto parsed = ParseJson(text, "mutant");
  if (!parsed) return false;
  Json root = std::move(*parsed);
  Json& node = PickNode(root);
  switch (Below(9)) {
    case 0:
      node = RandomValue();
      break;
    case 1:
      if (node.is_object() && !node.empty()) {
        auto key = node.begin();
        std::advance(key, static_cast<long>(Below(node.size())));
        node.erase(key);
      } else if (node.is_array() && !node.empty()) {
        node.erase(node.begin() + static_cast<long>(Below(node.size())));
      } else {
        // A scalar or empty container has nothing to remove, so it becomes null.
        node = nullptr;
      }
      break;
    case 2:
      if (node.is_array() && !node.empty()) {
        Json copy = node[Below(node.size())];
        node.push_back(std::move(copy));
      } else if (node.is_object() && !strings_.empty()) {
        node[strings_[Below(strings_.size())]] = RandomValue();
      } else {
        node = Json::array({node, node});
      }
      break;
    case 3:
      node = Json::array({node});
      break;
    case 4:
      if (node.is_string()) {
        static const char* const kEdits[] = {"/", "//", "@", "@asset:", "@template:", ":", ".", "..",
                                             "[0]", "[99999999999999999999]", "\n", "#"};
        std::string edited = node.get<std::string>();
        edited.insert(Below(edited.size() + 1), kEdits[Below(std::size(kEdits))]);
        node = edited;
      } else {
        node = kNumbers[Below(std::size(kNumbers))];
      }
      break;
    case 5:
      if (!corpus.empty())
        if (auto other = ParseJson(corpus[Below(corpus.size())], "corpus")) node = PickNode(*other);
      break;
    case 6:
      if (node.is_object() && !node.empty() && !strings_.empty()) {
        auto key = node.begin();
        std::advance(key, static_cast<long>(Below(node.size())));
        // Copied out before the erase, which invalidates key. If the new name is already a member,
        // its value is overwritten and the object ends up one member smaller.
        Json value = key.value();
        node.erase(key);
        node[strings_[Below(strings_.size())]] = std::move(value);
      } else {
        node = RandomValue();
      }
      break;
    case 7:
      // Wraps the node in 40 to 119 nested arrays to probe depth limits.
      for (size_t depth = 40 + Below(80); depth > 0; --depth) node = Json::array({std::move(node)});
      break;
    default:
      if (!parts_.empty()) node = parts_[Below(parts_.size())];
      break;
  }
  // Compact output; the replace handler substitutes invalid UTF-8 where the default one would
  // throw.
  text = root.dump(-1, ' ', false, Json::error_handler_t::replace);
  return true;
}

}  // namespace st::fuzz
