// The skill window: skills learned by level and their notice, the shortcuts filled from the list
// and copied into the attack controller, casting a shortcut, and the window's pages and keys.
#include <gtest/gtest.h>

#include "tests/rpg/FighterTestSupport.h"

namespace {

using rpgtest::Fighter;
using Kind = st::GuiDrawCommand::Kind;

// Builds a skill list from its first entries; the rest stay 0, which marks a free row. The copy
// has no bounds check, so pass at most nine ids.
std::array<int32_t, 9> List(std::initializer_list<int32_t> ids) {
  std::array<int32_t, 9> list{};
  std::copy(ids.begin(), ids.end(), list.begin());
  return list;
}

// The fighter's table: (level 1, skill 1), (level 3, skill 4), (level 5, skill 2).
TEST(SkillWindowTest, SkillsAreLearnedAtTheirLevel) {
  struct Case {
    const char* what;
    std::array<int32_t, 9> before;
    // Handed straight to LearnSkillByLevel; the fighter's own level is not changed by the test.
    int level;
    std::array<int32_t, 9> after;
    bool notice;
  };
  // New skills go into the first free rows, and those already known are skipped. In the last case
  // skill 2 is due at level 5 but all nine rows are taken, so nothing is learned and no notice may
  // appear.
  const Case cases[] = {
      {"level 3 learns two in table order", List({}), 3, List({1, 4}), true},
      {"again at level 3 learns nothing", List({1, 4}), 3, List({1, 4}), false},
      {"level 5 adds the new one", List({1, 4}), 5, List({1, 4, 2}), true},
      {"below every level", List({}), 0, List({}), false},
      {"a full list learns nothing", List({5, 6, 7, 8, 9, 10, 3, 1, 4}), 5,
       List({5, 6, 7, 8, 9, 10, 3, 1, 4}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fighter fighter;
    fighter.skills->skillListSlot = c.before;
    fighter.skills->LearnSkillByLevel(c.level);
    EXPECT_EQ(fighter.skills->skillListSlot, c.after);
    EXPECT_EQ(fighter.skills->showSkillLearned, c.notice);
  }
}

TEST(SkillWindowTest, LevellingUpLearnsAndShowsTheNotice) {
  Fighter fighter;
  fighter.status->gainEXP(100);  // level 2: the level-1 skill
  // Level 2 has no entry in the table; the skill comes from the level 1 entry, because entries at
  // or below the reached level count, not just an exact match.
  EXPECT_EQ(fighter.skills->skillListSlot, List({1}));
  EXPECT_TRUE(fighter.skills->showSkillLearned);
  EXPECT_EQ(fighter.skills->showSkillName, "Venom");
  // The draw list still holds the previous frame, so one more is needed before the notice can be
  // looked up.
  fighter.Frame();
  const st::GuiDrawCommand* notice = fighter.DrawnAt(Kind::Label, {590, 85, 400, 50});
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->text, "You Learned  Venom");

  // The notice holds while the game is paused and lasts 10.5 s of game time.
  fighter.engine.SetTimeScale(0);
  // Nearly twice the notice's life in frames, none of which may count against it.
  fighter.Seconds(20);
  EXPECT_TRUE(fighter.skills->showSkillLearned);
  fighter.engine.SetTimeScale(1);
  // With the one frame drawn above, this makes about 10.32 s, just short of 10.5. The next 0.3 s
  // bring it to about 10.62 and past the end.
  fighter.Seconds(10.3f);
  EXPECT_TRUE(fighter.skills->showSkillLearned);
  fighter.Seconds(0.3f);
  EXPECT_FALSE(fighter.skills->showSkillLearned);
  fighter.Frame();
  EXPECT_FALSE(fighter.DrawnAt(Kind::Label, {590, 85, 400, 50}));

  // Two levels at once (2 to 4) learn the level-3 skill once.
  fighter.status->gainEXP(125 + 156);
  // The single gain passes level 3 without stopping there, so its skill must still be found from
  // level 4, and skill 1 must not be added a second time.
  EXPECT_EQ(fighter.status->level, 4);
  EXPECT_EQ(fighter.skills->skillListSlot, List({1, 4}));
  EXPECT_EQ(fighter.skills->showSkillName, "Ward");
}

// Counted from the first skill, the notices would end at 10.5 s and 15.5 s. The checks at 11 s and
// 16 s therefore show that the first one's end does not take the second one down.
TEST(SkillWindowTest, ALaterNoticeKeepsItsFullTime) {
  Fighter fighter;
  fighter.skills->AddSkill(1);
  fighter.Seconds(5);
  fighter.skills->AddSkill(2);
  EXPECT_EQ(fighter.skills->showSkillName, "Mend");
  fighter.Seconds(6);  // the first notice's time is up, the second's is not
  EXPECT_TRUE(fighter.skills->showSkillLearned);
  fighter.Seconds(5);
  EXPECT_FALSE(fighter.skills->showSkillLearned);
}

// The notice's usual place is (590, 85), 400 wide, while the window at home reaches x = 720. Left
// alone they would overlap, so the notice has to move, yet remain wholly on the screen.
TEST(SkillWindowTest, TheNoticeIsReadInFullWhileTheWindowIsOpen) {
  struct Case {
    const char* what;
    st::Rect window;  // where the window was left, on its shortcut page
    bool listPage;
  };
  const Case cases[] = {
      {"the shortcut page at home", {360, 80, 360, 185}, false},
      {"the list page at home", {360, 80, 360, 185}, true},
      {"dragged onto the notice's place", {560, 60, 360, 185}, false},
      {"the list page low, with no room below it", {560, 130, 360, 185}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fighter fighter;
    fighter.skills->windowRect = c.window;
    fighter.skills->AddSkill(1);
    fighter.Key("k");
    if (c.listPage) {
      // The page is kept in two flags that must change together, just one of them being set at a
      // time.
      fighter.skills->shortcutPage = false;
      fighter.skills->skillListPage = true;
    }
    fighter.Frame();
    const st::GuiDrawCommand* notice = nullptr;
    const st::GuiDrawCommand* window = nullptr;
    // The notice is searched by its text, since its position is what is being tested. The pointers
    // lead into the last draw list, so no frame may run before they are read.
    for (const st::GuiDrawCommand& drawn : fighter.engine.gui().lastDrawList().commands) {
      if (drawn.kind == Kind::Label && drawn.text == "You Learned  Venom") notice = &drawn;
      if (drawn.kind == Kind::Window) window = &drawn;
    }
    ASSERT_TRUE(notice);
    ASSERT_TRUE(window);
    const st::Rect a = notice->rect, b = window->rect;
    EXPECT_FALSE(a.Overlaps(b))
        << "the notice at (" << a.x << ", " << a.y << ") under the window at (" << b.x << ", "
        << b.y << ", " << b.width << ", " << b.height << ")";
    // This bound matters most in the last case: the list page is 555 high, so from y = 130 it ends
    // at 685, and a notice 50 high does not fit beneath it on a screen of 720.
    const st::Vec2 screen = fighter.engine.screenSize();
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.xMax() <= screen.x && a.yMax() <= screen.y);
  }
}

TEST(SkillWindowTest, AShortcutIsFilledFromTheList) {
  Fighter fighter;
  SkillWindowC& skills = *fighter.skills;
  AttackTriggerC& attack = *fighter.attack;
  skills.skillListSlot = List({1, 2, 4});
  fighter.Key("k");
  ASSERT_TRUE(skills.menu);
  EXPECT_TRUE(fighter.DrawnAt(Kind::Window, {360, 80, 360, 185}));
  // The window at (360, 80): shortcut 2 at (490, 125), then the list's third row at (390, 260).
  EXPECT_TRUE(fighter.DrawnAt(Kind::Button, {490, 125, 80, 80}));
  // Choosing a shortcut only remembers which one is to be filled and turns to the list; the skill
  // is assigned by the click on a row.
  fighter.Click({530, 165});
  EXPECT_EQ(skills.skillSelect, 1);
  EXPECT_TRUE(skills.skillListPage);
  EXPECT_TRUE(fighter.DrawnAt(Kind::Window, {360, 80, 300, 555}));
  // Rows are 60 apart. The first name is at y 155, so the third is at 155 + 2 x 60 = 275.
  const st::GuiDrawCommand* name = fighter.DrawnAt(Kind::Label, {455, 275, 140, 40});
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text, "Ward");
  const st::GuiDrawCommand* cost = fighter.DrawnAt(Kind::Label, {580, 275, 140, 40});
  ASSERT_TRUE(cost);
  EXPECT_EQ(cost->text, "MP : 15");
  fighter.Click({415, 285});
  // A shortcut stores the skill's id, not its place in the list: list position 2 holds skill 4.
  EXPECT_EQ(skills.skill, (std::array<int32_t, 3>{0, 4, 0}));
  EXPECT_TRUE(skills.shortcutPage);
  EXPECT_TRUE(fighter.Logged("2")) << "the list position is logged";
  // The controller receives its copy along with the shortcut. Ward costs mana but has no object to
  // cast, so its prefab stays empty.
  EXPECT_EQ(attack.manaCost[1], 15);
  EXPECT_FALSE(attack.skillPrefab[1]);

  // The first row into shortcut 1: the whole skill reaches the controller.
  fighter.Click({430, 165});
  fighter.Click({415, 165});
  EXPECT_EQ(skills.skill, (std::array<int32_t, 3>{1, 4, 0}));
  EXPECT_EQ(attack.manaCost[0], 20);
  EXPECT_EQ(attack.skillPrefab[0].name(), "Bolt");
  EXPECT_EQ(rpgtest::ClipName(attack.skillAnimation[0]), "creature_cast");
  EXPECT_EQ(attack.skillIcon[0].name(), "textures/white");

  // A free row empties a shortcut.
  fighter.Click({430, 165});
  // The fourth row is list position 3, which holds 0 because just three skills were listed.
  fighter.Click({415, 285 + 60});
  EXPECT_EQ(skills.skill[0], 0);
  EXPECT_EQ(attack.manaCost[0], 0);
  EXPECT_FALSE(attack.skillPrefab[0]);
}

TEST(SkillWindowTest, ThePagesOfTheList) {
  Fighter fighter;
  fighter.skills->skillListSlot = List({1, 2, 3, 4, 5, 6, 7, 8, 9});
  fighter.Key("k");
  fighter.Click({430, 165});
  const st::Rect list{360, 80, 300, 555};
  // The close button, eight skill rows and the two page buttons. CountIn matches the clip
  // rectangle exactly, so the list window's size has to be right.
  EXPECT_EQ(fighter.CountIn(Kind::Button, list), 1 + 8 + 2);
  const st::GuiDrawCommand* first = fighter.DrawnAt(Kind::Label, {455, 155, 140, 40});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "Venom");
  fighter.Click({622, 609});  // "2"
  // `page` is the list position of the first row shown, not a page number, so the second page is
  // 8.
  EXPECT_EQ(fighter.skills->page, 8);
  EXPECT_EQ(fighter.CountIn(Kind::Button, list), 1 + 1 + 2) << "only list position 8 is a row";
  EXPECT_EQ(fighter.DrawnAt(Kind::Label, {455, 155, 140, 40})->text, "Skill 9");
  fighter.Click({592, 609});  // "1"
  EXPECT_EQ(fighter.skills->page, 0);
}

