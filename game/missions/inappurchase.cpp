/*
 * Lets the player browse creatures, buy them with score points and start the game with the
 * displayed one. The preferences store holds the score and one ownership value per creature;
 * Update polls both each frame, so a purchase or a video reward reaches the screen without a
 * separate refresh. Buying takes two steps: buy picks the confirm or the video panel, and buyCAr
 * checks again and pays. The static index ties the methods together and must be back within the
 * creature list when next or Bck returns.
 */
#include "game/missions/inappurchase.h"

#include <charconv>

#include "game/ads/AdsSequence.h"
#include "game/save/SaveKeys.h"
#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/ClassState.h"

namespace {

void SetShown(const st::Ref<st::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const st::Ref<st::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

// A named object rather than a temporary, because PriceText returns a reference that must stay
// valid after the call.
const std::string kNoPrice;

}  // namespace

void inappurchase::Describe(st::Fields<inappurchase>& f) {
  f.Field("buyy", &inappurchase::buyy)
      .Field("watchVideo", &inappurchase::watchVideo)
      .Field("buyPanel", &inappurchase::buyPanel)
      .Field("play", &inappurchase::play)
      .Field("player", &inappurchase::player)
      .Field("other", &inappurchase::other)
      .Field("scoretxt", &inappurchase::scoretxt)
      .Field("price", &inappurchase::price)
      .Field("playerprices", &inappurchase::playerprices)
      .Field("scorecount", &inappurchase::scorecount)
      .Field("prices", &inappurchase::prices)
      .Operation("next", &inappurchase::next)
      .Operation("Bck", &inappurchase::Bck)
      .Operation("buy", &inappurchase::buy)
      .Operation("buyCAr", &inappurchase::buyCAr)
      .Operation("NoCarBuy", &inappurchase::NoCarBuy)
      .Operation("watch", &inappurchase::watch)
      .Operation("Nowatch", &inappurchase::Nowatch)
      .Operation("playscene", &inappurchase::playscene)
      .Operation("ShowRewardedAd", &inappurchase::ShowRewardedAd);
}

// The index is static so that the choice survives the scene change and the mission controller can
// read it.
void inappurchase::RegisterClassState() {
  st::ClassStates().Field("inappurchase", "index", &index);
  st::ClassStates().OnReset([] { index = 0; });
}


// ---- helpers ----

void inappurchase::SetCreatureShown(int32_t at, bool shown) {
  // Positions outside the list are ignored, so callers may pass an index that does not exist.
  if (at < 0 || static_cast<size_t>(at) >= player.size()) return;
  SetShown(player[static_cast<size_t>(at)], shown);
}

const std::string& inappurchase::PriceText(int32_t at) const {
  if (at < 0 || static_cast<size_t>(at) >= playerprices.size()) return kNoPrice;
  return playerprices[static_cast<size_t>(at)];
}

// A price that is missing or not a whole number is logged and the creature cannot be bought.
std::optional<int32_t> inappurchase::PriceOf(int32_t at) const {
  const std::string& text = PriceText(at);
  int32_t value = 0;
  auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "500" passes, while "5.5" stops at the point and "-5" is
  // below 0, so both are refused.
  if (text.empty() || parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() ||
      value < 0) {
    engine().log().Write("inappurchase: creature " + std::to_string(at) + " has no price in "
                         "playerprices (\"" + text + "\")");
    return std::nullopt;
  }
  return value;
}

// Hiding and showing come in pairs: buy hides these objects, and buyCAr, NoCarBuy and Nowatch
// bring them back.
void inappurchase::SetOthersShown(bool shown) {
  for (const auto& object : other) SetShown(object, shown);
}

// ---- the screen ----

void inappurchase::OnEnable() { AdsSequence::SubscribeRewardedVideoAdCompleted({this, "ShowRewardedAd", {}}); }

// Passes the same target and operation name as OnEnable, so that the subscription made there is
// the one removed.
void inappurchase::OnDisable() {
  AdsSequence::UnsubscribeRewardedVideoAdCompleted({this, "ShowRewardedAd", {}});
}

void inappurchase::Start() {
  st::Prefs& prefs = engine().prefs();
  SetShown(buyy, false);
  SetShown(play, true);
  scorecount = prefs.GetInt(savekeys::kTotalScore);
  SetText(scoretxt, std::to_string(scorecount));
  // A creature list of another scene may be shorter: start from the first creature then.
  if (index < 0 || static_cast<size_t>(index) >= player.size()) index = 0;
  SetCreatureShown(index, true);
  SetText(price, PriceText(index));
  // The first creature is recorded as owned at each start, so there is one that can be played
  // without buying.
  if (!player.empty() && player[0]) prefs.SetInt(savekeys::OwnershipKey(*player[0]), 1);
}

void inappurchase::Update() {
  st::Prefs& prefs = engine().prefs();
  scorecount = prefs.GetInt(savekeys::kTotalScore);
  SetText(scoretxt, std::to_string(scorecount));
  if (index < 0 || static_cast<size_t>(index) >= player.size() || !player[static_cast<size_t>(index)])
    return;
  int owned = prefs.GetInt(savekeys::OwnershipKey(*player[static_cast<size_t>(index)]));
  // With any value other than 0 or 1, the buttons and the price stay as they were.
  if (owned != 0 && owned != 1) return;
  SetShown(buyy, owned == 0);
  SetShown(play, owned == 1);
  if (price) price->object().SetActive(owned == 0);
}

void inappurchase::next() {
  if (player.empty()) return;
  index += 1;
  if (static_cast<size_t>(index) < player.size()) {
    SetCreatureShown(index, true);
    SetCreatureShown(index - 1, false);
    SetText(price, "$:" + PriceText(index));
  } else {
    // Wraps from the last creature to the first: with three creatures, index 2 becomes 3 and then
    // 0. Hiding comes before showing because with a single creature both calls hit the same
    // object, which must end up visible.
    index = 0;
    SetCreatureShown(static_cast<int32_t>(player.size()) - 1, false);
    SetCreatureShown(0, true);
    SetText(price, PriceText(0));
  }
}

void inappurchase::Bck() {
  if (player.empty()) return;
  index -= 1;
  if (index >= 0) {
    SetCreatureShown(index, true);
    SetCreatureShown(index + 1, false);
  } else {
    // Wraps from the first creature to the last, so with three creatures -1 becomes 2. Hiding
    // again comes first for the sake of a list of one.
    index = static_cast<int32_t>(player.size()) - 1;
    SetCreatureShown(0, false);
    SetCreatureShown(index, true);
  }
  SetText(price, PriceText(index));
}

void inappurchase::buy() {
  std::optional<int32_t> cost = PriceOf(index);
  if (!cost) return;
  prices = *cost;
  // A score equal to the price is enough: 200 points buy a creature that costs 200.
  if (scorecount < prices)
    SetShown(watchVideo, true);
  else
    SetShown(buyPanel, true);
  SetOthersShown(false);
}

void inappurchase::buyCAr() {
  // Price and position are checked again instead of relying on buy, since this is an operation of
  // its own and can be called separately.
  std::optional<int32_t> cost = PriceOf(index);
  if (!cost || index < 0 || static_cast<size_t>(index) >= player.size() ||
      !player[static_cast<size_t>(index)])
    return;
  prices = *cost;
  // Re-read the score: a confirm must never leave it below 0.
  scorecount = engine().prefs().GetInt(savekeys::kTotalScore);
  // Switches to the video offer without paying. The other objects stay hidden, because a panel is
  // still open.
  if (scorecount < prices) {
    SetShown(buyPanel, false);
    SetShown(watchVideo, true);
    return;
  }
  st::Prefs& prefs = engine().prefs();
  prefs.SetInt(savekeys::OwnershipKey(*player[static_cast<size_t>(index)]), 1);
  SetShown(buyPanel, false);
  // Takes the price off the score just read: 500 points less a price of 200 leaves 300.
  prefs.SetInt(savekeys::kTotalScore, scorecount - prices);
  SetOthersShown(true);
}

void inappurchase::NoCarBuy() {
  SetShown(buyPanel, false);
  SetOthersShown(true);
}

// Only requests the video. The points are added in ShowRewardedAd, which is subscribed to the
// completion event while this component is enabled.
void inappurchase::watch() {
  if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowRewardedAds(kRewardedPlacement);
}

void inappurchase::Nowatch() {
  SetShown(watchVideo, false);
  SetOthersShown(true);
}

void inappurchase::ShowRewardedAd() {
  // Adds to the score last read by this component: 150 becomes 350, which the next Update
  // displays.
  engine().prefs().SetInt(savekeys::kTotalScore, scorecount + kVideoReward);
}

// The choice is not passed along; it stays in the static index for the level to read.
void inappurchase::playscene() {
  engine().LoadScene(kNextScene);
  if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowInterstitialAds(kPlayPlacement);
}
