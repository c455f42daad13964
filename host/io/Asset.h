// Asset<T> and AssetCache: files of content/ (sounds, clips, pictures) loaded once by name and
// shared by every field that names them ("@asset:sounds/roar").
//
// An asset class T provides:
//   static constexpr std::string_view kKind;                 // "sound", for messages
//   static std::vector<std::string_view> Extensions();       // tried in order: {".wav"}
//   static Result<std::shared_ptr<T>> Load(const std::filesystem::path& file, std::string name);
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "host/core/Result.h"

namespace st {

template <typename T>
class Asset {
 public:
  Asset() = default;
  Asset(std::string name, std::shared_ptr<const T> asset)
      : name_(std::move(name)), asset_(std::move(asset)) {}

  const std::string& name() const { return name_; }  // as referenced: "sounds/roar"
  const T* get() const { return asset_.get(); }
  const T* operator->() const { return asset_.get(); }
  const T& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  bool operator==(const Asset& other) const { return asset_ == other.asset_; }

 private:
  std::string name_;
  std::shared_ptr<const T> asset_;
};

class AssetCache {
 public:
  explicit AssetCache(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  // The file for "folder/name" under the content folder with the first extension that exists.
  // Names follow the rule of host/io/ContentPath.h: a path from data stays inside content/.
  Result<std::filesystem::path> Locate(std::string_view name,
                                       const std::vector<std::string_view>& extensions) const;

  template <typename T>
  Result<Asset<T>> Load(std::string_view name) {
    std::string key(name);
    auto found = cache_.find({std::type_index(typeid(T)), key});
    if (found != cache_.end())
      return Asset<T>(key, std::static_pointer_cast<const T>(found->second.asset));
    auto file = Locate(name, T::Extensions());
    if (!file) return Error{file.error()};
    auto loaded = T::Load(*file, key);
    if (!loaded) return Error{loaded.error()};
    std::shared_ptr<const T> asset = std::move(*loaded);
    cache_[{std::type_index(typeid(T)), key}] = {asset, *file};
    return Asset<T>(key, asset);
  }

  const std::filesystem::path& contentDir() const { return contentDir_; }

  // The files of the assets loaded so far.
  std::vector<std::filesystem::path> Files() const;
  // Forgets the assets read from `file`, so that the next load reads it again (it changed on
  // disk). Hands back what the cache held: a renderer knows pictures by their address, so
  // whoever forgets keeps them alive.
  std::vector<std::shared_ptr<const void>> Forget(const std::filesystem::path& file);

 private:
  struct Cached {
    std::shared_ptr<const void> asset;
    std::filesystem::path file;
  };
  std::filesystem::path contentDir_;
  std::map<std::pair<std::type_index, std::string>, Cached> cache_;
};

}  // namespace st
