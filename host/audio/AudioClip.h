// AudioClip: a sound asset of content/sounds/, an uncompressed PCM WAV file. Only its format and
// length are read here; the samples are read when playback needs them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Result.h"

namespace st {

struct AudioClip {
  static constexpr std::string_view kKind = "sound";
  static std::vector<std::string_view> Extensions() { return {".wav"}; }
  static Result<std::shared_ptr<AudioClip>> Load(const std::filesystem::path& file,
                                                 std::string name);

  int channels = 0;
  int sampleRate = 0;  // sample frames per second
  int bitsPerSample = 0;
  float length = 0;  // seconds
};

}  // namespace st
