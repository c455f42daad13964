/*
 * Plays the ad networks' part on unscaled time: units load after a set delay, one full-screen ad
 * at a time covers the game, and banners are drawn as strips. Load, Show and CloseAd change the
 * state at once, but what they have to report waits in pending_. Update drives the rest: it
 * finishes due loads, advances the ad on screen, redraws, and last of all runs the handlers
 * through Deliver. Callers hold unit ids, not pointers, because the vector of units shifts as
 * units come and go.
 */
#include "host/ads/SandboxAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/core/Engine.h"
#include "host/render/Texture.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace st::ads {

namespace {

constexpr float kDefaultLoadSeconds = 0.5f;
constexpr float kDefaultCloseDelay = 2;    // seconds before an interstitial's close button
constexpr float kDefaultVideoSeconds = 5;  // a rewarded video's length
constexpr float kDefaultSkipDelay = 1;     // seconds before a video may be closed early

// What each network advertises in the sandbox: a made-up game, its colours and its picture.
struct Creative {
  const char* network;
  const char* title;
  const char* pitch;
  const char* picture;  // an asset of content/, drawn when present
  Color colour;
};
constexpr Creative kCreatives[] = {
    {"admob", "GEM CASCADE", "Match three. Chain ten. Free to play!", "textures/ads/gems",
     {0.55f, 0.2f, 0.75f, 1}},
    {"facebook", "TINY FARM TYCOON", "Grow a farm empire one carrot at a time.",
     "textures/ads/farm", {0.25f, 0.6f, 0.3f, 1}},
    {"engineads", "ROCKET RALLY", "Race through the stars with your friends!",
     "textures/ads/rocket", {0.2f, 0.35f, 0.75f, 1}},
    {"applovin", "CASTLE CLASH KINGS", "Build, defend, conquer. Play now!",
     "textures/ads/castle", {0.75f, 0.4f, 0.15f, 1}},
};

// A network's videos advertise another of the made-up games than its interstitials.
const Creative& CreativeFor(const std::string& network, AdFormat format = AdFormat::Interstitial) {
  // A rewarded video takes the entry two places further on, wrapping round the four: "admob" (0)
  // shows entry 2 and "applovin" (3) shows entry 1. A network missing from the table gets the
  // first entry in either format.
  constexpr size_t count = std::size(kCreatives);
  for (size_t i = 0; i < count; ++i)
    if (network == kCreatives[i].network)
      return kCreatives[format == AdFormat::Rewarded ? (i + 2) % count : i];
  return kCreatives[0];
}

Json EventJson(const AdEvent& event) {
  Json json = {{"frame", event.frame}, {"event", event.event}, {"format", event.format}};
  if (!event.network.empty()) json["network"] = event.network;
  if (!event.unit.empty()) json["unit"] = event.unit;
  // A request carries its placement even when it is -1; other events leave the field out unless
  // one is set.
  if (event.placement >= 0 || event.event == "request") json["placement"] = event.placement;
  return json;
}

template <typename T>
T& Add(SceneObject& object) {
  return object.AddComponent<T>();
}

SceneObject& Child(Engine& engine, SceneObject& parent, const char* name) {
  return engine.CreateObject(name, &parent.transform());
}

Image& AddImage(SceneObject& object, Color colour, Rect rect) {
  Image& image = Add<Image>(object);
  image.color = colour;
  image.rect = rect;
  return image;
}

Text& AddText(SceneObject& object, std::string text, int size, Color colour, Rect rect,
              TextAnchor alignment = TextAnchor::MiddleCenter) {
  Text& label = Add<Text>(object);
  label.text = std::move(text);
  label.fontSize = size;
  label.color = colour;
  label.rect = rect;
  label.alignment = alignment;
  return label;
}

}  // namespace

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
  }
  return "";
}

// ---- finding and settings ----

