/*
 * Ties an object to the progress of a quest: at the start, or when an operation is called, it
 * copies, shows, hides or removes the object if the tagged player's quest allows it.
 * CheckCondition chooses among the four actions, and each of them asks QuestAllows first, which
 * also finds the player. Activate remembers what it showed in shown_, and Update hides that object
 * again once the quest is given up. The functions at the end load, save and clone a reference that
 * is either a template or a scene object.
 */
#include "game/rpg/SpawnFromQuestC.h"

#include "game/rpg/QuestStatC.h"
#include "host/core/Engine.h"

void SpawnFromQuestC::Describe(st::Fields<SpawnFromQuestC>& f) {
  f.Field("questId", &SpawnFromQuestC::questId)
      .Field("spawnObject", &SpawnFromQuestC::spawnObject)
      .Field("progressAbove", &SpawnFromQuestC::progressAbove)
      .Field("progressBelow", &SpawnFromQuestC::progressBelow)
      .Field("player", &SpawnFromQuestC::player)
      .Field("by", &SpawnFromQuestC::by)
      .Operation("CheckCondition", &SpawnFromQuestC::CheckCondition)
      .Operation("Spawn", &SpawnFromQuestC::Spawn)
      .Operation("Activate", &SpawnFromQuestC::Activate)
      .Operation("Deactivate", &SpawnFromQuestC::Deactivate)
      .Operation("DeleteObj", &SpawnFromQuestC::DeleteObj);
}

void SpawnFromQuestC::Start() { CheckCondition(); }

void SpawnFromQuestC::Update() {
  if (!shown_) return;
  QuestStatC* quests = player ? player->GetComponent<QuestStatC>() : nullptr;
  // The object stays while the quest is held and also after it was handed in. Only a quest that is
  // in no slot and was not handed in hides it; progress moving out of the range does not.
  if (!quests || quests->CheckQuestSlot(questId) || quests->HandedIn(questId)) return;
  shown_->SetActive(false);
  // Ends the watch, so the object is hidden once and may be shown again by other code.
  shown_ = nullptr;
}

void SpawnFromQuestC::CheckCondition() {
  switch (by) {
    case SpawmQType::Instantiate: Spawn(); break;
    case SpawmQType::Active: Activate(); break;
    case SpawmQType::Deactivate: Deactivate(); break;
    case SpawmQType::Destroy: DeleteObj(); break;
  }
}

bool SpawnFromQuestC::QuestAllows() {
  // The player is looked up again on each call, and Update relies on the reference stored here.
  player = engine().FindWithTag("Player");
  QuestStatC* quests = player ? player->GetComponent<QuestStatC>() : nullptr;
  if (!quests || !quests->CheckQuestSlot(questId)) return false;
  const int progress = quests->CheckQuestProgress(questId);
  // The lower bound is included and the upper one is not: 2 and 5 allow progress 2, 3 and 4, while
  // equal bounds allow nothing.
  return progressAbove <= progress && progress < progressBelow;
}

// Showing, hiding and removing act on an existing object, so a template alone gives null and a log
// entry. The callers ask QuestAllows first, so the entry appears only when the action was due.
st::SceneObject* SpawnFromQuestC::SceneObjectToChange(std::string_view action) {
  if (!spawnObject.object)
    engine().log().Write("SpawnFromQuestC on " + object().path() + ": " + std::string(action) +
                         " needs spawnObject to be an object of the scene");
  return spawnObject.object.get();
}

void SpawnFromQuestC::Spawn() {
  if (!QuestAllows()) return;
  const st::Vec3 at = transform().position();
  const st::Quat facing = transform().rotation();
  // A template wins if both are set. Either way the copy takes this object's position and
  // rotation, and it is not kept in shown_, so Update never hides it.
  if (spawnObject.prototype) {
    engine().Clone(spawnObject.prototype, at, facing);
  } else if (spawnObject.object) {
    // A hidden object of the scene serves as the pattern; its copy is shown.
    st::SceneObject& copy = engine().Clone(*spawnObject.object, at, facing);
    copy.SetActive(true);
  } else {
    engine().log().Write("SpawnFromQuestC on " + object().path() + ": please assign spawnObject");
  }
}

void SpawnFromQuestC::Activate() {
  if (!QuestAllows()) return;
  if (st::SceneObject* target = SceneObjectToChange("showing")) {
    target->SetActive(true);
    shown_ = target;
  }
}

void SpawnFromQuestC::Deactivate() {
  if (!QuestAllows()) return;
  if (st::SceneObject* target = SceneObjectToChange("hiding")) target->SetActive(false);
}

void SpawnFromQuestC::DeleteObj() {
  if (!QuestAllows()) return;
  if (st::SceneObject* target = SceneObjectToChange("removing")) engine().Destroy(*target);
}

namespace st {

void FieldTraits<SpawnFromQuestC::SpawnObject>::Load(SpawnFromQuestC::SpawnObject& out,
                                                     const Json& in, LoadContext& context) {
  // Clearing both first keeps an earlier template from surviving a load that brings an object, as
  // Save and Spawn would prefer it.
  out = {};
  // `rfind` with position 0 tests only the start of the string. Anything without the prefix,
  // including a value that is no string, is read as a scene reference.
  if (in.is_string() && in.get<std::string>().rfind("@template:", 0) == 0)
    FieldTraits<Template>::Load(out.prototype, in, context);
  else
    FieldTraits<Ref<SceneObject>>::Load(out.object, in, context);
}

Json FieldTraits<SpawnFromQuestC::SpawnObject>::Save(const SpawnFromQuestC::SpawnObject& value) {
  return value.prototype ? FieldTraits<Template>::Save(value.prototype)
                         : FieldTraits<Ref<SceneObject>>::Save(value.object);
}

void FieldTraits<SpawnFromQuestC::SpawnObject>::Copy(SpawnFromQuestC::SpawnObject& clone,
                                                     const SpawnFromQuestC::SpawnObject& original,
                                                     const CloneMap& map) {
  // The template is shared with the original; only the scene reference goes through the clone map.
  clone.prototype = original.prototype;
  FieldTraits<Ref<SceneObject>>::Copy(clone.object, original.object, map);
}

}  // namespace st
