/*
 * Turns a numeric key code into its name. KeyCodeName works out the names of codes that run in
 * order from their distance to the start of the run, searches a table for the rest, and returns an
 * empty view when neither knows the code.
 */
#include "host/input/KeyCode.h"

#include <array>

namespace st {

namespace {

struct Named {
  int code;
  std::string_view name;
};

// The size is written out, so a new entry needs it raised as well; raising it alone would leave an
// entry with code 0 and an empty name.
constexpr std::array<Named, 19> kNamed{{
    {key::Backspace, "backspace"},     {key::Tab, "tab"},
    {key::Return, "return"},           {key::Escape, "escape"},
    {key::Space, "space"},             {key::Delete, "delete"},
    {key::KeypadEnter, "keypad enter"}, {key::UpArrow, "up"},
    {key::DownArrow, "down"},          {key::RightArrow, "right"},
    {key::LeftArrow, "left"},          {key::RightShift, "right shift"},
    {key::LeftShift, "left shift"},    {key::RightControl, "right ctrl"},
    {key::LeftControl, "left ctrl"},   {key::RightAlt, "right alt"},
    {key::LeftAlt, "left alt"},        {'-', "-"},
    {'.', "."},
}};

// Names of the codes that run in order: letters, digits, the keypad and function keys.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";
constexpr std::array<std::string_view, 10> kKeypad{"keypad 0", "keypad 1", "keypad 2", "keypad 3",
                                                   "keypad 4", "keypad 5", "keypad 6", "keypad 7",
                                                   "keypad 8", "keypad 9"};
constexpr std::array<std::string_view, 12> kFunction{"f1", "f2", "f3", "f4",  "f5",  "f6",
                                                     "f7", "f8", "f9", "f10", "f11", "f12"};

}  // namespace

std::string_view KeyCodeName(int code) {
  // The view is one character inside kLetters with no terminator after it: for 'c' the bytes run
  // on into "def", so callers must go by its size.
  if (code >= 'a' && code <= 'z') return kLetters.substr(static_cast<size_t>(code - 'a'), 1);
  if (code >= '0' && code <= '9') return kDigits.substr(static_cast<size_t>(code - '0'), 1);
  // 260 - 256 gives index 4, "keypad 4"; 266 is past the run and falls through to the table.
  if (code >= key::Keypad0 && code < key::Keypad0 + 10)
    return kKeypad[static_cast<size_t>(code - key::Keypad0)];
  if (code >= key::F1 && code < key::F1 + 12) return kFunction[static_cast<size_t>(code - key::F1)];
  for (const Named& named : kNamed)
    if (named.code == code) return named.name;
  return {};
}

}  // namespace st
