// QuestDataC: the quest list, each quest addressed by its position, and QuestClear, which gives
// the rewards of a finished quest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/reflect/Fields.h"
#include "host/render/Texture.h"

class QuestDataC : public st::Component {
 public:
  ST_COMPONENT(QuestDataC)
  static void Describe(st::Fields<QuestDataC>& f);

  class Quest {
   public:
    static constexpr std::string_view kTypeName = "QuestDataC.Quest";
    static void Describe(st::Fields<Quest>& f);

    std::string questName;
    st::Asset<st::Texture> icon;
    std::string description;
    int32_t finishProgress = 5;  // the progress at which it counts as finished
    int32_t rewardCash = 100;
    int32_t rewardExp = 100;
    std::vector<int32_t> rewardItemID;       // usable items, one of each
    std::vector<int32_t> rewardEquipmentID;  // equipment, one of each
  };

  std::vector<Quest> questData = std::vector<Quest>(3);

  // Gives the rewards of quest `id` to the character `player`: cash and items to its
  // InventoryC, experience to its StatusC. A reward the full bag cannot take is lost ("Full").
  void QuestClear(int id, st::SceneObject& player);
};
