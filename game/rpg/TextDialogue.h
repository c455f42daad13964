// TextDialogue: one page of text of four lines, for the pages of a dialogue and the description
// of a playable character.
#pragma once

#include <string>
#include <string_view>

#include "host/reflect/Fields.h"

class TextDialogue {
 public:
  static constexpr std::string_view kTypeName = "TextDialogue";
  static void Describe(st::Fields<TextDialogue>& f) {
    f.Field("textLine1", &TextDialogue::textLine1)
        .Field("textLine2", &TextDialogue::textLine2)
        .Field("textLine3", &TextDialogue::textLine3)
        .Field("textLine4", &TextDialogue::textLine4);
  }

  std::string textLine1;
  std::string textLine2;
  std::string textLine3;
  std::string textLine4;
};
