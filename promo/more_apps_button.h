// The main menu's promotion of the maker's other apps: the more-apps button with its rotating
// pictures, the scrolling panel of app icons with titles, and the full-screen banner. What they
// show comes from the run's catalogues (MoreAppsCatalogue), downloaded once and kept, so a menu
// opened again has them at once. The ad manager decides when the button and the banner show;
// the button shows only when the panel has an app to offer, and with no catalogue address there
// is neither a request nor a button.
//
// Every store link (panel entries and banner) opens behind the parental gate.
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
class MoreAppsCatalogue;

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
  // What the run's catalogue holds, as this menu last took it.
  std::vector<ButtonApp>  appsButton;           // button pictures, in the order they loaded
  std::vector<PanelApp>   appsPanel;            // panel entries, in catalogue order
  std::vector<int>        bannerActiveIndexes;  // positions in appsPanel of the entries with a banner

  MoreAppsButton();

  // Shows (when the panel has an app to offer) or hides the more-apps button (the ad manager).
  void ShowButton(bool b);
  // Shows the banner of bannerApp and picks the next one; false when there is none to show.
  bool ShowBanner();
  void OpenPanel();
  void ClosePanel();
  void CloseBanner();       // the banner's close key

  MoreAppsCatalogue* catalogue() const;  // the run's catalogue for this button's addresses, or null

 protected:
  void Start() override;
  void Update() override;  // the P key shows the banner, for trying it out
  void OnDestroy() override;

 private:
  engine::Routine ShowImages();
  void            Connect();  // finds the run's catalogue and follows its changes
  void            Sync();     // takes what the catalogue holds: pictures, entries, banners
  void            PickNextBanner();
  void            UpdateButton();

  bool                                     connected_ = false;
  int                                      inflatedGeneration_ = 0;
  std::vector<engine::Handle<engine::GameObject>> inflated_;  // the panel's entries, made from the template
  std::size_t                              taken_ = 0;        // catalogue entries inflated so far
  bool                                     buttonShown_ = false;  // what the ad manager last asked for
  bool                                     bannerShown_ = false;  // ShowBanner showed it
  engine::Handle<MoreAppsCatalogue>        catalogue_;
  engine::NotCopied<engine::Subscription>  changed_;      // following the catalogue
  engine::NotCopied<engine::Subscription>  bannerClick_;  // the press handler ShowBanner added
};
