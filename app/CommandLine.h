// What the commands share about the command line: numbers read whole and finite, and error
// lines that stay one line whatever the user typed.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace st {

// The whole text must be the number; out of range, NaN and infinity fail.
template <typename N>
bool ParseNumber(const std::string& text, N& out) {
  if constexpr (std::is_floating_point_v<N>) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    out = static_cast<N>(value);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
  } else {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
  }
}

// `text` with line breaks and other control characters written as escapes ("\n", "\x1b"), so
// that a name or path holding them cannot break the error line in two.
std::string OneLine(std::string_view text);

bool IsHelp(std::string_view arg);  // "--help" or "-h"

constexpr float kLargestScreen = 16384;  // pixels a side, for --screen and input scripts

// A value the store can keep: a string, an integer of 32 bits or a number a float holds.
inline bool FitsStore(const nlohmann::json& value) {
  if (value.is_number_integer())
    return value.get<double>() >= INT32_MIN && value.get<double>() <= INT32_MAX;
  return value.is_string() || (value.is_number() && std::isfinite(value.get<float>()));
}

// One JSON output line; invalid UTF-8 (a probe path, an argument) comes out replaced.
template <typename J>
std::string JsonLine(const J& value) {
  return value.dump(-1, ' ', false, J::error_handler_t::replace);
}

}  // namespace st
