/*
 * Loads uncompressed PCM WAV files and serves their samples as interleaved 16-bit values. Load
 * walks the chunks, checks the format, then either converts all samples into memory or, from a
 * length of kStreamedFrom on, keeps just an open file and the position of the data. Streamed clips
 * are read through ReadFrames, which converts as it goes; both paths share SixteenBits.
 */
#include "host/audio/AudioClip.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace st {

namespace {

// RIFF numbers are little-endian.
uint32_t Read32(const char* bytes) {
  // Unsigned bytes keep values above 127 from being sign-extended into the higher bits. The top
  // byte is widened to uint32_t before its shift, since it could reach the sign bit of an int.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

uint16_t Read16(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

// One sample of `bytes` bytes as 16 bits: 8-bit samples are unsigned around 128; wider ones
// signed, little-endian, top 16 bits kept.
int16_t SixteenBits(const unsigned char* b, int bytes) {
  // In 8 bits, 128 becomes 0, 0 becomes -32768 and 255 becomes 32512. For the 24-bit bytes 56 34
  // 12 (hex), the last two give 0x1234.
  return bytes == 1 ? static_cast<int16_t>((b[0] - 128) << 8)
                    : static_cast<int16_t>(b[bytes - 2] | (b[bytes - 1] << 8));
}

}  // namespace

// The open file of a streamed clip and where its samples lie in it.
struct AudioClip::Stream {
  // Stays -1 if the open fails, so the destructor has nothing to close.
  int file = -1;
  off_t dataStart = 0;
  size_t frames = 0;
  int bytesPerSample = 0;
  ~Stream() {
    if (file >= 0) ::close(file);
  }
};

size_t AudioClip::frames() const {
  if (stream_) return stream_->frames;
  // A frame is one sample per channel: 88200 samples in stereo are 44100 frames.
  return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
}

size_t AudioClip::ReadFrames(size_t first, size_t count, int16_t* out) const {
  // Returns 0 for a clip held in memory, whose data is in `samples`. The range test also keeps the
  // subtraction below from wrapping around.
  if (!stream_ || first >= stream_->frames) return 0;
  count = std::min(count, stream_->frames - first);
  const auto frameBytes = static_cast<size_t>(channels * stream_->bytesPerSample);
  // Through a buffer on the stack, piece by piece: the mixer thread allocates nothing.
  unsigned char raw[4096];
  size_t done = 0;
  while (done < count) {
    // With 16-bit stereo a frame is 4 bytes, so a piece is at most 1024 frames.
    const size_t piece = std::min(count - done, sizeof raw / frameBytes);
    // pread takes its own offset and leaves the file position alone, so readers at different
    // places can share the descriptor.
    const ssize_t got = ::pread(stream_->file, raw, piece * frameBytes,
                                stream_->dataStart + static_cast<off_t>((first + done) * frameBytes));
    // At an error or the end of the file, the frames read so far are still returned, so callers
    // must use the count, not assume `count`.
    if (got <= 0) break;
    const size_t frames = static_cast<size_t>(got) / frameBytes;
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i)
      out[done * static_cast<size_t>(channels) + i] = SixteenBits(raw + i * stream_->bytesPerSample, stream_->bytesPerSample);
    done += frames;
    if (frames < piece) break;
  }
  return done;
}

Result<std::shared_ptr<AudioClip>> AudioClip::Load(const std::filesystem::path& file, std::string) {
  const std::string where = file.string() + ": ";
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{where + "cannot open the file"};
  std::error_code sizeError;
  const uintmax_t fileSize = std::filesystem::file_size(file, sizeError);
  if (sizeError) return Error{where + "cannot read the file size"};

  char header[12];
  if (!in.read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    return Error{where + "not a WAV file (it does not start with a RIFF/WAVE header)"};

  char format[16];
  bool haveFormat = false;
  bool haveData = false;
  uint32_t dataSize = 0;
  std::streamoff dataStart = 0;
  char chunk[8];
  // Accepts the two chunks in either order and skips unknown ones. It stops once both are found,
  // so later chunks are not examined.
  while (!(haveFormat && haveData) && in.read(chunk, sizeof chunk)) {
    const std::string id(chunk, 4);
    const uint32_t size = Read32(chunk + 4);
    const auto start = static_cast<uintmax_t>(in.tellg());
    // The sum is made in uintmax_t, so a chunk size near the 32-bit limit cannot wrap and slip
    // past the test.
    if (start + size > fileSize)
      return Error{where + "the \"" + id + "\" chunk runs past the end of the file"};
    if (id == "fmt ") {
      // A longer chunk is accepted; its first 16 bytes hold all the fields used here.
      if (size < sizeof format || !in.read(format, sizeof format))
        return Error{where + "the \"fmt \" chunk is too short"};
      haveFormat = true;
    } else if (id == "data") {
      dataSize = size;
      dataStart = static_cast<std::streamoff>(start);
      haveData = true;
    }
    // Chunks are padded to an even size.
    in.seekg(static_cast<std::streamoff>(start + size + (size & 1)));
  }
  if (!haveFormat) return Error{where + "no \"fmt \" chunk"};
  if (!haveData) return Error{where + "no \"data\" chunk"};

  const uint16_t tag = Read16(format);
  if (tag != 1)
    return Error{where + "only uncompressed PCM is supported (format tag " + std::to_string(tag) +
                 ")"};
  auto clip = std::make_shared<AudioClip>();
  clip->channels = Read16(format + 2);
  clip->sampleRate = static_cast<int>(Read32(format + 4));
  clip->bitsPerSample = Read16(format + 14);
  // A rate too large for int has turned negative by now and is refused here as well.
  if (clip->channels == 0 || clip->sampleRate <= 0)
    return Error{where + "the \"fmt \" chunk gives no channels or no sample rate"};
  if (clip->bitsPerSample != 8 && clip->bitsPerSample != 16 && clip->bitsPerSample != 24 &&
      clip->bitsPerSample != 32)
    return Error{where + "unsupported sample size of " + std::to_string(clip->bitsPerSample) +
                 " bits (8, 16, 24 or 32)"};
  // Cannot be 0, because the checks above ruled out zero channels and odd sample sizes; the
  // division below depends on it.
  const uint32_t frameBytes = static_cast<uint32_t>(clip->channels) * (clip->bitsPerSample / 8);
  // Drops an incomplete last frame: 1003 bytes of 4-byte frames give 250.
  const uint32_t frames = dataSize / frameBytes;
  clip->length = static_cast<float>(static_cast<double>(frames) / clip->sampleRate);

  const int bytes = clip->bitsPerSample / 8;
  if (clip->length >= kStreamedFrom) {
    auto stream = std::make_shared<Stream>();
    // Streaming needs a descriptor that outlives `in`. O_CLOEXEC keeps it from being passed on to
    // programs started with exec.
    stream->file = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (stream->file < 0) return Error{where + "cannot open the file to stream it"};
    stream->dataStart = static_cast<off_t>(dataStart);
    stream->frames = frames;
    stream->bytesPerSample = bytes;
    clip->stream_ = std::move(stream);
    return clip;
  }
  std::vector<char> raw(static_cast<size_t>(frames) * frameBytes);
  // The chunk loop has moved past the samples, and a seek on a failed stream does nothing, so the
  // state is reset before going back.
  in.clear();
  in.seekg(dataStart);
  if (!in.read(raw.data(), static_cast<std::streamsize>(raw.size())))
    return Error{where + "cannot read the samples"};
  clip->samples.resize(raw.size() / static_cast<size_t>(bytes));
  for (size_t i = 0; i < clip->samples.size(); ++i) {
    clip->samples[i] = SixteenBits(reinterpret_cast<const unsigned char*>(raw.data()) + i * static_cast<size_t>(bytes), bytes);
  }
  return clip;
}

}  // namespace st
