/*
 * Builds the running level's surroundings from a template picked by the level argument, then poses
 * shared scene objects on markers found by name inside the clone.
 */
#include "game/world/LevelLayout.h"

#include <charconv>

#include "host/core/Engine.h"
#include "host/levels/Levels.h"

namespace {

// Depth-first: a child's whole subtree is searched before its next sibling, so the first match in
// that order wins. The starting object's own name is not compared.
st::SceneObject* FindBelow(st::SceneObject& object, const std::string& name) {
  for (const auto& child : object.children()) {
    if (child->name == name) return child.get();
    if (st::SceneObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void LevelLayout::Awake() {
  const std::string& argument = engine().levels().currentArgument();
  size_t level = 0;
  const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), level);
  // An empty or non-numeric argument sets error; with three layouts, level 3 is already out of
  // range.
  if (error != std::errc() || level >= layouts.size() || !layouts[level]) {
    engine().log().Write("LevelLayout: no layout for level \"" + argument + "\"");
    return;
  }
  st::SceneObject& layout = engine().Clone(layouts[level], {}, st::Quat::Identity());
  layout.SetActive(true);
  for (const LayoutPlacement& placement : placements) {
    st::SceneObject* target = placement.target.get();
    const st::SceneObject* marker = FindBelow(layout, placement.marker);
    if (!target || !marker) continue;
    target->transform().SetPosition(marker->transform().position());
    target->transform().SetRotation(marker->transform().rotation());
  }
}