TEST(SkillWindowTest, TheTooltipShowsTheSkillsDescription) {
  Fighter fighter;
  fighter.skills->skillListSlot = List({1});
  fighter.Key("k");
  fighter.Click({430, 165});
  // Moves the pointer over the first row without pressing, as a click would assign the skill and
  // leave the list.
  fighter.engine.input().MovePointer({415, 165});
  fighter.Frame();
  const st::GuiDrawCommand* tooltip = fighter.DrawnAt(Kind::Box, {380, 100, 240, 26});
  ASSERT_TRUE(tooltip);
  EXPECT_EQ(tooltip->text, "A ball of venom.");
}

TEST(SkillWindowTest, KeysPausesAndADraggedWindow) {
  Fighter fighter;
  fighter.engine.SetTimeScale(0);
  fighter.Key("k");
  EXPECT_FALSE(fighter.skills->menu) << "another window has paused the game";
  fighter.engine.SetTimeScale(1);

  // Left partly outside the screen on the left; opening has to bring the window back to its home
  // position.
  fighter.skills->windowRect = {-80, 80, 360, 185};
  // Set before opening, so that closing has a locked cursor to restore.
  fighter.engine.input().SetCursorLocked(true);
  fighter.Key("k");
  EXPECT_TRUE(fighter.skills->menu);
  EXPECT_EQ(fighter.engine.timeScale(), 0);
  EXPECT_EQ(fighter.skills->windowRect, (st::Rect{360, 80, 360, 185}));
  EXPECT_FALSE(fighter.engine.input().cursorLocked());
  fighter.Click({430, 165});  // to the list; closing from there ...
  fighter.Click({635, 97});   // "X" of the list page
  EXPECT_FALSE(fighter.skills->menu);
  EXPECT_EQ(fighter.engine.timeScale(), 1);
  EXPECT_TRUE(fighter.engine.input().cursorLocked()) << "the cursor is as it was before";
  fighter.Key("k");  // ... opens on the shortcut page again
  EXPECT_TRUE(fighter.skills->shortcutPage);
  EXPECT_FALSE(fighter.skills->skillListPage);
}

