// AudioClip: a sound asset of content/sounds/, an uncompressed PCM WAV file, kept as 16-bit
// samples for the mixer whatever the file's sample size.
#pragma once

#include <filesystem>
#include <memory>
#include <cstdint>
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
  int sampleRate = 0;     // sample frames per second
  int bitsPerSample = 0;  // as stored in the file
  float length = 0;       // seconds
  std::vector<int16_t> samples;  // interleaved by channel, frame after frame

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

}  // namespace st
