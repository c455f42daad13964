// ContentPath: the one rule for paths that data names inside the content folder
// ("scenes/Level.json" in build.json, "sounds/roar" in "@asset:sounds/roar"): relative,
// made of '/'-separated parts that are neither empty, "." nor "..", and still inside the folder
// once links are followed. A path from data never reaches a file outside content/.
#pragma once

#include <filesystem>
#include <string_view>

#include "host/core/Result.h"

namespace st {

// The form alone, for data checked before any file is looked at (build.json's scene list).
Result<void> CheckContentPath(std::string_view relative);

// contentDir / relative, or an error when the path has a bad form or leads out of the folder.
Result<std::filesystem::path> ResolveInContent(const std::filesystem::path& contentDir,
                                               std::string_view relative);

}  // namespace st
