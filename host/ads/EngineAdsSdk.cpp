/*
 * Keeps two video placements loaded and tells the caller how a shown video ended. Initialize makes
 * both units and starts their loads. Show leaves the caller's options in showing_, which the two
 * placements share; the closed report takes them out, calls the callback and loads the next video.
 */
#include "host/ads/EngineAdsSdk.h"

namespace st::ads::engineads {

Advertisement& Advertisement::Instance(Engine& engine) {
  return *SandboxAdNetwork::Of(engine).Shared<Advertisement>();
}

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
  if (video_) return;  // once per run
  gameId_ = gameId;
  testMode_ = testMode;
  std::string unit = gameId + (testMode ? " test" : "");
  auto closed = [this](bool watchedToEnd) {
    ShowOptions options = std::move(showing_);
    // Emptied before the callback runs, so a callback that shows the other placement keeps its new
    // options.
    showing_ = {};
    if (options.resultCallback)
      options.resultCallback(watchedToEnd ? ShowResult::Finished : ShowResult::Skipped);
  };
  // The network loads its next video as soon as one has played.
  video_ = std::make_unique<AdUnitHandle>(
      engine_, kNetwork, AdFormat::Interstitial, unit + "/" + kDefaultPlacement,
      AdUnitEvents{.closed = [this, closed](bool watched) {
        closed(watched);
        video_->Load();
      }});
  rewarded_ = std::make_unique<AdUnitHandle>(
      engine_, kNetwork, AdFormat::Rewarded, unit + "/" + kRewardedPlacement,
      AdUnitEvents{.closed = [this, closed](bool watched) {
        closed(watched);
        rewarded_->Load();
      }});
  video_->Load();
  rewarded_->Load();
}

AdUnitHandle* Advertisement::PlacementUnit(std::string_view placement) const {
  if (placement.empty() || placement == kDefaultPlacement) return video_.get();
  if (placement == kRewardedPlacement) return rewarded_.get();
  return nullptr;
}

bool Advertisement::IsReady(std::string_view placement) {
  AdUnitHandle* unit = PlacementUnit(placement);
  if (!unit) return false;
  // A placement that failed to load tries again whenever it is asked about.
  if (unit->IsLoaded()) return true;
  unit->Load();
  return false;
}

void Advertisement::Show(std::string_view placement, ShowOptions options) {
  AdUnitHandle* unit = PlacementUnit(placement);
  // When no show starts, no closed report will follow, so Failed is reported here at once and the
  // options of a video already on screen stay untouched.
  if (!unit || !unit->Show()) {
    if (options.resultCallback) options.resultCallback(ShowResult::Failed);
    return;
  }
  showing_ = std::move(options);
}

}  // namespace st::ads::engineads