SandboxAdNetwork* SandboxAdNetwork::Find(const Engine& engine) {
  SandboxAdNetwork* found = nullptr;
  engine.ForEachRoot([&](SceneObject& root) {
    // An object already due for destruction is passed over, so Of makes a fresh sandbox rather
    // than hand out one that is about to go.
    if (!found && root.name == kObjectName && !root.destroyPending())
      found = root.GetComponent<SandboxAdNetwork>();
  });
  return found;
}

SandboxAdNetwork& SandboxAdNetwork::Of(Engine& engine) {
  if (SandboxAdNetwork* found = Find(engine)) return *found;
  SceneObject& object = engine.CreateObject(kObjectName);
  // Without this the units, their waiting reports and the event record would go with the scene
  // that happened to ask first.
  engine.DontDestroyOnLoad(object);
  return object.AddComponent<SandboxAdNetwork>();
}

SandboxAdNetwork::~SandboxAdNetwork() {
  // Shared SDK objects release their units on the way out; the units go with us anyway.
  tearingDown_ = true;
  // The flag must already be set: ReleaseUnit then returns before it searches units_ or destroys a
  // banner's strip.
  shared_.clear();
}

void SandboxAdNetwork::Awake() {
  // The four characters of the prefix are cut off, so "ads.loadSeconds" is kept as "loadSeconds".
  // A value already stored under the same key is replaced.
  for (const auto& [key, value] : engine().build().settings)
    if (key.starts_with("ads.")) settings_[key.substr(4)] = value;
  BuildScreen();
}

void SandboxAdNetwork::Configure(const std::string& key, const std::string& value) {
  settings_[key] = value;
}

std::string SandboxAdNetwork::Setting(const std::string& key) const {
  auto found = settings_.find(key);
  return found == settings_.end() ? std::string() : found->second;
}

bool SandboxAdNetwork::offline() const { return Setting("offline") == "true"; }

float SandboxAdNetwork::Seconds(const std::string& key, float fallback) const {
  std::string text = Setting(key);
  if (text.empty()) return fallback;
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  // The whole text must be a number of zero or more: "2.5" and "0" are taken, while "2s" and "-1"
  // give the fallback.
  return end == text.c_str() + text.size() && value >= 0 ? value : fallback;
}

// Unscaled, because a full-screen ad holds the time scale at 0 and its countdown has to go on
// running.
double SandboxAdNetwork::now() const { return engine().time().unscaledTime; }

// ---- units ----

SandboxAdNetwork::Unit* SandboxAdNetwork::FindUnit(AdUnitId unit) {
  // The pointer leads into the vector, so it holds only until the next CreateUnit or ReleaseUnit;
  // look the unit up again after running a handler.
  for (Unit& candidate : units_)
    if (candidate.id == unit) return &candidate;
  return nullptr;
}

const SandboxAdNetwork::Unit* SandboxAdNetwork::FindUnit(AdUnitId unit) const {
  return const_cast<SandboxAdNetwork*>(this)->FindUnit(unit);
}

AdUnitId SandboxAdNetwork::CreateUnit(std::string network, AdFormat format, std::string unitId,
                                      AdUnitEvents events) {
  Unit unit;
  // Ids count up from 1 and are not handed out again on release, so an old id finds nothing
  // instead of somebody else's unit.
  unit.id = nextUnit_++;
  unit.network = std::move(network);
  unit.format = format;
  unit.unitId = std::move(unitId);
  unit.events = std::move(events);
  units_.push_back(std::move(unit));
  return units_.back().id;
}

void SandboxAdNetwork::ReleaseUnit(AdUnitId unit) {
  Unit* found = tearingDown_ ? nullptr : FindUnit(unit);
  if (!found) return;
  // A full-screen ad of this unit stays up until it is closed, as Showing has its own copy of the
  // names; Deliver then drops the reports, finding no unit.
  if (found->strip) engine().Destroy(*found->strip);
  std::erase_if(units_, [&](const Unit& candidate) { return candidate.id == unit; });
}

