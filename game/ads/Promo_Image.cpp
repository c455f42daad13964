/*
 * Runs a promotion popup from two lists that share one index. Start reads the lists from the build
 * settings, and PromoLinks stores them and starts GetTexture, which fills the picture cache and
 * records file names in the preferences. showPopUp draws a random index and shows its picture if
 * that is cached, while playLink opens the matching store link and marks the index as tapped. A
 * request that comes before its picture is remembered in wanted_ and tried again when the
 * downloads end.
 */
#include "game/ads/Promo_Image.h"

#include <sstream>

#include "game/save/SaveKeys.h"
#include "host/core/Engine.h"
#include "host/net/DataFolder.h"
#include "host/net/HttpRequest.h"
#include "host/net/UrlOpener.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/ClassState.h"

namespace {

// Splits at whitespace, so blank text gives an empty list; an empty image list makes Start skip
// PromoLinks.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

void Promo_Image::Describe(st::Fields<Promo_Image>& f) {
  f.Field("promoImage", &Promo_Image::promoImage)
      .Field("store_Ids", &Promo_Image::store_Ids)
      .Field("img_Links", &Promo_Image::img_Links)
      .Field("random_No", &Promo_Image::random_No)
      .Field("clicked", &Promo_Image::clicked)
      .Operation("showPopUp", &Promo_Image::showPopUp)
      .Operation("destroyPopUp", &Promo_Image::destroyPopUp)
      .Operation("playLink", &Promo_Image::playLink);
}

void Promo_Image::RegisterClassState() {
  st::ClassStates().Field("Promo_Image", "ins", &ins);
  st::ClassStates().OnReset([] { ins = nullptr; });
}

// Set on creation, so a panel of the same scene that asks for the popup finds it.
void Promo_Image::Awake() { ins = this; }

void Promo_Image::Start() {
  // Hiding the popup leaves wanted_ alone, so a request made before this point can still be met
  // when GetTexture ends.
  SetPopupShown(false);
  // The host hands over the promotion lists of the build, when it has them.
  std::vector<std::string> storeIds = Words(engine().build().Setting(kStoreLinksSetting));
  std::vector<std::string> imgLinks = Words(engine().build().Setting(kImageLinksSetting));
  if (!imgLinks.empty()) PromoLinks(std::move(storeIds), std::move(imgLinks));
}

void Promo_Image::SetPopupShown(bool shown) {
  if (promoImage) promoImage->object().SetActive(shown);
}

void Promo_Image::PromoLinks(std::vector<std::string> storeIds, std::vector<std::string> imgLinks) {
  // Lists of different lengths keep the promotions both of them have.
  size_t count = std::min(storeIds.size(), imgLinks.size());
  if (storeIds.size() != imgLinks.size())
    engine().log().Write("Promo_Image: " + std::to_string(storeIds.size()) + " store links and " +
                         std::to_string(imgLinks.size()) + " pictures; using the first " +
                         std::to_string(count));
  // With three store links and two pictures, count is 2 and the third store link is dropped, so
  // every index is valid in both lists.
  store_Ids.assign(storeIds.begin(), storeIds.begin() + static_cast<long>(count));
  img_Links.assign(imgLinks.begin(), imgLinks.begin() + static_cast<long>(count));
  st::Prefs& prefs = engine().prefs();
  for (size_t i = 0; i < count; ++i) {
    prefs.SetString(savekeys::StoreLinkKey(static_cast<int>(i)), store_Ids[i]);
    prefs.SetString(savekeys::ImageLinkKey(static_cast<int>(i)), img_Links[i]);
  }
  engine().log().Write("image ");
  // The routine takes its own copy of the list, so its loop does not depend on img_Links staying
  // unchanged between frames.
  StartRoutine(GetTexture(img_Links));
}

// One request at a time, in list order, on the game loop; the request itself runs off it.
st::Routine Promo_Image::GetTexture(std::vector<std::string> links) {
  for (size_t no = 0; no < links.size(); ++no) {
    auto request = st::HttpRequest::Get(
        links[no], {.timeoutSeconds = kDownloadTimeoutSeconds,
                    .maxBytes = kMaxPictureBytes,
                    .waitForReply = engine().waitsForDownloads()});
    while (!request->done()) co_await st::NextFrame{};
    const st::HttpResponse& response = request->response();
    if (!response.ok) {
      engine().log().Write(links[no] + ": " + response.error);
      continue;
    }
    st::Prefs& prefs = engine().prefs();
    if (!prefs.GetString(savekeys::ImageNameKey(static_cast<int>(no))).empty()) continue;  // cached once, kept
    auto picture = st::Picture::Decode(response.body, kMaxPicturePixels);
    if (!picture) {
      engine().log().Write(links[no] + ": " + picture.error());
      continue;
    }
    // An address ending in "/promo/cat.png" gives "cat.png". Without a slash, rfind returns npos,
    // adding 1 wraps to 0, and the whole text is used.
    std::string segment = links[no].substr(links[no].rfind('/') + 1);
    std::optional<std::string> name = st::SafeFileName(segment);
    if (!name) {
      engine().log().Write(links[no] + ": no safe file name for the picture; not cached");
      continue;
    }
    // The name is recorded only after a successful write, so a failed save leaves the key empty
    // and a later run can try again.
    if (SaveTexture(engine(), *picture, *name)) prefs.SetString(savekeys::ImageNameKey(static_cast<int>(no)), *name);
  }
  if (wanted_ && !(promoImage && promoImage->object().activeSelf())) showPopUp();
}

bool Promo_Image::SaveTexture(st::Engine& engine, const st::Picture& picture,
                              const std::string& imgname) {
  engine.log().Write(imgname);
  auto png = picture.EncodePng();
  // A failed encoding is turned into a failed write, so one check below logs either error.
  auto written = png ? st::WriteDataFile(engine, imgname, *png) : st::Result<void>(st::Error{png.error()});
  if (!written) engine.log().Write("Promo_Image: " + written.error());
  return written.ok();
}

st::Asset<st::Texture> Promo_Image::LoadSprite(st::Engine& engine, const std::string& name) {
  if (!st::DataFileExists(engine, name)) return {};
  auto texture = st::Texture::Load(engine.dataFolder() / name, name);
  if (!texture) {
    engine.log().Write("Promo_Image: " + texture.error());
    return {};
  }
  return st::Asset<st::Texture>(name, std::move(*texture));
}

void Promo_Image::showPopUp() {
  engine().log().Write("In");
  wanted_ = true;
  const int count = static_cast<int>(img_Links.size());
  if (count == 0) return;
  st::Prefs& prefs = engine().prefs();
  for (;;) {
    random_No = engine().random().Range(0, count);
    if (prefs.GetInt(savekeys::ImageClickKey(random_No)) != 1) {
      engine().log().Write("Not Clicked");
      std::string name = prefs.GetString(savekeys::ImageNameKey(random_No));
      // An empty entry is loaded again on the next request, so a picture that was missing earlier
      // can appear once its file exists.
      st::Asset<st::Texture>& picture = loaded_[name];
      if (!picture) picture = LoadSprite(engine(), name);
      if (picture && promoImage) {
        promoImage->sprite = picture;
        SetPopupShown(true);
      }
      return;
    }
    engine().log().Write("Clicked");
    // Ends the search when the draws keep landing on tapped promotions. With three promotions and
    // clicked at 0, the third such draw returns without showing anything.
    if (++clicked >= count) return;
  }
}

void Promo_Image::destroyPopUp() {
  wanted_ = false;
  SetPopupShown(false);
}

void Promo_Image::playLink(std::string /*link*/) {
  if (random_No < 0 || static_cast<size_t>(random_No) >= store_Ids.size()) return;
  st::OpenUrl(engine(), store_Ids[static_cast<size_t>(random_No)]);
  // The value 1 is what showPopUp tests for, so this index is passed over in later draws.
  engine().prefs().SetInt(savekeys::ImageClickKey(random_No), 1);
  destroyPopUp();
}
