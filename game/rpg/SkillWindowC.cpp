/*
 * Keeps the shortcuts in two forms: the ids in `skill`, and the cost, cast object, clip and icon
 * that CopyToAttack writes into the attack controller. Learning runs from LearnSkillByLevel
 * through AddSkill, which fills the first free list entry and starts the timed notice. In the
 * window, clicking a shortcut stores it in skillSelect and turns to the list page; a click there
 * passes that shortcut and the list position to AssignSkill and turns back. Start has to record
 * originalRect before ResetPosition can bring a lost window home.
 */
#include "game/rpg/SkillWindowC.h"

#include "game/combat/AttackTriggerC.h"
#include "game/rpg/PausingWindow.h"
#include "game/rpg/SkillDataC.h"
#include "host/core/Engine.h"
#include "host/gui/Gui.h"

namespace {

// The pages place their controls at fixed offsets that must fit these sizes: the eighth list row
// ends at 530 and the page buttons at 544, inside the 555.
constexpr st::Vec2 kShortcutPageSize{360, 185};
constexpr st::Vec2 kListPageSize{300, 555};
constexpr int kRowsDrawn = 8;

// Needs a slot of 0 or more, as its callers ensure; a negative one would convert to a huge index.
// Growing adds default entries, so a list of one asked for slot 2 becomes three long.
template <typename T>
T& Slot(std::vector<T>& list, int slot) {
  // Shortcut arrays a scene made shorter than three still take every shortcut.
  if (list.size() <= static_cast<size_t>(slot)) list.resize(static_cast<size_t>(slot) + 1);
  return list[static_cast<size_t>(slot)];
}

}  // namespace

void SkillWindowC::LearnSkillLV::Describe(st::Fields<LearnSkillLV>& f) {
  f.Field("level", &LearnSkillLV::level).Field("skillId", &LearnSkillLV::skillId);
}

void SkillWindowC::Describe(st::Fields<SkillWindowC>& f) {
  f.Field("player", &SkillWindowC::player)
      .Field("database", &SkillWindowC::database)
      .Field("skill", &SkillWindowC::skill)
      .Field("skillListSlot", &SkillWindowC::skillListSlot)
      .Field("learnSkill", &SkillWindowC::learnSkill)
      .Field("menu", &SkillWindowC::menu)
      .Field("shortcutPage", &SkillWindowC::shortcutPage)
      .Field("skillListPage", &SkillWindowC::skillListPage)
      .Field("skillSelect", &SkillWindowC::skillSelect)
      .Field("windowRect", &SkillWindowC::windowRect)
      .Field("originalRect", &SkillWindowC::originalRect)
      .Field("textStyle", &SkillWindowC::textStyle)
      .Field("textStyle2", &SkillWindowC::textStyle2)
      .Field("skin", &SkillWindowC::skin)
      .Field("showSkillLearned", &SkillWindowC::showSkillLearned)
      .Field("showSkillName", &SkillWindowC::showSkillName)
      .Field("pageMultiply", &SkillWindowC::pageMultiply)
      .Field("page", &SkillWindowC::page)
      .Field("autoAssignSkill", &SkillWindowC::autoAssignSkill)
      .Operation("AssignAllSkill", &SkillWindowC::AssignAllSkill)
      .Operation("LearnSkillByLevel", &SkillWindowC::LearnSkillByLevel)
      .Operation("AddSkill", &SkillWindowC::AddSkill)
      .Operation("ShowLearnedSkill", &SkillWindowC::ShowLearnedSkill)
      .Operation("OnOffMenu", &SkillWindowC::OnOffMenu)
      .Operation("ResetPosition", &SkillWindowC::ResetPosition);
}

void SkillWindowC::Start() {
  // Called for its side effect: it fills an unset `player` with this object.
  Player();
  originalRect = windowRect;
  if (autoAssignSkill) AssignAllSkill();
}

void SkillWindowC::Update() {
  if (engine().input().GetKeyDown("k")) OnOffMenu();
}

st::SceneObject& SkillWindowC::Player() {
  if (!player) player = &object();
  return *player;
}

const SkillDataC* SkillWindowC::Database() {
  // The component is looked up on each call, so a database assigned later is picked up. The flag
  // keeps the message to one, since the open window asks for the database on every pass.
  const SkillDataC* data = database ? database->GetComponent<SkillDataC>() : nullptr;
  if (!data && !databaseMissingLogged_) {
    databaseMissingLogged_ = true;
    engine().log().Write("SkillWindowC on " + object().path() +
                         ": please assign database, an object with the SkillDataC");
  }
  return data;
}

