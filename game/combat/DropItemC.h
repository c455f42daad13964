// DropItemC: on a death body, scatters item pickups where a character dies, each by its chance.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/reflect/Fields.h"

class DropItemC : public st::Component {
 public:
  ST_COMPONENT(DropItemC)
  static void Describe(st::Fields<DropItemC>& f);

  class ItemDrop {
   public:
    static constexpr std::string_view kTypeName = "DropItemC.ItemDrop";
    static void Describe(st::Fields<ItemDrop>& f);
    st::Template itemPrefab;  // the pickup
    int32_t dropChance = 20;  // percent
  };

  std::vector<ItemDrop> itemDropSetting = std::vector<ItemDrop>(1);
  float randomPosition = 1;  // scatter in x and z, world units
  float dropUpward = 0;      // height offset, world units

  void Start() override;
};
