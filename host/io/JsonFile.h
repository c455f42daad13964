// JSON that the engine did not write (scene, template, clip and animator files, build settings,
// the runner's input scripts), read the one careful way: comments are allowed; a file that is
// not a regular file, text that nests too deep or holds a number beyond a double, and text that
// is not JSON are each refused with one line that names the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/core/Result.h"

namespace st {

// Lists and objects inside each other, at most. The built-in content needs about 10; the limit
// keeps every reader that walks a value by recursion far from the end of the stack.
inline constexpr int kMaxJsonDepth = 100;

// The whole of a regular file; folders, devices and pipes are refused.
Result<std::string> ReadTextFile(const std::filesystem::path& file);
// `label` names the text in errors, as a file name would.
Result<nlohmann::json> ParseJson(std::string_view text, const std::string& label);
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

// The value's JSON text for an error message: at most `limit` characters ("..." marks a cut),
// invalid UTF-8 replaced, so one bad value never makes a long or broken line.
std::string JsonExcerpt(const nlohmann::json& value, size_t limit = 60);

}  // namespace st