void SandboxAdNetwork::Load(AdUnitId id) {
  Unit* unit = FindUnit(id);
  // A second call during a load changes nothing: the first call's due time and outcome stand, and
  // one report comes for both.
  if (!unit || unit->loading) return;
  if (unit->loaded) {
    // Asked again with an ad in hand: the network says so once more.
    pending_.push_back({unit->id, Pending::Kind::Loaded});
    return;
  }
  Record("load", *unit);
  unit->loading = true;
  // Being offline overrides the network's own fill setting.
  std::string fill = offline() ? "offline" : Setting("fill." + unit->network);
  float seconds = Seconds("loadSeconds", kDefaultLoadSeconds);
  // The outcome is settled when the load starts, so a setting changed while it runs counts from
  // the next load on. An empty or unknown fill, "ready" included, leaves it at "loaded".
  unit->loadOutcome = "loaded";
  if (fill == "offline") {
    unit->loadOutcome = "offline";
  } else if (fill == "nofill") {
    unit->loadOutcome = "nofill";
  } else if (fill == "error") {
    unit->loadOutcome = "error";
  } else if (fill.starts_with("delay:")) {
    char* end = nullptr;
    float delay = std::strtof(fill.c_str() + 6, &end);
    // "delay:3" loads in 3 seconds. With no number after the colon, or a negative one, loadSeconds
    // still applies.
    if (end != fill.c_str() + 6 && delay >= 0) seconds = delay;
  }
  // With an interstitialInterval of 30 and the last interstitial closed at 10 s, a load asked for
  // at 12 s is due at 40 s instead of 12.5 s. Before any has closed, the stored time lies so far
  // back that the cap has no effect.
  unit->loadDue = now() + seconds;
  // A frequency cap keeps interstitials apart: the next one is ready only after the interval.
  if (unit->format == AdFormat::Interstitial && unit->loadOutcome == "loaded")
    unit->loadDue = std::max(unit->loadDue, lastInterstitialClosed_ +
                                                Seconds("interstitialInterval", 0));
}

bool SandboxAdNetwork::IsLoaded(AdUnitId unit) const {
  const Unit* found = FindUnit(unit);
  return found && found->loaded;
}

void SandboxAdNetwork::FinishLoad(Unit& unit) {
  // Cleared for failures too, so that the unit can be asked to load again.
  unit.loading = false;
  if (unit.loadOutcome == "loaded") {
    unit.loaded = true;
    Record("loaded", unit);
    pending_.push_back({unit.id, Pending::Kind::Loaded});
    return;
  }
  const char* message = unit.loadOutcome == "nofill"  ? "No fill"
                        : unit.loadOutcome == "error" ? "Internal error: the request failed"
                                                      : "Network error: no connection";
  // An offline load is recorded as "error", like a failed request; only the message to the handler
  // tells them apart.
  Record(unit.loadOutcome == "nofill" ? "nofill" : "error", unit);
  pending_.push_back({unit.id, Pending::Kind::Failed, message});
}

bool SandboxAdNetwork::Show(AdUnitId id) {
  Unit* unit = FindUnit(id);
  // A refused show leaves no record and no report; the caller learns of it from the result alone.
  // Banners have their own path through PlaceBanner.
  if (!unit || !unit->loaded || unit->format == AdFormat::Banner || showing_) return false;
  // A load pays for one show: the unit has to load again before it can be shown again.
  unit->loaded = false;
  showing_ = std::make_unique<Showing>();
  showing_->unit = unit->id;
  showing_->network = unit->network;
  showing_->format = unit->format;
  showing_->unitId = unit->unitId;
  showing_->shownAt = now();
  // The game's scale has to be read before the next line sets it to 0, or closing the ad would
  // leave the game frozen.
  showing_->resumeScale = engine().timeScale();
  engine().SetTimeScale(0);
  Record("show", *unit);
  pending_.push_back({unit->id, Pending::Kind::Opened});
  UpdateScreen();
  return true;
}

