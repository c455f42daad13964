// The walk/run pad of the touch controls, in each playable scene whose creature has a walk/run
// toggle: a tap flips the toggle once, as key A does on a keyboard, and does not swing the claws
// (the keyboard's A is also its combo shortcut; a touch screen has the attack pads for that).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/combat/AttackTriggerC.h"
#include "game/missions/gameplay.h"
#include "game/player/CharacterMotorC.h"
#include "game/player/PlayerAnimationC.h"
#include "host/core/Engine.h"
#include "host/input/TouchControls.h"
#include "host/levels/Levels.h"
#include "host/reflect/ClassState.h"

namespace st {
namespace {

struct PadScene {
  const char* name;
  const char* argument;
  bool mission;  // a city level: its mission panel's play button starts it
};

class WalkRunPadTest : public testing::TestWithParam<PadScene> {
 protected:
  void SetUp() override {
    ClassStates().ResetAll();
    EngineOptions options;
    options.contentDir = SMASHTOWN_CONTENT_DIR;
    engine_ = std::make_unique<Engine>(options);
    engine_->levels().SetCurrent(GetParam().argument);
    auto loaded = engine_->LoadSceneNow(std::string(GetParam().name));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    if (GetParam().mission) engine_->FindByPath("Mission")->GetComponent<gameplay>()->PlayGame();
    Frames(5);
  }
  void TearDown() override { ClassStates().ResetAll(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Frame(1.0f / 30);
  }

  void Tap(Vec2 at) {
    engine_->input().Press(at);
    Frames(3);
    engine_->input().Release(at);
    Frames(3);
  }

  std::unique_ptr<Engine> engine_;
};

TEST_P(WalkRunPadTest, ATapFlipsWalkAndRunWithoutAnAttack) {
  const auto* touch = engine_->FindByPath("TouchControls")->GetComponent<TouchControls>();
  const TouchButton* pad = nullptr;
  for (const TouchButton& button : touch->buttons)
    if (button.button == "WalkRun") pad = &button;
  ASSERT_TRUE(pad) << "no walk/run pad";
  SceneObject* player = engine_->FindWithTag("Player");
  ASSERT_TRUE(player);
  auto* animation = player->GetComponent<PlayerAnimationC>();
  ASSERT_TRUE(animation);
  const auto* attack = player->GetComponent<AttackTriggerC>();
  const auto* motor = player->GetComponent<CharacterMotorC>();
  ASSERT_FALSE(animation->change);

  Tap(touch->ButtonArea(*pad).center());
  EXPECT_TRUE(animation->change) << "the first tap runs";
  EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 7.0f);
  EXPECT_FALSE(attack->isCasting);
  EXPECT_EQ(attack->conCombo, 0) << "the pad started a combo";

  Tap(touch->ButtonArea(*pad).center());
  EXPECT_FALSE(animation->change) << "the second tap walks again";
  EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, WalkRunPadTest,
                         testing::Values(PadScene{"Level", "0", true},
                                         PadScene{"TrainingYard", "yard", false},
                                         PadScene{"MonsterField", "field", false},
                                         PadScene{"Wilds", "wilds", false},
                                         PadScene{"Meadow", "", false},
                                         PadScene{"Hollow", "", false}),
                         [](const testing::TestParamInfo<PadScene>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace st
