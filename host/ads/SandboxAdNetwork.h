// SandboxAdNetwork: the ad networks' side of the host's ad service on a machine without ad SDKs.
// The SDK surfaces of host/ads (AdmobSdk.h, FacebookAdsSdk.h, EngineAdsSdk.h, ApplovinSdk.h) make
// ad units here; the sandbox loads them as its fill settings say, shows real ads in the window
// (an interstitial with a close button after a short delay, a rewarded video with a countdown,
// banner strips), reports back on the game thread, and records every request, load, show, close
// and reward for tests and the runner's `ads` probe. Nothing goes over the network.
//
// It lives on an object of its own, kept across scene loads, made the first time the engine is
// asked for it. While a full-screen ad shows the game is held at time scale 0, as a phone holds
// an app behind an ad, and gets its own time scale back when the ad closes.
//
// Settings (build settings "ads.KEY", or the runner's --ads KEY=VALUE):
//   fill.NETWORK          ready | nofill | error | delay:SECONDS   (default ready)
//   loadSeconds           how long a load takes when ready (default 0.5)
//   closeDelay            seconds before an interstitial can be closed (default 2)
//   videoSeconds          length of a rewarded video (default 5)
//   skipDelay             seconds before a rewarded video can be closed early (default 1)
//   interstitialInterval  least seconds from one interstitial's close to the next show (default 0)
//   viewer                who sits in front of a headless run: watch (closes each ad as soon as it
//                         may and watches videos to the end), skip (closes videos early) or none
//                         (waits for a click); default watch headless, none with a window
//   offline               true: no network at all; every load fails
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "host/reflect/Fields.h"
#include "host/ui/Canvas.h"

namespace st {

class Engine;
class Image;
class Text;
class Canvas;

namespace ads {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* FormatName(AdFormat format);

// One line of the record.
struct AdEvent {
  uint64_t frame = 0;
  double time = 0;        // unscaled seconds
  std::string event;      // request, load, loaded, nofill, error, show, close, reward, skip, hide
  std::string network;    // "admob", "facebook", "engineads", "applovin"; "" for a request
  std::string format;     // "interstitial", "rewarded", "banner"
  std::string unit;       // the ad unit or placement id
  int placement = -1;     // the game's placement, for requests
};

// What a unit reports, each on the game thread in the sandbox's per-frame step.
struct AdUnitEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opened;
  std::function<void()> rewarded;                   // a video watched to the end
  std::function<void(bool watchedToEnd)> closed;    // watchedToEnd: false for a skipped video
};

using AdUnitId = uint32_t;  // 0 is none

class SandboxAdNetwork : public Component {
 public:
  ST_COMPONENT(SandboxAdNetwork)
  static void Describe(Fields<SandboxAdNetwork>& f) {
    f.Operation("CloseAd", &SandboxAdNetwork::CloseAd);
  }

  // The engine's sandbox, made (with its kept object "AdSandbox") on first use.
  static SandboxAdNetwork& Of(Engine& engine);
  static SandboxAdNetwork* Find(const Engine& engine);
  static constexpr const char* kObjectName = "AdSandbox";
  static constexpr int kSortingOrder = Canvas::kOverGuiOrder;  // the ads' canvas, over the game and its GUI

  // ---- settings ----
  void Configure(const std::string& key, const std::string& value);
  std::string Setting(const std::string& key) const;
  bool offline() const;

  // ---- the SDKs' side ----
  AdUnitId CreateUnit(std::string network, AdFormat format, std::string unitId, AdUnitEvents events);
  void ReleaseUnit(AdUnitId unit);  // a banner goes from the screen with it
  void Load(AdUnitId unit);         // a load already under way goes on
  bool IsLoaded(AdUnitId unit) const;
  // Shows a loaded full-screen unit; false when it has no ad loaded or another ad covers the screen.
  bool Show(AdUnitId unit);
  // Banners: shown at `rect` (GUI pixels from the top-left; width 0 is the screen's width) once
  // loaded, and again after a hide by ShowBanner.
  void PlaceBanner(AdUnitId unit, Rect rect);
  void HideBanner(AdUnitId unit);
  void ShowBanner(AdUnitId unit);

  // ---- the game's side ----
  // The mediation controller's request for an ad at one of its placements.
  void RecordRequest(AdFormat format, int placement);
  const std::vector<AdEvent>& events() const { return events_; }
  Json EventsJson() const;
  bool showing() const { return showing_ != nullptr; }
  // Closes the full-screen ad, as its close button does (a video before its end counts as
  // skipped); nothing before the close button shows.
  void CloseAd();

  // The one object of an SDK that its callers share (a network's rewarded-video object), made
  // on first use with this engine; a caller that keeps it past the sandbox shares its ownership.
  template <typename T>
  std::shared_ptr<T> Shared() {
    std::shared_ptr<void>& slot = shared_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>(engine());
    return std::static_pointer_cast<T>(slot);
  }

  SandboxAdNetwork() = default;
  ~SandboxAdNetwork() override;
  void Awake() override;
  void Update() override;

 private:
  struct Unit {
    AdUnitId id = 0;
    std::string network;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    AdUnitEvents events;
    bool loading = false;
    bool loaded = false;
    double loadDue = 0;
    std::string loadOutcome;  // "loaded", "nofill", "error", "offline"
    // Banners.
    bool placed = false;
    bool hidden = false;
    Rect rect;
    Ref<SceneObject> strip;
  };
  struct Showing {
    AdUnitId unit = 0;
    std::string network;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double shownAt = 0;
    bool rewarded = false;  // the end of the video was reached
    float resumeScale = 1;
  };
  struct Pending {
    AdUnitId unit = 0;
    enum class Kind { Loaded, Failed, Opened, Rewarded, Closed } kind = Kind::Loaded;
    std::string message;
    bool watched = false;
  };

  Unit* FindUnit(AdUnitId unit);
  const Unit* FindUnit(AdUnitId unit) const;
  float Seconds(const std::string& key, float fallback) const;
  void Record(std::string event, const Unit& unit);
  void Record(std::string event, const std::string& network, AdFormat format, const std::string& unitId);
  void FinishLoad(Unit& unit);
  void Deliver();
  void Close(bool watchedToEnd);
  double now() const;
  bool closable() const;
  void UpdateScreen();
  void BuildScreen();
  void UpdateBanner(Unit& unit);

  std::map<std::string, std::string> settings_;
  std::vector<Unit> units_;
  AdUnitId nextUnit_ = 1;
  std::vector<Pending> pending_;
  std::vector<AdEvent> events_;
  std::unique_ptr<Showing> showing_;
  double lastInterstitialClosed_ = -1e9;
  bool tearingDown_ = false;
  std::map<std::type_index, std::shared_ptr<void>> shared_;

  // The full-screen ad's parts, made once.
  Ref<Canvas> canvas_;
  Ref<SceneObject> screen_;
  Ref<Image> backdrop_, creative_, progressBack_, progress_, closeBack_;
  Ref<Text> brand_, headline_, pitch_, badge_, countdown_, closeLabel_, install_;
  Ref<SceneObject> closeButton_, progressObject_, installObject_;
};

}  // namespace ads
}  // namespace st
