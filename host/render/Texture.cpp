/*
 * Checks a PNG's first 24 bytes for its size when the asset loads, and decodes the whole picture
 * only when asked. The size found first is kept with the path, and the later decode is held to it,
 * so code that relied on the size never receives a buffer of another one.
 */
#include "host/render/Texture.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include <stb_image.h>

namespace st {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG numbers are big-endian.
uint32_t Read32(const unsigned char* b) {
  // The first byte is widened before its shift, since a value of 128 or more would not fit a
  // signed int once moved up 24 bits. Bytes 0, 0, 5, 0 give 5 * 256 = 1280.
  return (static_cast<uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

}  // namespace

Result<std::shared_ptr<Texture>> Texture::Load(const std::filesystem::path& file, std::string) {
  const std::string where = file.string() + ": ";
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{where + "cannot open the file"};
  // The signature, then the IHDR chunk's length, type, width and height.
  unsigned char head[24];
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A short file is no read error here: the count decides which check below reports it.
  const auto read = static_cast<size_t>(in.gcount());
  if (read < sizeof kSignature || std::memcmp(head, kSignature, sizeof kSignature) != 0)
    return Error{where + "not a PNG file (it does not start with the PNG signature)"};
  // An IHDR chunk holds 13 bytes of data, and PNG requires it to come first, so the width is
  // always at byte 16 and the height at byte 20.
  if (read < sizeof head || Read32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return Error{where + "the PNG does not begin with an IHDR chunk"};

  const uint32_t width = Read32(head + 16);
  const uint32_t height = Read32(head + 20);
  // PNG allows sizes from 1 to 2^31 - 1.
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX)
    return Error{where + "the PNG is " + std::to_string(width) + " by " + std::to_string(height) +
                 " pixels, which is not a valid size"};
  auto texture = std::make_shared<Texture>();
  texture->width = static_cast<int>(width);
  texture->height = static_cast<int>(height);
  texture->file = file;
  return texture;
}

Result<std::vector<unsigned char>> Texture::DecodePixels() const {
  int w = 0, h = 0, channels = 0;
  unsigned char* decoded = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!decoded) return Error{file.string() + ": cannot decode the PNG (" + stbi_failure_reason() + ")"};
  // The file is opened anew here and may have been replaced since Load.
  if (w != width || h != height) {
    stbi_image_free(decoded);
    return Error{file.string() + ": the PNG changed size since it was loaded"};
  }
  // Copied row by row from the bottom: one buffer besides the decoder's, freed at once.
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<unsigned char> pixels(row * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * row], decoded + static_cast<size_t>(h - 1 - y) * row, row);
  stbi_image_free(decoded);
  return pixels;
}

}  // namespace st