bool SandboxAdNetwork::closable() const {
  if (!showing_) return false;
  // With the default settings an interstitial can be closed after 2 seconds and a video after 1,
  // which is still a skip until its 5 seconds are up. Once the reward is earned, skipDelay no
  // longer matters.
  double shown = now() - showing_->shownAt;
  if (showing_->format == AdFormat::Rewarded)
    return showing_->rewarded || shown >= Seconds("skipDelay", kDefaultSkipDelay);
  return shown >= Seconds("closeDelay", kDefaultCloseDelay);
}

void SandboxAdNetwork::CloseAd() {
  // An interstitial has no end to reach, so closing one always counts as watched.
  if (closable()) Close(showing_->format != AdFormat::Rewarded || showing_->rewarded);
}

void SandboxAdNetwork::Close(bool watchedToEnd) {
  // The copy outlives the reset below, which frees the screen for the next Show. There must be an
  // ad on screen here; CloseAd makes sure of it through closable.
  Showing shown = *showing_;
  showing_.reset();
  if (!watchedToEnd) Record("skip", shown.network, shown.format, shown.unitId);
  Record("close", shown.network, shown.format, shown.unitId);
  if (shown.format == AdFormat::Interstitial) lastInterstitialClosed_ = now();
  engine().SetTimeScale(shown.resumeScale);
  pending_.push_back({shown.unit, Pending::Kind::Closed, {}, watchedToEnd});
  UpdateScreen();
}

// ---- banners ----

void SandboxAdNetwork::PlaceBanner(AdUnitId id, Rect rect) {
  Unit* unit = FindUnit(id);
  if (!unit) return;
  unit->placed = true;
  unit->hidden = false;
  unit->rect = rect;
  // Load adds no units, so the pointer found above is still good afterwards. A banner that is
  // already loaded appears at once, any other when Update sees its load finished.
  Load(id);
  UpdateBanner(*unit);
}

void SandboxAdNetwork::HideBanner(AdUnitId id) {
  Unit* unit = FindUnit(id);
  // A repeated hide is ignored, which keeps it to one line in the record. A banner hidden while
  // loading stays hidden when the load finishes.
  if (!unit || unit->hidden) return;
  unit->hidden = true;
  Record("hide", *unit);
  UpdateBanner(*unit);
}

void SandboxAdNetwork::ShowBanner(AdUnitId id) {
  Unit* unit = FindUnit(id);
  if (!unit) return;
  unit->hidden = false;
  UpdateBanner(*unit);
}

void SandboxAdNetwork::UpdateBanner(Unit& unit) {
  bool visible = unit.placed && unit.loaded && !unit.hidden;
  if (!visible) {
    if (unit.strip) unit.strip->SetActive(false);
    return;
  }
  Rect rect = unit.rect;
  if (rect.width <= 0) rect.width = engine().screenSize().x;
  // The strip is built the first time the banner can be seen and after that only switched on and
  // off, so a hide and a new show do not record "show" again.
  if (!unit.strip) {
    SceneObject& strip = Child(engine(), object(), "Banner");
    const Creative& creative = CreativeFor(unit.network);
    AddImage(strip, creative.colour, rect);
    SceneObject& title = Child(engine(), strip, "Title");
    // The text clears the badge, which ends 36 pixels in, and stops 6 short of the right edge: in
    // a strip 320 wide it runs from 44 to 314.
    AddText(title, std::string(creative.title) + "  -  " + creative.pitch, 15, Color::White(),
            {rect.x + 44, rect.y, rect.width - 50, rect.height}, TextAnchor::MiddleLeft);
    SceneObject& badge = Child(engine(), strip, "Badge");
    AddImage(badge, {1, 0.8f, 0.15f, 1}, {rect.x + 6, rect.y + rect.height / 2 - 10, 30, 20});
    AddText(badge, "Ad", 13, {0.1f, 0.1f, 0.1f, 1},
            {rect.x + 6, rect.y + rect.height / 2 - 10, 30, 20});
    unit.strip = &strip;
    Record("show", unit);
  }
  unit.strip->SetActive(true);
}

// ---- the game's side ----

