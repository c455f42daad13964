// Talking points: pages typed one character at a time on real time while the game is frozen,
// "e" showing the rest of a page, the message sent when the last page closes, a talk that does
// not freeze the game, and walking out in the middle of a talk.
#include <gtest/gtest.h>

#include "tests/rpg/QuestTestSupport.h"

namespace {

using rpgtest::Village;
using Kind = st::GuiDrawCommand::Kind;

// The text box at 1280x720: line k from (377, 500 + 30 k), "Next" at (790, 620).
st::Rect Line(int k) { return {377, 500 + 30.0f * k, 500, 200}; }
constexpr st::Rect kNext{790, 620, 140, 60};
constexpr st::Rect kTalkButton{510, 540, 260, 80};

TEST(DialogueTest, APageIsTypedOverRealTimeWhileTheGameIsFrozen) {
  Village village;
  village.WalkTo("Sign");
  DialogueC& sign = *village.At<DialogueC>("Sign");
  EXPECT_TRUE(village.DrawnAt(Kind::Button, kTalkButton)) << "the talk button";
  village.Talk();
  ASSERT_TRUE(sign.showGui);
  const double gameTime = village.engine.time().time;
  EXPECT_EQ(village.engine.timeScale(), 0);
  EXPECT_TRUE(sign.begin);
  EXPECT_FALSE(village.DrawnAt(Kind::Button, kTalkButton));
  // Four frames of 1/60 s a character (three to reach the 0.05 s delay, one to type).
  const size_t before = sign.str[0].size();
  village.Seconds(0.5f);
  const size_t typed = sign.str[0].size() - before;
  EXPECT_GE(typed, 6u);
  EXPECT_LE(typed, 9u);
  EXPECT_EQ(village.engine.time().time, gameTime) << "no game time has passed";
  EXPECT_EQ(village.TextAt(Kind::Label, Line(0)), sign.str[0]);
  EXPECT_TRUE(std::string("North: the mill.").starts_with(sign.str[0]));
  EXPECT_EQ(sign.str[1], "");

  village.Seconds(3);
  EXPECT_FALSE(sign.begin);
  EXPECT_EQ(village.TextAt(Kind::Label, Line(0)), "North: the mill.");
  EXPECT_EQ(village.TextAt(Kind::Label, Line(1)), "South: the pond.");
  EXPECT_TRUE(village.DrawnAt(Kind::Button, kNext));
}

TEST(DialogueTest, APressWhileTypingShowsTheWholePageAndTheNextPressTheNextPage) {
  Village village;
  village.WalkTo("Sign");
  DialogueC& sign = *village.At<DialogueC>("Sign");
  village.Talk();
  village.Talk();
  EXPECT_FALSE(sign.begin);
  EXPECT_EQ(sign.s, 1);
  EXPECT_EQ(sign.str[0], "North: the mill.");
  EXPECT_EQ(sign.str[1], "South: the pond.");
  village.Click(kNext.center());
  EXPECT_EQ(sign.s, 2);
  EXPECT_TRUE(sign.begin);
  EXPECT_EQ(sign.wordComplete[0], "Beware of wolves.");
}

TEST(DialogueTest, ALetterOfTwoBytesIsTypedWhole) {
  Village village;
  village.WalkTo("Sign");
  DialogueC& sign = *village.At<DialogueC>("Sign");
  sign.s = 2;  // the third page: "Café closed."
  sign.showGui = true;
  village.Talk();
  ASSERT_EQ(sign.wordComplete[0], "Caf\u00e9 closed.");
  std::vector<std::string> seen;
  for (int frame = 0; frame < 60 && sign.begin; ++frame) {
    village.Frame();
    if (seen.empty() || seen.back() != sign.str[0]) seen.push_back(sign.str[0]);
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Caf\u00e9"), seen.end());
  for (const std::string& shown : seen) EXPECT_NE(shown, "Caf\xc3") << "half a letter";
}

TEST(DialogueTest, AnEmptyLineCostsOneStep) {
  Village village;
  village.engine.input().SetCursorLocked(true);
  village.WalkTo("Stone");  // "Hi" and three empty lines, 0.1 s a step
  DialogueC& stone = *village.At<DialogueC>("Stone");
  village.Talk();
  EXPECT_FALSE(village.engine.input().cursorLocked());
  // Frames of 1/60 s: a step every seven frames (six to pass the delay, one to type).
  int frames = 0;
  while (stone.begin && frames < 200) {
    village.Frame();
    ++frames;
  }
  EXPECT_EQ(stone.str[0], "Hi");
  // Two characters, then three empty lines: five steps in all, counted from the press.
  EXPECT_GE(frames, 5 * 7 - 8);
  EXPECT_LE(frames, 5 * 7);
}

TEST(DialogueTest, ThePressAfterTheLastPageClosesTheTalkAndSendsItsMessageOnce) {
  Village village;
  village.WalkTo("Villager");
  DialogueC& villager = *village.At<DialogueC>("Villager");
  ShopC& shop = *village.At<ShopC>("Villager");
  village.Talk();
  EXPECT_TRUE(villager.showGui);
  EXPECT_FALSE(shop.menu) << "the same press does not open the shop";
  village.Talk();  // the rest of the page
  village.Talk();  // past the last page
  EXPECT_FALSE(villager.showGui);
  EXPECT_TRUE(villager.talkFinish);
  EXPECT_EQ(villager.s, 0);
  EXPECT_TRUE(shop.menu) << "the message opened the shop";
  EXPECT_TRUE(shop.shopMain);
  EXPECT_EQ(village.engine.timeScale(), 0) << "the shop pauses the game";
  village.Talk();
  EXPECT_FALSE(shop.menu) << "the next press closes the shop";
  EXPECT_FALSE(villager.showGui);
  EXPECT_EQ(village.engine.timeScale(), 1);
  village.Talk();
  EXPECT_EQ(villager.s, 1) << "talking again starts from the first page";
}

TEST(DialogueTest, AShopKeeperWhoTalksFirstShowsOnlyHerTalkButton) {
  Village village;
  village.WalkTo("Villager");
  const st::Rect shopPrompt{510, 600, 260, 80};
  EXPECT_TRUE(village.DrawnAt(Kind::Button, kTalkButton));
  EXPECT_FALSE(village.DrawnAt(Kind::Button, shopPrompt)) << "her shop has no prompt picture";
  village.Click({640, 660});  // below the talk button, where the shop's prompt would be
  EXPECT_FALSE(village.At<ShopC>("Villager")->menu);
  EXPECT_FALSE(village.At<DialogueC>("Villager")->showGui);
}

TEST(DialogueTest, WithoutFreezeTheGameRunsWhileTheBoxIsOpen) {
  Village village;
  village.WalkTo("Notice");
  DialogueC& notice = *village.At<DialogueC>("Notice");
  village.Talk();
  EXPECT_TRUE(notice.showGui);
  EXPECT_EQ(village.engine.timeScale(), 1);
  const double before = village.engine.time().time;
  village.Seconds(1);
  EXPECT_GT(village.engine.time().time, before + 0.9);
  EXPECT_EQ(notice.str[0], "Market day.");
}

TEST(DialogueTest, WalkingOutMidTalkClosesItAndTheNextVisitStartsAtPageOne) {
  Village village;
  village.WalkTo("Notice");
  DialogueC& notice = *village.At<DialogueC>("Notice");
  village.Talk();
  village.Frame();
  ASSERT_TRUE(notice.begin);
  village.WalkAway();
  EXPECT_FALSE(notice.enter);
  EXPECT_FALSE(notice.showGui);
  EXPECT_EQ(notice.s, 0);
  EXPECT_EQ(village.engine.timeScale(), 1);
  EXPECT_FALSE(village.DrawnAt(Kind::Label, Line(0)));
  village.WalkTo("Notice");
  village.Talk();
  EXPECT_EQ(notice.s, 1);
  EXPECT_TRUE(notice.showGui);
  EXPECT_TRUE(notice.begin) << "the first press opens page 1";
}

TEST(DialogueTest, TheTalkButtonOpensItAndAPausedGameKeepsItShut) {
  Village village;
  village.WalkTo("Sign");
  DialogueC& sign = *village.At<DialogueC>("Sign");
  village.engine.SetTimeScale(0);  // another window is open
  village.Talk();
  EXPECT_FALSE(sign.showGui);
  EXPECT_FALSE(village.DrawnAt(Kind::Button, kTalkButton)) << "no talk button over that window";
  village.engine.SetTimeScale(1);
  village.Click(kTalkButton.center());
  EXPECT_TRUE(sign.showGui);
  EXPECT_EQ(sign.s, 1);
}

}  // namespace
