// The mediation controller against the sandbox network with set fills: which network of a
// placement shows, what falls through, what the rewarded event is raised for, banners, and the
// single controller of a run.
#include <gtest/gtest.h>

#include "game/ads/AdmobBanner.h"
#include "game/ads/AdmobInit.h"
#include "game/ads/AdmobrewardedInit.h"
#include "game/ads/EngineAdsInit.h"
#include "game/ads/FacebookInit.h"
#include "game/ads/adAvailable.h"
#include "host/ui/Button.h"
#include "tests/ads/AdsTestSupport.h"

namespace {

using namespace adstest;
using Names = std::vector<std::string>;

// Counts the completion events it receives.
class RewardCounter : public st::Component {
 public:
  // Registers Got as an operation, which is how a subscription such as {&counter, "Got", {}}
  // reaches it by name.
  ST_COMPONENT(RewardCounter)
  static void Describe(st::Fields<RewardCounter>& f) { f.Operation("Got", &RewardCounter::Got); }
  void Got() { ++count; }
  int count = 0;
};

// Each row starts the controller with its own fills, asks for one placement and compares the
// networks shown and the loads begun. In the second row AdMob has no ad, so the walk starts a load
// for it and goes on to the Facebook network, which shows.
TEST_F(AdsTest, InterstitialWalkShowsTheFirstNetworkWithAnAd) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> fill;
    int placement;
    Names shown;
    Names loadsAfter;  // loads the walk started
  } cases[] = {
      {"the first network has one: the rest are not asked", {}, 0, {"admob interstitial"}, {}},
      {"no fill falls through to the next", {{"fill.admob", "nofill"}}, 0,
       {"facebook interstitial"}, {"admob interstitial"}},
      {"a load failure falls through too", {{"fill.admob", "error"}}, 0,
       {"facebook interstitial"}, {"admob interstitial"}},
      {"nobody has one: nothing shows, both begin loading",
       {{"fill.admob", "nofill"}, {"fill.facebook", "nofill"}}, 0, {},
       {"admob interstitial", "facebook interstitial"}},
      {"a load still under way is not waited for", {{"fill.admob", "delay:30"}}, 0,
       {"facebook interstitial"}, {}},
      {"an empty list shows nothing", {}, 1, {}, {}},
      {"Chartboost and Vungle entries never show", {}, 2, {}, {}},
      {"EMPTY asks AdMob", {}, 3, {"admob interstitial"}, {}},
      {"AppLovin is never started, so AdMob after it shows", {{"fill.engineads", "nofill"}}, 4,
       {"admob interstitial"}, {"engineads interstitial"}},
      {"a placement past the table shows nothing", {}, 5, {}, {}},
      {"a negative placement shows nothing", {}, -1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsSequence& ads = Start(c.fill);
    // Taken after start-up, so the loads made while starting do not count as loads of the walk.
    size_t mark = Mark();
    ads.ShowInterstitialAds(c.placement);
    EXPECT_EQ(Events("show", mark), c.shown);
    EXPECT_EQ(Events("load", mark), c.loadsAfter);
    // The run flag must be true exactly when the row expects an ad.
    EXPECT_EQ(ads.run, !c.shown.empty());
    // The request is the first event after the mark, ahead of any load or show, and it is recorded
    // even for placements outside the table, such as 5 and -1.
    EXPECT_EQ(sandbox().events()[mark].event, "request");
    EXPECT_EQ(sandbox().events()[mark].placement, c.placement);
  }
}

TEST_F(AdsTest, OnlyVungleEntriesLogFive) {
  AdsSequence& ads = Start();
  // Cleared so that lines written at start-up cannot satisfy or spoil the checks.
  engine->log().Clear();
  ads.ShowInterstitialAds(2);
  EXPECT_TRUE(HasLine("5"));
  EXPECT_FALSE(HasLine("3"));
}

