// The main menu's promotion of the maker's other apps. When it starts it downloads two XML
// catalogues: the button catalogue, whose pictures rotate on the more-apps button, and the
// panel catalogue, whose entries fill a scrolling panel of app icons with titles and give the
// pictures of a full-screen banner. Pictures are cached in the application's cache folder and
// read from there on later runs. The ad manager decides when the button and the banner show.
//
// Every store link (panel entries and banner) opens behind the parental gate.
// Failed downloads are retried without limit: the button catalogue every 4 s (the whole start
// again), the panel catalogue every 1 s, each button picture every 5 s.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_types.h"
#include "promo/button_app.h"
#include "promo/panel_app.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class CrossPromotionGridLayoutResize;

class MoreAppsButton : public engine::Component {
  ENGINE_COMPONENT(MoreAppsButton)

 public:
  using Object = engine::Handle<engine::GameObject>;

  std::string uriButton;    // button catalogue address (setting uriButton)
  std::string uriPopup;     // panel catalogue address (setting uriPopup)
  std::string ownBundleId;  // this app's bundle id, left out of the panel (setting ownBundleId)
  float       showTime        = 3;   // seconds each picture stays on the button
  float       downloadTimeout = 20;  // seconds one download may take

  Object appHolderTemplate;  // one panel entry: a button; first child holds the icon image and the title
  Object moreAppsPanel;      // the panel
  Object showObject;         // the more-apps button
  Object bannerObject;       // the banner: a button whose first child's first child is the picture
  engine::Handle<engine::Image>                  showImage;  // the button's rotating picture
  engine::Handle<CrossPromotionGridLayoutResize> grid;       // the panel's grid

  std::optional<PanelApp> bannerApp;            // the entry the banner shows next
  std::vector<ButtonApp>  appsButton;           // button pictures, in the order they loaded
  std::vector<PanelApp>   appsPanel;            // panel entries, in catalogue order
  std::vector<int>        bannerActiveIndexes;  // positions in appsPanel of the entries with a banner
  std::string             folder;               // the application's cache folder

  MoreAppsButton();

  void ShowButton(bool b);  // shows or hides the more-apps button (the ad manager)
  void ShowBanner();        // shows the banner of bannerApp and picks the next one
  void OpenPanel();
  void ClosePanel();
  void CloseBanner();       // the banner's close key

  // Saves downloaded bytes as the cache file id (failures are warnings; the picture still shows).
  void SaveImage(const std::string& id, const std::string& bytes);

 protected:
  void Start() override;
  void Update() override;  // the P key shows the banner, for trying it out

 private:
  engine::Routine Begin();
  engine::Routine LoadImage(std::string id, std::string imagesrc);
  engine::Routine ShowImages();
  engine::Routine PanelLoader();
  // One panel picture (icon or banner) into *out: from the cache file id + suffix, else
  // downloaded and cached. Left null when it cannot be had.
  engine::Routine PanelPicture(const std::string& id, const std::string& suffix, const std::string& src,
                               bool logDownload, std::shared_ptr<engine::Sprite>* out);
  void            PickNextBanner();

  bool                 firstRun_    = true;
  std::optional<bool>  buttonShown_;  // what the ad manager last asked for
  engine::NotCopied<engine::Subscription> bannerClick_;  // the press handler ShowBanner added
};
