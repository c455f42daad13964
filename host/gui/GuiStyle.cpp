/*
 * Binds each style member to its key in a scene file's record; changing a key here would stop
 * existing scene files from setting that member.
 */
#include "host/gui/GuiStyle.h"

#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

namespace st {

void GuiStyle::Describe(Fields<GuiStyle>& f) {
  f.Field("fontSize", &GuiStyle::fontSize)
      .Field("textColor", &GuiStyle::textColor)
      .Field("alignment", &GuiStyle::alignment)
      .Field("wordWrap", &GuiStyle::wordWrap)
      .Field("background", &GuiStyle::background)
      .Field("outline", &GuiStyle::outline)
      .Field("image", &GuiStyle::image)
      .Field("border", &GuiStyle::border);
}

}  // namespace st