void SandboxAdNetwork::RecordRequest(AdFormat format, int placement) {
  AdEvent event;
  event.frame = engine().time().frameCount;
  event.time = now();
  event.event = "request";
  event.format = FormatName(format);
  // Network and unit stay empty for a request, and EventJson leaves empty ones out.
  event.placement = placement;
  events_.push_back(std::move(event));
}

void SandboxAdNetwork::Record(std::string event, const Unit& unit) {
  Record(std::move(event), unit.network, unit.format, unit.unitId);
}

void SandboxAdNetwork::Record(std::string event, const std::string& network, AdFormat format,
                              const std::string& unitId) {
  AdEvent line;
  line.frame = engine().time().frameCount;
  line.time = now();
  line.event = std::move(event);
  line.network = network;
  line.format = FormatName(format);
  line.unit = unitId;
  events_.push_back(std::move(line));
}

Json SandboxAdNetwork::EventsJson() const {
  Json list = Json::array();
  for (const AdEvent& event : events_) list.push_back(EventJson(event));
  return list;
}

// ---- the frame ----

void SandboxAdNetwork::Update() {
  double time = now();
  // The small allowance keeps rounding in the sum of times from pushing a load that is due now
  // into the next frame.
  for (size_t i = 0; i < units_.size(); ++i)
    if (units_[i].loading && time + 1e-9 >= units_[i].loadDue) FinishLoad(units_[i]);

  if (showing_) {
    // The game may set its time scale while covered (a scene that starts); it gets it back later.
    if (engine().timeScale() != 0) {
      // The game's newest scale replaces the one saved by Show, so Close gives back what the game
      // last asked for.
      showing_->resumeScale = engine().timeScale();
      engine().SetTimeScale(0);
    }
    if (showing_->format == AdFormat::Rewarded && !showing_->rewarded &&
        time - showing_->shownAt >= Seconds("videoSeconds", kDefaultVideoSeconds)) {
      // Set before the viewer is considered below, so a watching viewer closes the video in the
      // same frame, and the reward's report is queued ahead of the close.
      showing_->rewarded = true;
      Record("reward", showing_->network, showing_->format, showing_->unitId);
      pending_.push_back({showing_->unit, Pending::Kind::Rewarded});
    }
    std::string viewer = Setting("viewer");
    if (viewer.empty()) viewer = engine().headless() ? "watch" : "none";
    bool videoRunning = showing_->format == AdFormat::Rewarded && !showing_->rewarded;
    // "watch" waits for a video's reward, "skip" closes as soon as closable allows, and any other
    // word leaves the ad to its close button.
    if (closable() && (viewer == "skip" || (viewer == "watch" && !videoRunning))) CloseAd();
  }

  for (Unit& unit : units_)
    if (unit.format == AdFormat::Banner) UpdateBanner(unit);
  UpdateScreen();
  // Last, so that handlers find this frame's loads, reward and close already in place.
  Deliver();
}

void SandboxAdNetwork::Deliver() {
  // Handlers may load, show or release units, and so add reports of their own.
  std::vector<Pending> due;
  // Reports added by handlers land in the emptied list and go out at the next Update. A loaded
  // handler that calls Load again therefore cannot keep this loop running for ever.
  due.swap(pending_);
  for (const Pending& report : due) {
    // Looked up afresh for each report, since an earlier handler may have added or released units.
    Unit* unit = FindUnit(report.unit);
    if (!unit) continue;
    AdUnitEvents events = unit->events;  // the handler may release the unit
    switch (report.kind) {
      case Pending::Kind::Loaded:
        if (events.loaded) events.loaded();
        break;
      case Pending::Kind::Failed:
        if (events.failedToLoad) events.failedToLoad(report.message);
        break;
      case Pending::Kind::Opened:
        if (events.opened) events.opened();
        break;
      case Pending::Kind::Rewarded:
        if (events.rewarded) events.rewarded();
        break;
      case Pending::Kind::Closed:
        if (events.closed) events.closed(report.watched);
        break;
    }
  }
}

