/*
 * Drives the main menu by switching objects on and off in response to its buttons. Start sets the
 * time running, hides the dialogs and matches the sound button to the current volume. The sound
 * state lives in the audio device, not in this component, and the store links are read from the
 * build settings when a button asks for them.
 */
#include "game/missions/guimenu.h"

#include "game/ads/AdsSequence.h"
#include "host/audio/AudioDevice.h"
#include "host/core/Engine.h"
#include "host/net/UrlOpener.h"
#include "host/render/Texture.h"
#include "host/ui/Image.h"

namespace {

void SetShown(const st::Ref<st::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void guimenu::Describe(st::Fields<guimenu>& f) {
  f.Field("Mainmenu", &guimenu::Mainmenu)
      .Field("quitMenu", &guimenu::quitMenu)
      .Field("volumeBtn", &guimenu::volumeBtn)
      .Field("rateUs", &guimenu::rateUs)
      .Operation("PlayGame", &guimenu::PlayGame)
      .Operation("triggerAudio", &guimenu::triggerAudio)
      .Operation("ExitGame", &guimenu::ExitGame)
      .Operation("NoPress", &guimenu::NoPress)
      .Operation("YesPress", &guimenu::YesPress)
      .Operation("rateWindow", &guimenu::rateWindow)
      .Operation("rateNow", &guimenu::rateNow)
      .Operation("moreApps", &guimenu::moreApps)
      .Operation("noRate", &guimenu::noRate)
      .Operation("ok", &guimenu::ok);
}

void guimenu::Start() {
  engine().SetTimeScale(1);
  SetShown(quitMenu, false);
  SetShown(rateUs, false);
  // The volume outlives the menu; a player who muted and comes back sees the muted button.
  if (engine().audio().listenerVolume <= 0) ShowSoundImage(kSoundOffImage);
}

// Only asks for an ad, and only if an AdsSequence exists; no scene is loaded here.
void guimenu::PlayGame() {
  if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowInterstitialAds(0);
}

// Any volume above 0 counts as on. The earlier level is not remembered: 0.4 goes to 0 and then
// comes back as 1.
void guimenu::triggerAudio() {
  st::AudioDevice& audio = engine().audio();
  if (audio.listenerVolume > 0) {
    audio.listenerVolume = 0;
    ShowSoundImage(kSoundOffImage);
  } else {
    audio.listenerVolume = 1;
    ShowSoundImage(kSoundOnImage);
  }
}

void guimenu::ShowSoundImage(const char* image) {
  st::Image* picture = volumeBtn ? volumeBtn->GetComponent<st::Image>() : nullptr;
  if (!picture) return;
  auto texture = engine().assets().Load<st::Texture>(image);
  // A failed load is logged and the button keeps its previous picture; the volume has already
  // changed by then.
  if (!texture) {
    engine().log().Write("guimenu: " + texture.error());
    return;
  }
  picture->sprite = *texture;
}

void guimenu::SetSoundButtonEnabled(bool enabled) {
  if (volumeBtn) volumeBtn->interactable = enabled;
}

// Disables the sound button while the quit dialog is up; NoPress reverses all three steps.
void guimenu::ExitGame() {
  SetShown(Mainmenu, false);
  SetShown(quitMenu, true);
  SetSoundButtonEnabled(false);
}

void guimenu::NoPress() {
  SetShown(quitMenu, false);
  SetShown(Mainmenu, true);
  SetSoundButtonEnabled(true);
}

void guimenu::YesPress() { engine().Quit(); }

void guimenu::rateWindow() { Open(kStorePageSetting); }

void guimenu::rateNow() { Open(kStorePageSetting); }

void guimenu::moreApps() { Open(kDeveloperPageSetting); }

// Leads to the quit dialog rather than back to the menu.
void guimenu::noRate() {
  SetShown(Mainmenu, false);
  SetShown(rateUs, false);
  SetShown(quitMenu, true);
}

void guimenu::ok() { SetSoundButtonEnabled(true); }

// Takes the name of a build setting, not an address. A setting without a value is logged and
// nothing opens.
void guimenu::Open(const char* setting) {
  std::string address = engine().build().Setting(setting);
  if (address.empty()) {
    engine().log().Write(std::string("guimenu: the build has no ") + setting);
    return;
  }
  st::OpenUrl(engine(), address);
}
