/*
 * Registers the fields of the character list and of its entries under the names the reflection
 * layer knows them by; it holds no other logic.
 */
#include "game/rpg/CharacterDataC.h"

void PlayerData::Describe(st::Fields<PlayerData>& f) {
  f.Field("playerName", &PlayerData::playerName)
      .Field("playerPrefab", &PlayerData::playerPrefab)
      .Field("characterSelectModel", &PlayerData::characterSelectModel)
      .Field("description", &PlayerData::description)
      .Field("guiDescription", &PlayerData::guiDescription);
}

void CharacterDataC::Describe(st::Fields<CharacterDataC>& f) {
  f.Field("player", &CharacterDataC::player);
}
