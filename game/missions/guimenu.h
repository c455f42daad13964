// guimenu: the main menu's controller: play, the sound toggle, the quit dialog, and the links to
// the game's store page and the developer's page.
#pragma once

#include "host/reflect/Fields.h"
#include "host/ui/Button.h"

class guimenu : public st::Component {
 public:
  ST_COMPONENT(guimenu)
  static void Describe(st::Fields<guimenu>& f);

  // Build settings with the two store addresses.
  static constexpr const char* kStorePageSetting = "storePageUrl";
  static constexpr const char* kDeveloperPageSetting = "developerPageUrl";
  // Image resources of the sound button, by state.
  static constexpr const char* kSoundOnImage = "textures/on";
  static constexpr const char* kSoundOffImage = "textures/off";

  st::Ref<st::SceneObject> Mainmenu;
  st::Ref<st::SceneObject> quitMenu;
  st::Ref<st::Button> volumeBtn;  // the sound toggle; its Image shows the sound state
  st::Ref<st::SceneObject> rateUs;

  void Start() override;

  void PlayGame();
  void triggerAudio();
  void ExitGame();
  void NoPress();
  void YesPress();
  void rateWindow();
  void rateNow();
  void moreApps();
  void noRate();
  void ok();

 private:
  void ShowSoundImage(const char* image);
  void SetSoundButtonEnabled(bool enabled);
  void Open(const char* setting);
};
