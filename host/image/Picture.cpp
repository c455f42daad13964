/*
 * Converts between encoded bytes and RGBA pixels through stb_image, returning an Error when that
 * fails. Decoding reads the size first, then the pixels, and copies them into a vector the Picture
 * owns.
 */
#include "host/image/Picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <string>

namespace st {

Result<Picture> Picture::Decode(const std::vector<unsigned char>& bytes, size_t maxPixels) {
  if (bytes.empty()) return Error{"no picture: the reply is empty"};
  int w = 0, h = 0, channels = 0;
  const auto size = static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX));
  if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels))
    return Error{"not a picture (" + std::string(stbi_failure_reason()) + ")"};
  // Multiplied as size_t because the product can pass an int: 50000 by 50000 is 2,500,000,000.
  if (static_cast<size_t>(w) * static_cast<size_t>(h) > maxPixels)
    return Error{"the picture is " + std::to_string(w) + " by " + std::to_string(h) +
                 " pixels, more than " + std::to_string(maxPixels)};
  unsigned char* decoded = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4);
  if (!decoded) return Error{"cannot decode the picture (" + std::string(stbi_failure_reason()) + ")"};
  Picture picture;
  picture.width = w;
  picture.height = h;
  picture.rgba.assign(decoded, decoded + static_cast<size_t>(w) * h * 4);
  stbi_image_free(decoded);
  return picture;
}

Result<std::vector<unsigned char>> Picture::EncodePng() const {
  std::vector<unsigned char> png;
  // A lambda without captures converts to the C callback; the output vector travels through
  // `context`, and each call appends a chunk.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  // `rgba` must hold `height` rows of width * 4 bytes, with no padding between them.
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
    return Error{"cannot encode the picture as PNG"};
  return png;
}

}  // namespace st
