/*
 * Ties the popup and the banner to the panel's enabled state. Either static reference may be
 * empty, so each is tested separately and one can work without the other.
 */
#include "game/ads/ShowNativeBanner.h"

#include "game/ads/AdsSequence.h"
#include "game/ads/Promo_Image.h"

// A screen without the popup still gets its banner.
void ShowNativeBanner::OnEnable() {
  if (Promo_Image* popup = Promo_Image::ins.get()) popup->showPopUp();
  if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowBannerAds(BanerArgue);
}

void ShowNativeBanner::OnDisable() {
  if (Promo_Image* popup = Promo_Image::ins.get()) popup->destroyPopUp();
  if (AdsSequence* ads = AdsSequence::instance.get()) ads->DestroyBannerAds();
}
