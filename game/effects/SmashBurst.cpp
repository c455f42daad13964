/*
 * Reacts to the first OnSmashed only, cloning the burst and hiding the prop's meshes while the
 * object itself stays alive.
 */
#include "game/effects/SmashBurst.h"

#include "host/core/Engine.h"
#include "host/render/MeshRenderer.h"

namespace {

// Walks the whole subtree, since meshes may sit on children, and leaves other components running.
void HideMeshes(st::SceneObject& object) {
  if (auto* mesh = object.GetComponent<st::MeshRenderer>()) mesh->SetEnabled(false);
  for (const auto& child : object.children()) HideMeshes(*child);
}

}  // namespace

void SmashBurst::Describe(st::Fields<SmashBurst>& f) {
  f.Field("burst", &SmashBurst::burst)
      .Field("hideOnSmash", &SmashBurst::hideOnSmash)
      .Operation("OnSmashed", &SmashBurst::OnSmashed);
}

void SmashBurst::OnSmashed() {
  if (burst_) return;
  burst_ = true;
  if (burst)
    engine().Clone(burst, transform().position(), transform().rotation()).SetActive(true);
  if (hideOnSmash) HideMeshes(object());
}
