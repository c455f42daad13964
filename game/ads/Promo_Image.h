// Promo_Image: the cross-promotion popup. Given parallel lists of store links and picture
// addresses, it downloads the pictures into the app's data folder, remembers which promotions
// the player tapped, and shows a random untapped one when a screen asks. Tapping the picture
// opens that promotion's store page.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/image/Picture.h"
#include "host/reflect/Fields.h"
#include "host/render/Texture.h"
#include "host/ui/Image.h"

class Promo_Image : public st::Component {
 public:
  ST_COMPONENT(Promo_Image)
  static void Describe(st::Fields<Promo_Image>& f);
  static void RegisterClassState();

  // Build settings with the promotion lists, addresses apart by blanks, in the same order.
  static constexpr const char* kStoreLinksSetting = "promoStoreLinks";
  static constexpr const char* kImageLinksSetting = "promoImageLinks";
  // The largest promotion picture taken, in bytes and in pixels.
  static constexpr size_t kMaxPictureBytes = 1u << 20;
  static constexpr size_t kMaxPicturePixels = 1024 * 1024;
  static constexpr long kDownloadTimeoutSeconds = 10;

  st::Ref<st::Image> promoImage;  // the popup's picture; its object is the popup
  std::vector<std::string> store_Ids;
  std::vector<std::string> img_Links;
  int random_No = 0;  // the promotion picked last
  int clicked = 0;    // picks that fell on an already tapped promotion

  static inline st::Ref<Promo_Image> ins;

  void Awake() override;
  void Start() override;

  void PromoLinks(std::vector<std::string> storeIds, std::vector<std::string> imgLinks);
  void showPopUp();
  void destroyPopUp();
  void playLink(std::string link);
  st::Routine GetTexture(std::vector<std::string> links);

  // Caches a picture in the data folder as PNG, under a name that is already safe.
  static bool SaveTexture(st::Engine& engine, const st::Picture& picture, const std::string& imgname);
  // A cached picture, or none when the file is missing or not a PNG.
  static st::Asset<st::Texture> LoadSprite(st::Engine& engine, const std::string& name);

 private:
  void SetPopupShown(bool shown);

  // A screen asked for the popup and has not let it go; a picture cached later shows then.
  bool wanted_ = false;
  // Pictures loaded so far by name, so showing one again reuses it.
  std::map<std::string, st::Asset<st::Texture>> loaded_;
};
