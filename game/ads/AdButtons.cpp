/*
 * Three click-driven components that pass their click on to the single ads controller. Each binds
 * its click while enabled and unbinds it when disabled, and a click does nothing while no
 * controller exists.
 */
#include "game/ads/Ad.h"
#include "game/ads/AdsSequence.h"
#include "game/ads/ClickBinding.h"
#include "game/ads/DestroyNativeBanner.h"
#include "game/ads/Rewarded_ad.h"

void Ad::OnEnable() { BindClick(*this); }
void Ad::OnDisable() { UnbindClick(*this); }
void Ad::Click() {
  if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowInterstitialAds(argu);
}

void Rewarded_ad::OnEnable() { BindClick(*this); }
void Rewarded_ad::OnDisable() { UnbindClick(*this); }
void Rewarded_ad::Click() {
  if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowRewardedAds(argu);
}

void DestroyNativeBanner::OnEnable() { BindClick(*this); }
void DestroyNativeBanner::OnDisable() { UnbindClick(*this); }
void DestroyNativeBanner::Click() {
  if (AdsSequence* ads = AdsSequence::instance.get()) {
    // Works on the controller just found; the static call after it also closes the promo popup.
    ads->DestroyBannerAds();
    AdsSequence::NativeDestroy();
  }
}
