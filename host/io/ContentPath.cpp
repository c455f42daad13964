/*
 * Checks paths named by data, first by their form alone and then by where they lead on disk.
 * ResolveInContent runs CheckContentPath before it joins the path to the content folder and
 * follows links.
 */
#include "host/io/ContentPath.h"

#include <algorithm>
#include <string>

namespace st {

Result<void> CheckContentPath(std::string_view relative) {
  const std::string quoted = "\"" + std::string(relative) + "\"";
  if (relative.empty()) return Error{"an empty path names nothing in the content folder"};
  if (relative.front() == '/')
    return Error{quoted + " must be a path inside the content folder, not an absolute one"};
  for (char c : relative)
    if (static_cast<unsigned char>(c) < 0x20)
      return Error{quoted + " holds a control character"};
  size_t start = 0;
  while (true) {
    size_t slash = relative.find('/', start);
    // For "a//b" the second part starts at 2, where the next slash also is, so it is empty. After
    // a trailing slash, start equals the length and substr gives an empty part too.
    std::string_view part = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty()) return Error{quoted + " has an empty part (\"//\" or a trailing \"/\")"};
    if (part == "." || part == "..")
      return Error{quoted + " must not hold \".\" or \"..\": paths stay inside the content folder"};
    if (slash == std::string_view::npos) return {};
    start = slash + 1;
  }
}

Result<std::filesystem::path> ResolveInContent(const std::filesystem::path& contentDir,
                                               std::string_view relative) {
  if (auto form = CheckContentPath(relative); !form) return Error{form.error()};
  std::filesystem::path file = contentDir / std::filesystem::path(relative);
  // A link inside the folder may still point out of it.
  std::error_code ec;
  std::filesystem::path root = std::filesystem::weakly_canonical(contentDir, ec);
  if (!root.has_filename()) root = root.parent_path();  // "content/" ends in an empty part
  std::filesystem::path real = ec ? file : std::filesystem::weakly_canonical(file, ec);
  if (ec) return file;  // nothing there to follow; the caller reports the missing file
  // Compares whole path parts, so with root /g/content a file in /g/content-old is refused
  // although the text begins alike.
  auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (rootEnd != root.end())
    return Error{"\"" + std::string(relative) + "\" leads out of the content folder (to " +
                 real.string() + ")"};
  // Returns the joined path, not the one with links resolved.
  return file;
}

}  // namespace st
