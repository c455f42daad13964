// ReadJsonFile: the JSON of an animation asset file, or an error that names the file.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "host/core/Result.h"

namespace st {

// Comments are allowed, as in scene files.
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

}  // namespace st
