// Font: a TrueType font (DejaVu Sans) baked by stb_truetype into one atlas per pixel size,
// with the measuring and line breaking that UI and GUI text need. CPU only; the renderer
// uploads each atlas when it first draws with it and then frees its pixels.
#pragma once

#include <stb_truetype.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Result.h"

namespace st {

class Font {
 public:
  static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr int kFirstChar = 32;  // space; the atlas holds Latin-1 from here on
  static constexpr int kCharCount = 224;

  static Result<std::unique_ptr<Font>> Load(const std::filesystem::path& file = kDefaultFile);

  struct Atlas {
    int size = 0;           // pixel height it was baked for
    int width = 0, height = 0;
    std::vector<unsigned char> coverage;  // 1 byte a pixel, rows from the top; empty once uploaded
    std::array<stbtt_bakedchar, kCharCount> chars{};
    float ascent = 0;       // pixels from the top of a line to its baseline
    float lineHeight = 0;   // pixels from one baseline to the next
  };

  // The atlas for text `size` pixels high (rounded, within 4 to 160), baked on first use.
  Atlas& AtlasFor(float size);

  // The Latin-1 character of a UTF-8 text at `at`, moving `at` past it; '?' for others.
  static int NextChar(std::string_view text, size_t& at);
  float Width(Atlas& atlas, std::string_view line);

  // Calls `line(std::string_view)` for each line of `text`: broken at newlines and, when
  // maxWidth > 0, at spaces before a line grows wider than it.
  template <typename F>
  void ForEachLine(Atlas& atlas, std::string_view text, float maxWidth, F&& line);

 private:
  std::vector<unsigned char> file_;
  stbtt_fontinfo info_{};
  std::map<int, std::unique_ptr<Atlas>> atlases_;
};

template <typename F>
void Font::ForEachLine(Atlas& atlas, std::string_view text, float maxWidth, F&& line) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    while (maxWidth > 0 && Width(atlas, paragraph) > maxWidth) {
      // The longest run of words that fits; a single long word stands alone.
      size_t cut = paragraph.rfind(' ');
      while (cut != std::string_view::npos && cut > 0 && Width(atlas, paragraph.substr(0, cut)) > maxWidth)
        cut = paragraph.rfind(' ', cut - 1);
      if (cut == std::string_view::npos || cut == 0) break;
      line(paragraph.substr(0, cut));
      paragraph = paragraph.substr(cut + 1);
    }
    line(paragraph);
    start = end + 1;
  }
}

}  // namespace st