// ---- the full-screen ad ----

void SandboxAdNetwork::BuildScreen() {
  Engine& e = engine();
  Canvas& canvas = Add<Canvas>(object());
  canvas.sortingOrder = kSortingOrder;  // over every screen of the game
  canvas.SetEnabled(false);
  canvas.SetEnabled(true);
  canvas_ = &canvas;
  // The parts are made with empty rects because their places depend on the screen's size;
  // UpdateScreen sets them while an ad shows.
  SceneObject& screen = Child(e, object(), "Screen");
  screen_ = &screen;
  // The backdrop is a button without handlers: it takes every click meant for the game below.
  backdrop_ = &AddImage(screen, {0.06f, 0.07f, 0.1f, 0.97f}, {});
  Add<Button>(screen);
  SceneObject& creative = Child(e, screen, "Creative");
  creative_ = &AddImage(creative, Color::White(), {});
  SceneObject& headline = Child(e, screen, "Headline");
  headline_ = &AddText(headline, "", 44, Color::White(), {});
  SceneObject& pitch = Child(e, screen, "Pitch");
  pitch_ = &AddText(pitch, "", 22, {0.85f, 0.88f, 0.95f, 1}, {});
  // The install block is only drawn: unlike the close block it gets no Button.
  SceneObject& install = Child(e, screen, "Install");
  installObject_ = &install;
  AddImage(install, {0.2f, 0.75f, 0.35f, 1}, {});
  install_ = &AddText(install, "INSTALL", 26, Color::White(), {});
  SceneObject& badge = Child(e, screen, "Badge");
  AddImage(badge, {1, 0.8f, 0.15f, 1}, {});
  badge_ = &AddText(badge, "Ad", 16, {0.1f, 0.1f, 0.1f, 1}, {});
  SceneObject& brand = Child(e, screen, "Brand");
  brand_ = &AddText(brand, "", 14, {0.6f, 0.65f, 0.75f, 1}, {}, TextAnchor::MiddleLeft);
  SceneObject& progress = Child(e, screen, "Progress");
  progressObject_ = &progress;
  progressBack_ = &AddImage(progress, {0.25f, 0.27f, 0.32f, 1}, {});
  SceneObject& bar = Child(e, progress, "Bar");
  progress_ = &AddImage(bar, {1, 0.8f, 0.15f, 1}, {});
  SceneObject& countdown = Child(e, screen, "Countdown");
  countdown_ = &AddText(countdown, "", 20, Color::White(), {}, TextAnchor::MiddleRight);
  SceneObject& close = Child(e, screen, "Close");
  closeButton_ = &close;
  closeBack_ = &AddImage(close, {0.15f, 0.16f, 0.2f, 0.9f}, {});
  closeLabel_ = &AddText(close, "X", 26, Color::White(), {});
  Button& closeClick = Add<Button>(close);
  // The handler is named by text, which has to match the operation registered in Describe.
  closeClick.onClick.push_back({this, "CloseAd", {}});
  screen.SetActive(false);
}

