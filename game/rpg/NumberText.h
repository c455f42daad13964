// NumberText: a whole number after a short fixed prefix ("$ 500", "MP : 10"), written into
// storage of its own so that a window drawn in every GUI pass does not allocate. Each call
// overwrites the text of the one before; the GUI copies what it keeps.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

class NumberText {
 public:
  std::string_view operator()(std::string_view prefix, int64_t value) {
    const size_t kept = std::min(prefix.size(), kPrefixRoom);
    std::copy_n(prefix.data(), kept, buffer_.data());
    char* end = std::to_chars(buffer_.data() + kept, buffer_.data() + buffer_.size(), value).ptr;
    return {buffer_.data(), static_cast<size_t>(end - buffer_.data())};
  }
  std::string_view operator()(int64_t value) { return (*this)({}, value); }
  // "HP 320 / 400": a prefix, a number, a separator and a second number.
  std::string_view operator()(std::string_view prefix, int64_t value, std::string_view separator,
                              int64_t second) {
    const size_t first = (*this)(prefix, value).size();
    const size_t kept = std::min(separator.size(), kSeparatorRoom);
    std::copy_n(separator.data(), kept, buffer_.data() + first);
    char* end = std::to_chars(buffer_.data() + first + kept, buffer_.data() + buffer_.size(),
                              second).ptr;
    return {buffer_.data(), static_cast<size_t>(end - buffer_.data())};
  }

 private:
  static constexpr size_t kPrefixRoom = 40;  // bytes; a 64-bit number needs at most 20 more
  static constexpr size_t kSeparatorRoom = 8;
  std::array<char, kPrefixRoom + kSeparatorRoom + 2 * 21> buffer_{};
};