TEST(SkillWindowTest, Fire2CastsTheFirstShortcut) {
  Fighter fighter;
  fighter.animation->SetEnabled(false);  // standing still would refill the mana meanwhile
  fighter.skills->skillListSlot = List({1});
  // Shortcut 0 from list position 0; this also copies the skill into the attack controller, which
  // does the casting.
  fighter.skills->AssignSkill(0, 0);
  fighter.engine.input().SetButton("Fire2", true);
  fighter.Frame();
  fighter.engine.input().SetButton("Fire2", false);
  EXPECT_TRUE(fighter.attack->isCasting);
  bool cast = false;
  // Up to two seconds of frames. The result is latched because the cast object may be gone again
  // before the loop ends.
  for (int frame = 0; frame < 120; ++frame) {
    fighter.Frame();
    cast = cast || fighter.engine.Find("Bolt");
  }
  EXPECT_TRUE(cast) << "the shortcut's skill object was cast";
  EXPECT_FALSE(fighter.attack->isCasting);
  // 100 mana less the skill's cost of 20, taken once.
  EXPECT_FLOAT_EQ(fighter.status->mana, 80);
}

TEST(SkillWindowTest, AssignAllCopiesEveryShortcut) {
  Fighter fighter;
  SkillWindowC& skills = *fighter.skills;
  // Written directly, so the controller knows nothing of it until AssignAllSkill copies all three
  // shortcuts, the empty one included.
  skills.skill = {2, 0, 1};
  skills.AssignAllSkill();
  EXPECT_EQ(fighter.attack->manaCost, (std::vector<int32_t>{30, 0, 20}));
  EXPECT_EQ(fighter.attack->skillPrefab[0].name(), "Mend");
  // Shortcuts run from 0 to 2 and list positions from 0 to 8. An index outside is logged and
  // changes nothing, which the last check confirms.
  skills.AssignSkill(3, 0);
  skills.AssignSkill(0, 9);
  EXPECT_TRUE(fighter.Logged("SkillWindowC on Fighter: no shortcut 3 or list position 0"));
  EXPECT_TRUE(fighter.Logged("SkillWindowC on Fighter: no shortcut 0 or list position 9"));
  EXPECT_EQ(skills.skill, (std::array<int32_t, 3>{2, 0, 1}));
}

}  // namespace
