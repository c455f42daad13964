// KeyCode: the game's numeric key codes and the canonical key names they stand for (the
// lower-cased SDL key names the window and the input script use).
#pragma once

#include <string_view>

namespace st {

// Letters and digits are their lower-case ASCII codes: 'a' is 97, '0' is 48.
namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Delete = 127;
inline constexpr int Keypad0 = 256;  // to Keypad9 = 265
inline constexpr int KeypadEnter = 271;
inline constexpr int UpArrow = 273;
inline constexpr int DownArrow = 274;
inline constexpr int RightArrow = 275;
inline constexpr int LeftArrow = 276;
inline constexpr int F1 = 282;  // to F12 = 293
inline constexpr int RightShift = 303;
inline constexpr int LeftShift = 304;
inline constexpr int RightControl = 305;
inline constexpr int LeftControl = 306;
inline constexpr int RightAlt = 307;
inline constexpr int LeftAlt = 308;
}  // namespace key

// The key's canonical name ("left shift" for 304); empty for a code the game never uses.
std::string_view KeyCodeName(int code);

}  // namespace st
