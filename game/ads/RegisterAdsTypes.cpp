/*
 * Registers the ad components with the host's type registry, then lets the three that keep static
 * state register it. Those hooks also install resets, which clear the popup reference and set both
 * reward statuses back to "Failed".
 */
#include "game/ads/RegisterAdsTypes.h"

#include "game/ads/Ad.h"
#include "game/ads/AdsSequence.h"
#include "game/ads/DestroyNativeBanner.h"
#include "game/ads/LoadRewarded.h"
#include "game/ads/Promo_Image.h"
#include "game/ads/Rewarded_ad.h"
#include "game/ads/ShowNativeBanner.h"
#include "game/ads/adAvailable.h"
#include "host/reflect/TypeRegistry.h"

void RegisterAdsTypes() {
  st::TypeRegistry& types = st::Types();
  types.Register<AdsSequence>();
  types.Register<Ad>();
  types.Register<Rewarded_ad>();
  types.Register<ShowNativeBanner>();
  types.Register<DestroyNativeBanner>();
  types.Register<adAvailable>();
  types.Register<LoadRewarded>();
  types.Register<Promo_Image>();
  AdsSequence::RegisterClassState();
  adAvailable::RegisterClassState();
  Promo_Image::RegisterClassState();
}
