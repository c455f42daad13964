#include "host/io/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace st {

namespace {

// Whether lists and objects nest deeper than kMaxJsonDepth, skipping strings and comments.
// Where the text is valid JSON this is exactly the parser's nesting; where it is not, the
// parser refuses it anyway.
bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find_first_of("\n\r", i);  // where the reader ends a line comment too
      if (i == std::string_view::npos) return false;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string_view::npos) return false;
      ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// nlohmann's texts read "[json.exception.parse_error.101] parse error at line 3, ...".
std::string WithoutPrefix(const std::string& what) {
  size_t end = what.find("] ");
  return what.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? what.substr(end + 2)
                                                                             : what;
}

}  // namespace

Result<std::string> ReadTextFile(const std::filesystem::path& file) {
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return Error{file.string() + ": no such file"};
  if (std::filesystem::is_directory(status))
    return Error{file.string() + ": is a folder, not a file"};
  if (!std::filesystem::is_regular_file(status))
    return Error{file.string() + ": is not a regular file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{file.string() + ": cannot open the file (" + std::strerror(errno) + ")"};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Error{file.string() + ": cannot read the file"};
  return text.str();
}

Result<nlohmann::json> ParseJson(std::string_view text, const std::string& label) {
  if (NestsTooDeep(text))
    return Error{label + ": lists and objects nest more than " + std::to_string(kMaxJsonDepth) +
                 " deep"};
  try {
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::exception& error) {
    // A parse error, or a number too large for a double ("number overflow parsing '1e999'").
    return Error{label + ": " + WithoutPrefix(error.what())};
  }
}

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
  auto text = ReadTextFile(file);
  if (!text) return Error{text.error()};
  return ParseJson(*text, file.string());
}

std::string JsonExcerpt(const nlohmann::json& value, size_t limit) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() <= limit) return text;
  // Cut on a character boundary, not inside a UTF-8 sequence.
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

}  // namespace st