// A failed load must not leave the adapter stuck: a later call starts a new load, and the call
// after that shows it.
TEST_F(AdsTest, AFailedAdmobLoadIsLoggedAndTheNextCallCanShow) {
  AdsSequence& ads = Start({{"fill.admob", "nofill"}});
  EXPECT_TRUE(engine->log().Contains(
      "HandleInterstitialFailedToLoad event received with message: No fill"));
  // The new fill applies to loads begun from here on; the one that failed at start-up stays
  // failed.
  sandbox().Configure("fill.admob", "ready");
  ads.ShowInterstitialAds(3);  // not loaded: starts a load
  EXPECT_TRUE(Events("show").empty());
  // Gives the load begun by the previous call time to finish.
  Run(0.25f);
  ads.ShowInterstitialAds(3);
  EXPECT_EQ(Events("show"), Names{"admob interstitial"});
}

// Follows one interstitial from show to close, with the pause of the game around it and the load
// that comes after.
TEST_F(AdsTest, AClosedAdmobInterstitialLoadsTheNextOne) {
  AdsSequence& ads = Start();
  ads.ShowInterstitialAds(0);
  EXPECT_TRUE(sandbox().showing());
  EXPECT_EQ(engine->timeScale(), 0) << "the game waits behind the ad";
  // Half a second is too soon for the close button. The later 0.75 brings the total to 1.25
  // seconds, past the one second it needs.
  Run(0.5f);
  sandbox().CloseAd();
  EXPECT_TRUE(sandbox().showing()) << "the close button comes after a second";
  Run(0.75f);
  sandbox().CloseAd();
  EXPECT_FALSE(sandbox().showing());
  EXPECT_EQ(engine->timeScale(), 1);
  // The closed event and the next load need some frames to arrive, so the log and IsLoaded are
  // checked only after this.
  Run(0.25f);
  EXPECT_TRUE(engine->log().Contains("HandleInterstitialClosed event received"));
  EXPECT_TRUE(ads.admob->interstitial->IsLoaded());
}

TEST_F(AdsTest, TheRewardComesOnlyForAVideoWatchedToTheEnd) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> fill;
    int placement;
    float watched;  // seconds before the close
    const char* network;
    int rewards;
  } cases[] = {
      {"the engine maker's video watched to the end", {}, 0, 2.5f, "engineads", 1},
      {"the engine maker's video closed early", {}, 0, 1, "engineads", 0},
      {"no engine video: AdMob's watched to the end", {{"fill.engineads", "nofill"}}, 0, 2.5f,
       "admob", 1},
      {"AdMob's closed early", {{"fill.engineads", "nofill"}}, 0, 1, "admob", 0},
      {"AdMob first in the list", {}, 3, 2.5f, "admob", 1},
      {"a list of the Facebook network only shows nothing", {}, 1, 2.5f, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsSequence& ads = Start(c.fill);
    auto& counter = engine->CreateObject("Counter").AddComponent<RewardCounter>();
    // The row's own counter is subscribed before the show, so its count starts at 0 and holds only
    // this row's rewards.
    AdsSequence::SubscribeRewardedVideoAdCompleted({&counter, "Got", {}});
    size_t mark = Mark();
    ads.ShowRewardedAds(c.placement);
    EXPECT_EQ(ads.runRewarded, *c.network != 0);
    Run(c.watched);
    sandbox().CloseAd();
    // The completion is checked after a few more frames, not straight after the close.
    Run(0.25f);
    EXPECT_EQ(counter.count, c.rewards);
    Names shown = Events("show", mark);
    EXPECT_EQ(shown, *c.network ? Names{std::string(c.network) + " rewarded"} : Names{});
    // One skip event is expected only where a video was shown and closed without a reward; a row
    // that shows nothing has nothing to skip.
    EXPECT_EQ(Events("skip", mark).size(), *c.network && c.rewards == 0 ? 1u : 0u);
  }
}

