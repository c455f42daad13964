// inappurchase: the creature selection screen. Shows one creature at a time with its price,
// browses forward and back, buys a locked creature with the total score ("Totalscore"), offers a
// rewarded video worth 200 points, and keeps the chosen creature in the class-wide `index` that
// the mission controller reads when a level starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/reflect/Fields.h"
#include "host/ui/Text.h"

class inappurchase : public st::Component {
 public:
  ST_COMPONENT(inappurchase)
  static void Describe(st::Fields<inappurchase>& f);
  static void RegisterClassState();

  static constexpr int kVideoReward = 200;     // points for a rewarded video watched to the end
  static constexpr int kRewardedPlacement = 3;
  static constexpr int kPlayPlacement = 1;
  static constexpr int kNextScene = 1;         // build index that play loads

  st::Ref<st::SceneObject> buyy;        // shown while the displayed creature is locked
  st::Ref<st::SceneObject> watchVideo;  // offers a video when the score is too low
  st::Ref<st::SceneObject> buyPanel;    // asks to confirm the purchase
  st::Ref<st::SceneObject> play;        // shown while the displayed creature is owned
  std::vector<st::Ref<st::SceneObject>> player;  // the creatures, in the level's order
  std::vector<st::Ref<st::SceneObject>> other;   // hidden while a panel is open
  st::Ref<st::Text> scoretxt;
  st::Ref<st::Text> price;
  std::vector<std::string> playerprices;  // score points, as decimal text

  int32_t scorecount = 0;  // "Totalscore" as last read
  int32_t prices = 0;      // the price of the creature being bought

  static inline int32_t index = 0;  // the displayed and chosen creature

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void next();
  void Bck();
  void buy();
  void buyCAr();
  void NoCarBuy();
  void watch();
  void Nowatch();
  void playscene();
  void ShowRewardedAd();  // a rewarded video was watched to the end

 private:
  void SetCreatureShown(int32_t at, bool shown);
  const std::string& PriceText(int32_t at) const;
  std::optional<int32_t> PriceOf(int32_t at) const;
  void SetOthersShown(bool shown);
};
