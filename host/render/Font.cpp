#include "host/render/Font.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace st {

Result<std::unique_ptr<Font>> Font::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{file.string() + ": cannot open the font"};
  auto font = std::make_unique<Font>();
  font->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!stbtt_InitFont(&font->info_, font->file_.data(), 0))
    return Error{file.string() + ": not a TrueType font"};
  return font;
}

Font::Atlas& Font::AtlasFor(float size) {
  int pixels = std::clamp(static_cast<int>(std::lround(size)), 4, 160);
  auto& slot = atlases_[pixels];
  if (slot) return *slot;
  slot = std::make_unique<Atlas>();
  Atlas& atlas = *slot;
  atlas.size = pixels;
  std::vector<unsigned char>& coverage = atlas.coverage;
  // The smallest square or half square that holds every glyph (a negative result means they
  // did not fit), cut below the last row of glyphs: the overlay shares one texture among all
  // sizes, so none takes more than it needs.
  for (int side = 128, height = 64;; height == side ? side *= 2 : height *= 2) {
    coverage.assign(static_cast<size_t>(side) * height, 0);
    int fit = stbtt_BakeFontBitmap(file_.data(), 0, static_cast<float>(pixels), coverage.data(),
                                   side, height, kFirstChar, kCharCount, atlas.chars.data());
    if (fit > 0 || side >= 4096) {
      atlas.width = side;
      atlas.height = fit > 0 ? fit : height;  // a positive result is the first row left empty
      coverage.resize(static_cast<size_t>(side) * atlas.height);
      coverage.shrink_to_fit();
      break;
    }
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
  // Baking scales the font so that ascent - descent spans `pixels`.
  float scale = stbtt_ScaleForPixelHeight(&info_, static_cast<float>(pixels));
  atlas.ascent = static_cast<float>(ascent) * scale;
  atlas.lineHeight = static_cast<float>(ascent - descent + gap) * scale;
  return atlas;
}

int Font::NextChar(std::string_view text, size_t& at) {
  auto byte = static_cast<unsigned char>(text[at++]);
  int code = byte;
  int follow = 0;
  if (byte >= 0xf0) code = byte & 0x07, follow = 3;
  else if (byte >= 0xe0) code = byte & 0x0f, follow = 2;
  else if (byte >= 0xc0) code = byte & 0x1f, follow = 1;
  for (; follow > 0 && at < text.size(); --follow)
    code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3f);
  return code >= kFirstChar && code < kFirstChar + kCharCount ? code : '?';
}

float Font::Width(Atlas& atlas, std::string_view line) {
  float width = 0;
  for (size_t at = 0; at < line.size();)
    width += atlas.chars[static_cast<size_t>(NextChar(line, at) - kFirstChar)].xadvance;
  return width;
}

}  // namespace st