// The event is raised three times: with no subscriber, with both, and with the first alone. That
// gives the first a count of 2 and the second a count of 1.
TEST_F(AdsTest, CompletionReachesEverySubscriberOnceAndNoneThatLeft) {
  Start();
  auto& first = engine->CreateObject("First").AddComponent<RewardCounter>();
  auto& second = engine->CreateObject("Second").AddComponent<RewardCounter>();
  AdsSequence::onRewardedVideoAdCompleted();  // nobody listens: nothing happens
  AdsSequence::SubscribeRewardedVideoAdCompleted({&first, "Got", {}});
  AdsSequence::SubscribeRewardedVideoAdCompleted({&second, "Got", {}});
  AdsSequence::onRewardedVideoAdCompleted();
  // Built anew from the same target and operation: a subscription is matched by its contents, not
  // by the object that was passed in.
  AdsSequence::UnsubscribeRewardedVideoAdCompleted({&second, "Got", {}});
  AdsSequence::onRewardedVideoAdCompleted();
  EXPECT_EQ(first.count, 2);
  EXPECT_EQ(second.count, 1);
}

// Loads a scene with another controller while the first is alive. The first must outlast the load
// and keep its adapters, and the newcomer must be gone.
TEST_F(AdsTest, ASecondControllerGivesWayToTheFirst) {
  AdsSequence& first = Start();
  // Kept as a plain pointer, only to compare with the adapter after the load.
  auto* admob = first.admob.get();
  ASSERT_TRUE(engine->LoadSceneNow(std::string("AdsSecond")).ok());
  // Leaves time for the second controller to start and be removed before the roots are counted.
  Run(0.25f);
  EXPECT_EQ(AdsSequence::instance.get(), &first);
  EXPECT_EQ(first.admob.get(), admob) << "adapters are made once";
  int controllers = 0;
  // Looks at root objects only, so a controller placed on a child would not be counted.
  engine->ForEachRoot([&](st::SceneObject& root) { controllers += root.GetComponent<AdsSequence>() != nullptr; });
  EXPECT_EQ(controllers, 1);
}

// Goes through the banners in order: a kind that asks for nothing, a destroy with no banner, the
// two banners brought up by activating their panels, and the button that closes both.
TEST_F(AdsTest, BannersShowHideAndGive) {
  AdsSequence& ads = Start();
  ads.ShowBannerAds(2);
  // Counted from the start of the run, without a mark: the five loads are those of start-up, and
  // kind 2 must not add a sixth.
  EXPECT_TRUE(Events("load").size() == 5u) << "kind 2 asks for nothing";
  engine->log().Clear();
  ads.DestroyBannerAds();
  EXPECT_TRUE(HasLine("destroyed")) << "with no banner only the log line";

  // Activating the panel is what brings the fixed banner up; the test calls no show method itself.
  engine->FindByPath("Canvas/Panel")->SetActive(true);
  Run(0.25f);
  EXPECT_EQ(Events("show"), Names{"admob banner"});
  EXPECT_TRUE(engine->log().Contains(kBannerId)) << "the fixed banner writes its unit id";
  EXPECT_EQ(ads.admobBanner->bannerView->rect(), (st::Rect{30, 250, 250, 50}));
  engine->FindByPath("Canvas/Top")->SetActive(true);
  Run(0.25f);
  EXPECT_EQ(ads.admobBanner->bannerViewloading->rect().y, 0);
  EXPECT_EQ(ads.admobBanner->bannerViewloading->rect().width, 0) << "full width";
  engine->FindByPath("Canvas/CloseBanners")->GetComponent<st::Button>()->Click();
  // One hide for each of the two banners, from a single click.
  EXPECT_EQ(Events("hide").size(), 2u);
  EXPECT_TRUE(ads.admobBanner->bannerView->destroyed());
}

