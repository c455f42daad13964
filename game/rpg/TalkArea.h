// TalkArea: what the talk areas of the role-playing layer share (quest givers, shops, crafting
// stations, talking points): who counts as the player walking in, the key "e" that speaks to
// one of them, and the prompt shown low on the screen while the player stands inside.
#pragma once

#include "host/core/Engine.h"
#include "host/gui/Gui.h"
#include "host/physics/Collider.h"

namespace talkarea {

// The player's own body: tagged "Player", and not a trigger volume the player carries.
inline bool IsPlayerBody(const st::Collider& other) {
  return !other.isTrigger && other.object().CompareTag("Player");
}

// One press of "e" speaks to one talk area: a villager who is also a shop keeper pages her talk
// without opening the shop in the same press. Call it only when the area would act on the press.
inline bool TakeTalkKey(st::Engine& engine) { return engine.input().TakeKeyDown("e"); }

// The prompt's place: centred, 120 pixels above the bottom of the screen.
inline st::Rect PromptRect(const st::Gui& gui) {
  return {static_cast<float>(gui.screenWidth() / 2 - 130),
          static_cast<float>(gui.screenHeight() - 120), 260, 80};
}

// The prompt picture, as a button without a frame of its own: on a touch screen, where there is
// no "e", a tap on it speaks to the area. Returns true in the pass of the tap. An area without a
// picture has no prompt (a shop keeper who talks first opens her shop from her last page), so no
// hidden button lies under another area's prompt. Nor is there one over a screen that pauses the
// game, where speaking would do nothing.
inline bool PromptButton(st::Engine& engine, st::Rect rect, const st::Texture* picture) {
  static const st::GuiStyle kBare{.alignment = st::TextAnchor::MiddleCenter};
  if (!picture || engine.timeScale() == 0) return false;
  st::Gui& gui = engine.gui();
  return gui.Button(rect, picture, kBare);
}

}  // namespace talkarea
