// The title screen: a new game in an empty or a used slot with a chosen, named character, a
// used slot loaded, an empty one refused, and the pages' buttons as the player meets them.
#include <gtest/gtest.h>

#include "game/save/CharacterRecord.h"
#include "game/save/SaveLoadC.h"
#include "game/save/TitleC.h"
#include "tests/save/SaveTestSupport.h"

namespace {

using savetest::Game;
using savetest::SaveBuild;

// The slot buttons' centres at 1280 x 720.
constexpr st::Vec2 kSlotButton[] = {{640, 255}, {640, 365}, {640, 475}};
// A point inside the name field, used to give it the keyboard before typing.
constexpr st::Vec2 kNameField = {230, 160};

// The title scene after one drawn frame. That frame is needed because Press and Buttons look at
// the last drawing pass and would find nothing before it.
struct Title : Game {
  explicit Title(const SaveBuild& build) : Game(build) {
    Open("Title");
    Frame();
    title = engine->Find("Title")->GetComponent<TitleC>();
  }
  void Erase(int characters) {
    for (int i = 0; i < characters; ++i) Key("backspace");
  }
  void TypeName(const std::string& name) {
    Click(kNameField);
    // The field already holds the chosen character's default name, so it is emptied first. The
    // length is taken once, before the first backspace shortens the name.
    Erase(static_cast<int>(title->charName.size()));
    engine->input().Type(name);
    Frame();
  }
  TitleC* title = nullptr;
};

// Plays slot `slot` to level `level` and saves it, then leaves the game.
void SaveSlot(const SaveBuild& build, int slot, const std::string& name, int level) {
  // This run of the game ends with the function, so the caller can open the same store file with a
  // Title of its own.
  Game game(build);
  game.Open("Field");
  game.prefs().SetInt("SaveSlot", slot);
  game.Frame();
  game.status().characterName = name;
  // Id 1 and the health of 42 differ from what a new game gives, so the load test can tell a
  // restored id from the default and a healed character from one left as saved.
  game.status().characterId = 1;
  game.status().level = level;
  game.status().health = 42;
  game.inventory().cash = 1234;
  auto* menu = game.engine->Find("SaveMenu")->GetComponent<SaveLoadC>();
  // The slot is also set on the menu itself, so the save goes to the right place whatever the menu
  // read when it started.
  menu->saveSlot = slot;
  menu->SaveData();
  // A frame commits the store; the values must be in the file before the game is dropped.
  game.Frame();
}

// The path through the pages is 0 for the main menu, 2 for the slot choice and 5 for the
// character. The new character is then carried into the play scene, and nothing but the chosen
// slot number is left in the store for it.
TEST(TitleTest, ANewGameInAnEmptySlotCreatesTheNamedCharacterAndOpensThePlayScene) {
  SaveBuild build;
  Title game(build);
  EXPECT_EQ(game.Buttons(), (std::vector<std::string>{"Start Game", "Load Game", "How to Play"}));
  EXPECT_FALSE(game.engine->input().cursorLocked());
  game.Press("Start Game");
  EXPECT_EQ(game.title->page, 2);
  EXPECT_TRUE(game.Drawn(st::GuiDrawCommand::Kind::Box, "Select your slot"));
  EXPECT_EQ(game.Buttons(), (std::vector<std::string>{"X", "- Empty Slot -", "- Empty Slot -",
                                                      "- Empty Slot -"}));
  // Three buttons share the text of an empty slot and Press takes the first match, so slots are
  // clicked by position.
  game.Click(kSlotButton[1]);
  EXPECT_EQ(game.title->page, 5);
  st::SceneObject* preview = game.engine->Find("HeroModel");
  ASSERT_TRUE(preview) << "the chosen character's preview stands on the stage";
  EXPECT_EQ(preview->transform().position(), (st::Vec3{3, 0, 5}));
  EXPECT_TRUE(game.Drawn(st::GuiDrawCommand::Kind::Label, "A hero of the wilds"));

  game.TypeName("Bramble");
  EXPECT_EQ(game.title->charName, "Bramble");
  game.Press("Done");
  // The scene has changed by the end of this extra frame.
  game.Frame();
  EXPECT_EQ(game.engine->sceneName(), "Field");
  ASSERT_TRUE(game.hero()) << "the character came along into the play scene";
  EXPECT_EQ(game.status().characterName, "Bramble");
  EXPECT_EQ(game.status().characterId, 0);
  EXPECT_EQ(game.status().spawnPointName, "Start");
  // The play scene has a spawner of its own, which must stand back when a character arrives from
  // the title.
  EXPECT_EQ(game.engine->FindAllWithTag("Player").size(), 1u) << "the spawner made no second one";
  EXPECT_EQ(game.prefs().GetInt("SaveSlot"), 1);
  EXPECT_EQ(game.prefs().GetInt("Loadgame"), 0);
  EXPECT_FALSE(game.prefs().HasKey("PreviousSave1")) << "nothing is saved before the first save";
  EXPECT_FALSE(game.prefs().HasKey("Name1"));
}

TEST(TitleTest, TheArrowsBrowseTheCharactersAndStopAtEachEnd) {
  SaveBuild build;
  Title game(build);
  game.Press("Start Game");
  game.Click(kSlotButton[0]);
  struct Step {
    const char* press;
    int expected;
    bool preview;  // the chosen one has a preview model
  };
  // There are two characters, so the first and third steps press against an end: 0 stays 0 and 1
  // stays 1. The second character has no preview model, which also checks that the first one's
  // model is taken down.
  const Step steps[] = {{"<", 0, true}, {">", 1, false}, {">", 1, false}, {"<", 0, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.press);
    game.Press(step.press);
    game.Frame();  // the preview taken down goes at the end of the frame
    EXPECT_EQ(game.title->charSelect, step.expected);
    EXPECT_EQ(game.engine->Find("HeroModel") != nullptr, step.preview);
  }
  // The steps end on character 0, so one more press selects 1; its default name is kept since
  // nothing is typed.
  game.Press(">");
  game.Press("Done");
  game.Frame();
  EXPECT_EQ(game.status().characterId, 1);
  EXPECT_EQ(game.status().characterName, "Zaraze");
}

// Thirty characters are typed, 26 letters and 4 digits. The first 25 stay, so the name ends in y
// and the z and the digits are dropped.
TEST(TitleTest, ANameKeepsAtMostTwentyFiveCharacters) {
  SaveBuild build;
  Title game(build);
  game.Press("Start Game");
  game.Click(kSlotButton[2]);
  game.TypeName("Abcdefghijklmnopqrstuvwxyz0123");
  EXPECT_EQ(game.title->charName, "Abcdefghijklmnopqrstuvwxy");
}

TEST(TitleTest, AUsedSlotShowsItsCharacterAndAsksBeforeANewGameOverwritesIt) {
  SaveBuild build;
  SaveSlot(build, 1, "Bramble", 7);
  Title game(build);
  game.Press("Start Game");
  EXPECT_EQ(game.Buttons(), (std::vector<std::string>{"X", "- Empty Slot -", "Bramble\nLevel 7",
                                                      "- Empty Slot -"}));
  // A used slot leads to the question on page 4 instead of straight to the character page: No goes
  // back to the main menu, and only Yes goes on to page 5.
  game.Click(kSlotButton[1]);
  EXPECT_EQ(game.title->page, 4);
  EXPECT_TRUE(game.Drawn(st::GuiDrawCommand::Kind::Box, "Are you sure to overwrite this slot?"));
  game.Press("No");
  EXPECT_EQ(game.title->page, 0);
  game.Press("Start Game");
  game.Click(kSlotButton[1]);
  game.Press("Yes");
  EXPECT_EQ(game.title->page, 5);
  game.Press("Done");
  game.Frame();
  EXPECT_EQ(game.engine->sceneName(), "Field");
  // The slot still holds level 7, so a 1 shows that no load took place.
  EXPECT_EQ(game.status().level, 1) << "a new game starts afresh";
  EXPECT_EQ(game.prefs().GetString("Name1"), "Bramble") << "the slot stays until the first save";
}

TEST(TitleTest, LoadingAUsedSlotBringsBackTheSavedCharacterAtFullHealth) {
  SaveBuild build;
  SaveSlot(build, 2, "Bramble", 7);
  Title game(build);
  game.Press("Load Game");
  EXPECT_TRUE(game.Drawn(st::GuiDrawCommand::Kind::Box, "Menu"));
  game.Click(kSlotButton[2]);
  game.Frame();
  EXPECT_EQ(game.engine->sceneName(), "Field");
  ASSERT_TRUE(game.hero());
  EXPECT_EQ(game.status().characterName, "Bramble");
  EXPECT_EQ(game.status().characterId, 1);
  EXPECT_EQ(game.status().level, 7);
  // The slot was saved with a health of 42, so a full bar can only come from the healing at the
  // start.
  EXPECT_EQ(game.status().health, game.status().maxHealth) << "a load at the start heals";
  EXPECT_EQ(game.inventory().cash, 1234);
  EXPECT_EQ(game.prefs().GetInt("SaveSlot"), 2);
  EXPECT_EQ(game.prefs().GetInt("Loadgame"), 0) << "the play scene loaded it once";
  EXPECT_TRUE(game.Logged("Loaded"));
}

TEST(TitleTest, AnEmptySlotIsNotLoaded) {
  SaveBuild build;
  // One slot is filled so that the refusal is shown to depend on the clicked slot and not on the
  // store as a whole.
  SaveSlot(build, 0, "Bramble", 3);
  Title game(build);
  game.Press("Load Game");
  for (int slot : {1, 2}) {
    game.Click(kSlotButton[slot]);
    game.Frame();
    // The page stays open after a refusal, which lets the loop click the next slot without going
    // back through the menu.
    EXPECT_EQ(game.title->page, 3);
    EXPECT_EQ(game.engine->sceneName(), "Title");
    EXPECT_FALSE(game.hero());
  }
  EXPECT_EQ(game.prefs().GetInt("Loadgame"), 0);
  game.Press("X");
  EXPECT_EQ(game.title->page, 0);
}

TEST(TitleTest, HowToPlayShowsTheTipAndGoesBack) {
  SaveBuild build;
  Title game(build);
  game.Press("How to Play");
  EXPECT_EQ(game.title->page, 1);
  EXPECT_EQ(game.Buttons(), (std::vector<std::string>{"Back"}));
  game.Press("Back");
  EXPECT_EQ(game.title->page, 0);
}

// The three keys are missing from a new store and read as 0. No scene is opened, so no component
// can have written them first.
TEST(TitleTest, ABrandNewInstallReadsNoSlotAndNoLoad) {
  SaveBuild build;
  Game game(build);
  EXPECT_EQ(game.prefs().GetInt("SaveSlot"), 0);
  EXPECT_EQ(game.prefs().GetInt("Loadgame"), 0);
  EXPECT_EQ(game.prefs().GetInt("Totalscore"), 0);
}

}  // namespace
