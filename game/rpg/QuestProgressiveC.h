// QuestProgressiveC: something that raises a quest's progress by one: a pick-up the player walks
// into (it goes once it has counted; one that did not count stays), or an object that counts
// once when it first becomes active (the body a monster leaves when it dies, for a hunt).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/reflect/Fields.h"

namespace st {
class Collider;
}

class QuestProgressiveC : public st::Component {
 public:
  ST_COMPONENT(QuestProgressiveC)
  static void Describe(st::Fields<QuestProgressiveC>& f);

  enum class progressType { Auto, Trigger };

  int32_t questId = 1;
  st::Ref<st::SceneObject> player;
  // Named `kind`, not `type`: a component's "type" in a scene file is its class.
  progressType kind = progressType::Auto;

  void Start() override;
  void OnTriggerEnter(st::Collider& other) override;

 private:
  bool counted_ = false;  // a second contact before it goes counts nothing
};

namespace st {
template <>
struct EnumNames<QuestProgressiveC::progressType> {
  static constexpr std::array<std::string_view, 2> names{"Auto", "Trigger"};
};
}  // namespace st