// ---- shortcuts and learning ----

void SkillWindowC::CopyToAttack(int slot, int id) {
  const SkillDataC* data = Database();
  AttackTriggerC* attack = Player().GetComponent<AttackTriggerC>();
  // Both ends are checked before the first write, so the four arrays never receive part of a
  // shortcut. An id outside the database still copies the blank skill, which clears what the
  // shortcut held.
  if (!data || !attack) return;
  const SkillDataC::Skil& chosen = data->SkillAt(id);
  Slot(attack->manaCost, slot) = chosen.manaCost;
  Slot(attack->skillPrefab, slot) = chosen.skillPrefab;
  Slot(attack->skillAnimation, slot) = chosen.skillAnimation;
  Slot(attack->skillIcon, slot) = chosen.icon;
}

void SkillWindowC::AssignAllSkill() {
  Player();
  // Empty shortcuts are copied as well, replacing whatever the attack controller's arrays held at
  // those places.
  for (int i = 0; i < kShortcuts; ++i) CopyToAttack(i, skill[static_cast<size_t>(i)]);
}

// `id` is a shortcut here, not a skill id: AssignSkill(1, 4) puts the fifth list entry into the
// second shortcut. A free entry holds 0 and so empties it.
void SkillWindowC::AssignSkill(int id, int sk) {
  if (id < 0 || id >= kShortcuts || sk < 0 || sk >= kListLength) {
    engine().log().Write("SkillWindowC on " + object().path() + ": no shortcut " +
                         std::to_string(id) + " or list position " + std::to_string(sk));
    return;
  }
  const int32_t chosen = skillListSlot[static_cast<size_t>(sk)];
  CopyToAttack(id, chosen);
  // The id is kept even when CopyToAttack found no database or attack controller, so a later
  // AssignAllSkill can still carry it over.
  skill[static_cast<size_t>(id)] = chosen;
  engine().log().Write(std::to_string(sk));
}

void SkillWindowC::LearnSkillByLevel(int lv) {
  // The table needs no order, and repeated calls do no harm because AddSkill passes over known
  // skills. With entries at levels 1, 3 and 7, a call with 5 learns the first two, even if levels
  // were skipped.
  for (const LearnSkillLV& entry : learnSkill)
    if (entry.level <= lv) AddSkill(entry.skillId);
}

void SkillWindowC::AddSkill(int id) {
  // The list is filled from the front without gaps, so the first 0 ends the search for a duplicate
  // and is also the place to fill. A known skill, an id of 0 or a full list changes nothing and
  // shows no notice.
  for (int32_t& entry : skillListSlot) {
    if (entry == id) return;
    if (entry == 0) {
      entry = id;
      StartRoutine(ShowLearnedSkill(id));
      return;
    }
  }
}

st::Routine SkillWindowC::ShowLearnedSkill(int id) {
  // Each notice takes its own number. If notice 1 is followed by notice 2 five seconds later, the
  // first wakes to find notices_ at 2 and leaves the text up until the second has had its time.
  const uint32_t notice = ++notices_;
  const SkillDataC* data = Database();
  showSkillLearned = true;
  showSkillName = data ? data->SkillAt(id).skillName : std::string();
  noticeText_ = "You Learned  " + showSkillName;
  co_await st::Seconds{kNoticeSeconds};
  // A notice started meanwhile keeps its full time.
  if (notice == notices_) showSkillLearned = false;
}

// ---- the window ----

void SkillWindowC::OnOffMenu() {
  st::Input& input = engine().input();
  const bool wasOpen = menu;
  menu = pausingwindow::Toggle(engine(), menu);
  // The cursor's lock is saved before it is released, and restored only when an open window has
  // closed. If the toggle leaves a closed window closed, neither branch runs and the cursor stays
  // as it is.
  if (menu) {
    shortcutPage = true;
    skillListPage = false;
    cursorWasLocked_ = input.cursorLocked();
    input.SetCursorLocked(false);
    ResetPosition();
  } else if (wasOpen) {
    input.SetCursorLocked(cursorWasLocked_);
  }
}

void SkillWindowC::ResetPosition() {
  if (pausingwindow::LostOffScreen(windowRect, engine().screenSize())) windowRect = originalRect;
}

