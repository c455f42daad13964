/*
 * Parses a whole JSON file and turns a failed open or a syntax error into an Error that starts
 * with the file's path.
 */
#include "host/anim/JsonFile.h"

#include <fstream>

namespace st {

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{file.string() + ": cannot open the file"};
  try {
    return nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& error) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, ...".
    std::string what = error.what();
    size_t start = what.find("] ");
    return Error{file.string() + ": " +
                 (start == std::string::npos ? what : what.substr(start + 2))};
  }
}

}  // namespace st
