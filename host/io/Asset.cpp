#include "host/io/Asset.h"

namespace st {

Result<std::filesystem::path> AssetCache::Locate(
    std::string_view name, const std::vector<std::string_view>& extensions) const {
  std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute())
    return Error{"asset \"" + std::string(name) + "\" must be a path inside the content folder"};
  for (const auto& part : relative)
    if (part == "..")
      return Error{"asset \"" + std::string(name) + "\" must not leave the content folder"};
  std::string tried;
  for (std::string_view extension : extensions) {
    std::filesystem::path file = contentDir_ / relative;
    file += extension;
    if (std::filesystem::is_regular_file(file)) return file;
    tried += (tried.empty() ? "" : ", ") + file.string();
  }
  return Error{"no asset \"" + std::string(name) + "\" (looked for " + tried + ")"};
}

std::vector<std::filesystem::path> AssetCache::Files() const {
  std::vector<std::filesystem::path> files;
  for (const auto& [key, cached] : cache_) files.push_back(cached.file);
  return files;
}

std::vector<std::shared_ptr<const void>> AssetCache::Forget(const std::filesystem::path& file) {
  std::vector<std::shared_ptr<const void>> forgotten;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.file != file) {
      ++it;
      continue;
    }
    forgotten.push_back(std::move(it->second.asset));
    it = cache_.erase(it);
  }
  return forgotten;
}

}  // namespace st