void SandboxAdNetwork::UpdateScreen() {
  // Show calls this too, and before BuildScreen has run there is nothing to draw on.
  if (!screen_) return;
  if (!showing_) {
    if (screen_->activeSelf()) screen_->SetActive(false);
    return;
  }
  Vec2 size = engine().screenSize();
  canvas_->referenceResolution = size;  // the ad covers the whole screen, whatever its shape
  const Creative& look = CreativeFor(showing_->network, showing_->format);
  const float w = size.x, h = size.y;
  const double shown = now() - showing_->shownAt;
  const bool video = showing_->format == AdFormat::Rewarded;
  // A video's picture slowly comes closer while it plays.
  const float zoom = video ? 1 + 0.1f * static_cast<float>(std::min(shown / 5.0, 1.0)) : 1;
  // On a 1280 by 720 screen the card is 900 by 360 at (190, 72). At the full zoom of 1.1, five
  // seconds in, it is 990 by 396 at (145, 57.6), so it grows about its middle rather than from a
  // corner.
  const float cardW = std::min(w * 0.8f, 900.0f) * zoom, cardH = h * 0.5f * zoom;
  const float cardX = (w - cardW) / 2, cardY = h * 0.1f - (zoom - 1) * h * 0.2f;

  backdrop_->rect = {0, 0, w, h};
  backdrop_->color = Lerp(Color{0.06f, 0.07f, 0.1f, 0.97f}, look.colour, 0.25f);
  backdrop_->color.a = 0.98f;
  creative_->rect = {cardX, cardY, cardW, cardH};
  creative_->color = look.colour;
  // This runs every frame, so the picture is loaded only when its name differs from the one in
  // place.
  if (creative_->sprite.name() != look.picture) {
    // Without its picture the creative is a plain block of the network's colour.
    auto picture = engine().assets().Load<Texture>(look.picture);
    // A missing picture is stored by name with no texture behind it, so the test above does not go
    // looking for it again each frame.
    creative_->sprite = picture ? *picture : Asset<Texture>(look.picture, nullptr);
  }
  if (creative_->sprite) creative_->color = Color::White();
  headline_->text = look.title;
  headline_->rect = {0, h * 0.6f + 16, w, 56};
  pitch_->text = video && !showing_->rewarded ? "Watch to the end to earn your reward" : look.pitch;
  pitch_->rect = {0, h * 0.6f + 74, w, 32};
  Rect installRect = {(w - 280) / 2, h * 0.6f + 120, 280, 64};
  installObject_->GetComponent<Image>()->rect = installRect;
  install_->rect = installRect;
  Rect badgeRect = {16, 16, 44, 26};
  badge_->object().GetComponent<Image>()->rect = badgeRect;
  badge_->rect = badgeRect;
  // Advertisement puts " test" into its unit ids in test mode, which is enough to get the label
  // here. Only the all-small and all-capital spellings are matched.
  bool test = showing_->unitId.find("test") != std::string::npos ||
              showing_->unitId.find("TEST") != std::string::npos;
  brand_->text = std::string("Sandbox ad network: ") + showing_->network + " " +
                 FormatName(showing_->format) + (test ? "  (test ad)" : "");
  brand_->rect = {70, 16, w - 200, 26};

  progressObject_->SetActive(video);
  if (video) {
    float length = Seconds("videoSeconds", kDefaultVideoSeconds);
    // A video of length 0 counts as finished, which avoids dividing by zero. Two seconds into five
    // fill 0.4 of the bar.
    float done = length > 0 ? static_cast<float>(shown / length) : 1;
    progressBack_->rect = {0, h - 10, w, 10};
    progress_->rect = {0, h - 10, w, 10};
    progress_->SetFillAmount(done);
    // Rounded up, so 3.2 seconds into a 5-second video it still says 2 s.
    int left = static_cast<int>(std::ceil(length - shown));
    countdown_->text = showing_->rewarded ? "Reward earned!"
                                          : "Reward in " + std::to_string(std::max(left, 0)) + " s";
  } else {
    // The count does not fall below 1 while the ad cannot be closed; the text goes when the close
    // button comes.
    int left = static_cast<int>(std::ceil(Seconds("closeDelay", kDefaultCloseDelay) - shown));
    countdown_->text = closable() ? "" : "Close in " + std::to_string(std::max(left, 1));
  }
  // Ends 80 pixels from the right edge, leaving a gap of 16 before the close button.
  countdown_->rect = {w - 360, 16, 280, 44};
  // The same test that CloseAd makes, so the button is not on show while a click on it would do
  // nothing.
  closeButton_->SetActive(closable());
  Rect closeRect = {w - 64, 12, 52, 52};
  closeBack_->rect = closeRect;
  closeLabel_->rect = closeRect;
  // Switched on after everything is placed, so a new ad does not appear with the last one's text
  // or layout.
  if (!screen_->activeSelf()) screen_->SetActive(true);
}

}  // namespace st::ads
