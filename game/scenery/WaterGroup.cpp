#include "game/scenery/WaterGroup.h"

#include "host/core/Engine.h"
#include "host/render/MeshRenderer.h"

void WaterGroup::Describe(st::Fields<WaterGroup>& f) {
  f.Field("waveSpeed", &WaterGroup::waveSpeed)
      .Field("waveDirection", &WaterGroup::waveDirection)
      .Field("nameToFind", &WaterGroup::nameToFind)
      .Field("waterWavePlains", &WaterGroup::waterWavePlains);
}

void WaterGroup::Start() {
  st::Log& log = engine().log();
  // Without a name nothing can match; the lines below still say so, and the group stays idle.
  if (nameToFind.empty()) log.Write(object().name + " | nameToFind is null.");
  else Gather(object());
  if (waterWavePlains.empty()) {
    log.Write(object().name + " | contains no active object named \"" + nameToFind +
              "\" to scroll.");
    return;
  }
  for (const st::Ref<st::SceneObject>& surface : waterWavePlains)
    if (!surface->GetComponent<st::MeshRenderer>())
      log.Write(object().name + " | " + surface->path() +
                " has no MeshRenderer, so its texture cannot scroll.");
}

void WaterGroup::Gather(st::SceneObject& at) {
  // Inactive surfaces are not found: which water exists is the scene's business.
  if (!at.activeInHierarchy()) return;
  if (at.name == nameToFind) waterWavePlains.emplace_back(&at);
  for (const auto& child : at.children()) Gather(*child);
}

void WaterGroup::LateUpdate() {
  // The offset follows the game time itself, so it does not drift with the frame rate.
  const float t = static_cast<float>(engine().time().time);
  const st::Vec2 offset{t * waveSpeed * waveDirection.x, t * waveSpeed * waveDirection.y};
  for (const st::Ref<st::SceneObject>& surface : waterWavePlains)
    if (surface)
      if (auto* renderer = surface->GetComponent<st::MeshRenderer>())
        renderer->textureOffset = offset;
}