// Calls the adapters' request methods again with the flag on and ordinary ids as arguments, then
// checks which id each ad ended up with. The loading banner is the exception that keeps the id it
// was given.
TEST_F(AdsTest, TestModeUsesTheTestIdentifiers) {
  AdsSequence& ads = Start({}, /*testAds=*/false);
  // Start-up ran with Test_Ads off; turn it on and start the networks again as a test build would.
  ads.Test_Ads = true;
  ads.admob->RequestInterstitial("ca-app-pub-4411702216358290/7031562248");
  ads.fb->Init_Fb(kFacebook);
  ads.admobrewarded->Loadreward();
  ads.admobBanner->RequestBanner(kBannerId);
  ads.admobBanner->RequestBannerLoding(kBannerId);
  EXPECT_EQ(ads.admob->interstitial->adUnitId(), "ca-app-pub-0000000000000000/test000001");
  EXPECT_EQ(ads.fb->Unit_id, "TEST_PLACEMENT_0000_0000000000000");
  EXPECT_EQ(ads.admobrewarded->rewarded->adUnitId(), "ca-app-pub-0000000000000000/test000002");
  EXPECT_EQ(ads.admobBanner->bannerView->adUnitId(), "ca-app-pub-0000000000000000/test000003");
  EXPECT_EQ(ads.admobBanner->bannerViewloading->adUnitId(), kBannerId) << "no test branch";
  EXPECT_EQ(ads.admobrewarded->adID, kAdmobRewarded) << "initialize keeps the id it is given";
  EXPECT_TRUE(engine->log().Contains("Admob interstial Test_Ads"));
  EXPECT_TRUE(engine->log().Contains("Admob Rewarded Test_Ads"));
  EXPECT_TRUE(engine->log().Contains("Admob banner Test_Ads"));
  // The request the AdMob adapters build.
  const auto& request = ads.admob->interstitial->lastRequest();
  // The request is read from the interstitial made above, so it also shows what the adapter sends
  // in test mode.
  EXPECT_FALSE(request.childDirected);
  EXPECT_EQ(request.extras.at("color_bg"), "9B30FF");
}

// The flag has to be set before the controller starts, so the scene is written with Test_Ads on
// and the engine is built here instead of through Start.
TEST_F(AdsTest, EngineAdsStartInTestModeWithTestAds) {
  content.Write("scenes/ads_test_mode.json", R"({"scene": "T", "objects": [
    {"name": "Ads", "components": [{"type": "AdsSequence", "Test_Ads": true}]}]})");
  st::EngineOptions options;
  options.contentDir = content.path();
  // Replaces the fixture's engine, so Run and the checks below work on this one.
  engine = std::make_unique<st::Engine>(options);
  ASSERT_TRUE(engine->LoadSceneNow((content.path() / "scenes/ads_test_mode.json").string()).ok());
  Run(0.25f);
  EXPECT_TRUE(st::ads::engineads::Advertisement::Instance(*engine).testMode());
  EXPECT_EQ(AdsSequence::instance->fb->Unit_id, "TEST_PLACEMENT_0000_0000000000000");
}

// Shows the interstitial loaded at start-up, then lets its replacement fail, and checks that the
// adapter reports a show only when it has an ad.
TEST_F(AdsTest, FacebookAnswersForItsOwnInterstitialOnly) {
  AdsSequence& ads = Start();
  // Set after Start, so the first interstitial is already loaded and only its replacement meets
  // the new fill.
  sandbox().Configure("fill.facebook", "nofill");  // the interstitial after this one finds none
  EXPECT_TRUE(ads.fb->ShowInterstitial());
  EXPECT_TRUE(HasLine("2"));
  Run(2);  // the impression: a new interstitial is asked for, and fails
  EXPECT_TRUE(HasLine("show"));
  EXPECT_FALSE(ads.fb->isLoaded) << "the new interstitial never loaded";
  sandbox().CloseAd();
  // The first ad was used up and the second failed, so the call must return false.
  EXPECT_FALSE(ads.fb->ShowInterstitial()) << "nothing loaded, so nothing is said to show";
}

