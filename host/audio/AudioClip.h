// AudioClip: a sound asset of content/sounds/, an uncompressed PCM WAV file, kept as 16-bit
// samples for the mixer whatever the file's sample size. A long clip (a music loop) is not kept:
// the mixer reads it from its file, a little ahead of where it plays.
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

  static constexpr float kStreamedFrom = 5;  // seconds: clips this long are read as they play

  int channels = 0;
  int sampleRate = 0;     // sample frames per second
  int bitsPerSample = 0;  // as stored in the file
  float length = 0;       // seconds
  std::vector<int16_t> samples;  // interleaved by channel, frame after frame; none when streamed

  size_t frames() const;
  bool streamed() const { return stream_ != nullptr; }
  // Reads up to `count` frames from frame `first` on of a streamed clip into `out`, 16-bit and
  // interleaved; gives the number read, fewer at the clip's end or when its file fails. Safe on
  // the mixer thread while others read: each read names its own place in the file.
  size_t ReadFrames(size_t first, size_t count, int16_t* out) const;

 private:
  struct Stream;
  std::shared_ptr<const Stream> stream_;
};

}  // namespace st
