// AdAdapter: what every ad network adapter shares. Adapters are plain objects that the
// mediation controller makes and owns; they reach the engine through it and read its test-mode
// flag through AdsSequence::instance.
#pragma once

#include <string>

#include "game/ads/AdsSequence.h"
#include "host/core/Engine.h"

class AdAdapter {
 public:
  explicit AdAdapter(AdsSequence& owner) : owner_(&owner) {}
  virtual ~AdAdapter() = default;
  AdAdapter(const AdAdapter&) = delete;
  AdAdapter& operator=(const AdAdapter&) = delete;

 protected:
  bool TestAds() const { return AdsSequence::instance && AdsSequence::instance->Test_Ads; }
  st::Engine& engine() const { return owner_->engine(); }
  st::SceneObject& ownerObject() const { return owner_->object(); }
  void Log(std::string_view line) const { engine().log().Write(line); }
  // A network's public test identifier: a build setting.
  std::string TestId(const char* setting) const { return engine().build().Setting(setting); }

 private:
  AdsSequence* owner_;  // owns the adapter, so outlives it
};