// Sets the two load statuses by hand and runs one frame. Loaded on either network turns the button
// on, as with Failed and Loaded; Failed from the engine maker's network without a loaded AdMob
// video turns it off.
TEST_F(AdsTest, TheVideoButtonFollowsTheLoadStatus) {
  struct Case {
    const char* engineStatus;
    const char* admobStatus;
    bool before;
    bool after;
  } cases[] = {
      {"Failed", "called", true, false}, {"Failed", "Failed", true, false},
      {"Loaded", "Failed", false, true}, {"Failed", "Loaded", false, true},
      {"Loaded", "called", false, true}, {"Other", "Other", true, true},
      {"Other", "Other", false, false},
  };
  Start();
  auto& video = *engine->FindByPath("Canvas/Video")->GetComponent<st::Button>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.engineStatus) + ", " + c.admobStatus);
    // The last two rows use the same statuses with opposite starting values, which shows that an
    // unknown status leaves the button as it was.
    video.interactable = c.before;
    adAvailable::EngineRewardLoaded = c.engineStatus;
    adAvailable::AdmobRewardLoaded = c.admobStatus;
    engine->Frame(kFrame);
    EXPECT_EQ(video.interactable, c.after);
  }
}

// Enabling an ad button again must not add its listener again, or one click would ask for several
// ads.
TEST_F(AdsTest, AdButtonsBindOnceHoweverOftenEnabled) {
  Start();
  st::SceneObject& video = *engine->FindByPath("Canvas/Video");
  for (int i = 0; i < 3; ++i) {
    video.SetActive(false);
    video.SetActive(true);
  }
  EXPECT_EQ(video.GetComponent<st::Button>()->onClick.size(), 1u);
  // Click ignores a button that is not interactable, and the load status may have turned this one
  // off.
  video.GetComponent<st::Button>()->interactable = true;
  size_t mark = Mark();
  video.GetComponent<st::Button>()->Click();
  engine->FindByPath("Canvas/Interstitial")->GetComponent<st::Button>()->Click();
  // The rewarded button is clicked first, so its request is the first event after the mark.
  ASSERT_EQ(sandbox().events()[mark].event, "request");
  EXPECT_EQ(sandbox().events()[mark].format, "rewarded");
  EXPECT_EQ(sandbox().events()[mark].placement, 0);
  // Counts the requests of both clicks together: a listener bound twice would make it more than 2.
  size_t requests = 0;
  for (size_t i = mark; i < sandbox().events().size(); ++i)
    if (sandbox().events()[i].event == "request") ++requests;
  EXPECT_EQ(requests, 2u) << "one click, one request each";
}

// With both rewarded networks empty, the reload countdown is seen through the loads it starts:
// none after 4 seconds, one round after 5.25.
TEST_F(AdsTest, RewardedReloadsComeEveryFiveSecondsWhileOnline) {
  AdsSequence& ads = Start({{"fill.admob", "nofill"}, {"fill.engineads", "nofill"}});
  EXPECT_TRUE(AdsSequence::Internet_Available);
  EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Failed");
  size_t mark = Mark();
  Run(4);  // the first request comes 5 seconds after the component started
  EXPECT_TRUE(Events("load", mark).empty());
  // Takes the total from 4 to 5.25 seconds, past the first reload but well short of a second one.
  Run(1.25f);
  // The engine maker's network is asked about its default placement before any rewarded show,
  // and tries it again; AdMob loads its video again.
  EXPECT_EQ(Events("load", mark), (Names{"engineads interstitial", "admob rewarded"}));
  engine->SetTimeScale(0);
  // A new mark leaves out the round just checked.
  mark = Mark();
  // Ten seconds would hold two reload periods if the countdown ran on real time.
  Run(10);
  EXPECT_TRUE(Events("load", mark).empty()) << "a paused game stops the countdown";
  (void)ads;
}

// Without a connection neither start-up nor the countdown may bring in an ad.
TEST_F(AdsTest, OfflineNothingLoadsAndTheReloadCycleRests) {
  Start({{"offline", "true"}});
  EXPECT_FALSE(AdsSequence::Internet_Available);
  size_t mark = Mark();
  // Eleven seconds is longer than two reload periods, so a cycle still running would show up as a
  // load.
  Run(11);
  EXPECT_TRUE(Events("load", mark).empty());
  // Checked without a mark, so it covers start-up as well.
  EXPECT_TRUE(Events("loaded").empty());
}

}  // namespace
