// SpawnFromQuestC: makes a scene object depend on a quest: when it first becomes active, or when
// a message names one of its actions (a quest giver's message on accepting a quest), it clones,
// shows, hides or removes its object, but only while the quest is active with a progress from
// progressAbove up to, not including, progressBelow. What it showed goes again when the quest is
// given up in the quest log (or is not among the quests any more for another reason than being
// handed in), so that a cancelled hunt's den is empty until the hunt is taken again.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/reflect/Fields.h"

class SpawnFromQuestC : public st::Component {
 public:
  ST_COMPONENT(SpawnFromQuestC)
  static void Describe(st::Fields<SpawnFromQuestC>& f);

  enum class SpawmQType { Instantiate, Active, Deactivate, Destroy };

  // A template ("@template:Herbs") or an object of the scene ("@Camp/Herbs"): cloning takes
  // either; showing, hiding and removing need an object of the scene.
  struct SpawnObject {
    st::Template prototype;
    st::Ref<st::SceneObject> object;
    explicit operator bool() const { return prototype || object; }
  };

  int32_t questId = 1;
  SpawnObject spawnObject;
  int32_t progressAbove = 0;
  int32_t progressBelow = 9999;  // not included
  st::Ref<st::SceneObject> player;
  SpawmQType by = SpawmQType::Instantiate;

  void Start() override;
  void Update() override;

  // Runs the action chosen by `by`.
  void CheckCondition();
  void Spawn();
  void Activate();
  void Deactivate();
  void DeleteObj();

 private:
  // The player is there with its quests, and the quest is active within the progress range.
  bool QuestAllows();
  st::SceneObject* SceneObjectToChange(std::string_view action);

  st::Ref<st::SceneObject> shown_;  // what Activate showed, until the quest is given up
};

namespace st {
template <>
struct EnumNames<SpawnFromQuestC::SpawmQType> {
  static constexpr std::array<std::string_view, 4> names{"Instantiate", "Active", "Deactivate",
                                                         "Destroy"};
};

template <>
struct FieldTraits<SpawnFromQuestC::SpawnObject> {
  static void Load(SpawnFromQuestC::SpawnObject& out, const Json& in, LoadContext& context);
  static Json Save(const SpawnFromQuestC::SpawnObject& value);
  static void Copy(SpawnFromQuestC::SpawnObject& clone,
                   const SpawnFromQuestC::SpawnObject& original, const CloneMap& map);
};
}  // namespace st
