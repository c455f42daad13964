// GuiContent: what an immediate-mode GUI element shows (text, a picture or both) and the tooltip
// it offers while the pointer is over it.
#pragma once

#include <string>
#include <string_view>

namespace st {

struct Texture;

// Views, not copies: build it for the call (a plain string converts), and the GUI copies what it
// keeps. That keeps a steady GUI pass free of allocations.
struct GuiContent {
  std::string_view text;
  const Texture* image = nullptr;
  std::string_view tooltip;

  GuiContent() = default;
  GuiContent(const char* text) : text(text) {}
  GuiContent(std::string_view text) : text(text) {}
  GuiContent(const std::string& text) : text(text) {}
  GuiContent(const Texture* image, std::string_view tooltip = {})
      : image(image), tooltip(tooltip) {}
  GuiContent(std::string_view text, const Texture* image, std::string_view tooltip = {})
      : text(text), image(image), tooltip(tooltip) {}
};

}  // namespace st