st::Rect SkillWindowC::NoticeRect(int screenWidth, int screenHeight) const {
  constexpr float kGap = 10;
  const st::Rect home{static_cast<float>(screenWidth / 2 - 50), 85, 400, 50};
  const st::Rect& window = windowRect;
  // Tries home, then below the window, then above, and falls back to home. On an 800 by 600 screen
  // home is (350, 85). The shortcut page at (360, 80) ends at 265, so the notice moves to y 275.
  // The list page ends at 635, leaving no room below, so the notice goes to y 20.
  if (!menu || !home.Overlaps(window)) return home;
  const st::Rect below{home.x, window.yMax() + kGap, home.width, home.height};
  if (below.yMax() <= static_cast<float>(screenHeight)) return below;
  const st::Rect above{home.x, window.y - kGap - home.height, home.width, home.height};
  if (above.y >= 0) return above;
  return home;
}

void SkillWindowC::OnGUI() {
  st::Gui& gui = engine().gui();
  // The page's size is set before the notice is placed, because NoticeRect measures against
  // windowRect and would otherwise avoid the previous page's area.
  if (menu && shortcutPage) {
    windowRect.width = kShortcutPageSize.x;
    windowRect.height = kShortcutPageSize.y;
  } else if (menu && skillListPage) {
    windowRect.width = kListPageSize.x;
    windowRect.height = kListPageSize.y;
  }
  if (showSkillLearned)
    gui.Label(NoticeRect(gui.screenWidth(), gui.screenHeight()), noticeText_, textStyle2);
  // The notice above also shows while the window is closed, so this test has to follow it.
  if (!menu) return;
  gui.skin = &skin;
  // The returned rectangle is stored so that a drag lasts. The `else` keeps a page switch made
  // inside the first callback from drawing the second page under the same window id in this pass.
  if (shortcutPage)
    windowRect = gui.Window(3, windowRect, [this](int id) { SkillShortcut(id); }, "Skill");
  else if (skillListPage)
    windowRect = gui.Window(3, windowRect, [this](int id) { AllSkill(id); }, "Skill");
}

void SkillWindowC::SkillShortcut(int /*windowID*/) {
  st::Gui& gui = engine().gui();
  const SkillDataC* data = Database();
  if (gui.Button({310, 2, 30, 30}, "X")) OnOffMenu();
  static constexpr const char* kNumbers[kShortcuts] = {"1", "2", "3"};
  for (int i = 0; i < kShortcuts; ++i) {
    const float x = 30.0f + 100 * i;
    const st::Texture* icon = data ? data->SkillAt(skill[static_cast<size_t>(i)]).icon.get() : nullptr;
    if (gui.Button({x, 45, 80, 80}, icon)) {
      skillSelect = i;
      shortcutPage = false;
      skillListPage = true;
    }
    gui.Label({x + 40, 145, 20, 20}, kNumbers[i]);
  }
  gui.DragWindow({0, 0, 10000, 10000});
}

void SkillWindowC::AllSkill(int /*windowID*/) {
  st::Gui& gui = engine().gui();
  const SkillDataC* data = Database();
  if (gui.Button({260, 2, 30, 30}, "X")) OnOffMenu();
  for (int r = 0; r < kRowsDrawn && data; ++r) {
    // `page` is a list position, not a page number. With pageMultiply at 8, the second page starts
    // at position 8, the last of nine, and its other seven rows are skipped.
    const int position = page + r;
    if (position < 0 || position >= kListLength) continue;
    const int32_t id = skillListSlot[static_cast<size_t>(position)];
    const SkillDataC::Skil& listed = data->SkillAt(id);
    const float y = 60.0f * r;
    if (gui.Button({30, 60 + y, 50, 50}, {listed.icon.get(), listed.description})) {
      AssignSkill(skillSelect, position);
      shortcutPage = true;
      skillListPage = false;
    }
    // A free entry is a button that empties the shortcut, with nothing to name.
    if (id == 0) continue;
    gui.Label({95, 75 + y, 140, 40}, listed.skillName, textStyle);
    gui.Label({220, 75 + y, 140, 40}, number_("MP : ", listed.manaCost), textStyle);
  }
  if (gui.Button({220, 514, 25, 30}, "1")) page = 0;
  if (gui.Button({250, 514, 25, 30}, "2")) page = pageMultiply;
  gui.Box({20, 20, 240, 26}, gui.tooltip());
  gui.DragWindow({0, 0, 10000, 10000});
}
