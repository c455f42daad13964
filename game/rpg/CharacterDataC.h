// CharacterDataC: the playable characters the title screen offers: what each is called, the
// character a new or loaded game clones, and how the title screen shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/rpg/TextDialogue.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class PlayerData {
 public:
  static constexpr std::string_view kTypeName = "PlayerData";
  static void Describe(st::Fields<PlayerData>& f);

  std::string playerName;
  st::Template playerPrefab;              // cloned by a new or loaded game
  st::Template characterSelectModel;      // shown on the title screen while it is chosen
  TextDialogue description;               // four lines beside the chosen character
  st::Asset<st::Texture> guiDescription;  // at the top right of the title screen
};

class CharacterDataC : public st::Component {
 public:
  ST_COMPONENT(CharacterDataC)
  static void Describe(st::Fields<CharacterDataC>& f);

  std::vector<PlayerData> player = std::vector<PlayerData>(3);
};
