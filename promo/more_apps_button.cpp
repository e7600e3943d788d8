/*
 * Presents what the run's catalogue has loaded as a slideshow, a panel and a banner. Connect finds
 * the catalogue and has Sync called on its changes; Sync copies the lists and makes panel objects
 * for entries not yet taken. The slideshow and the banner then work from those copies alone. The
 * more-apps button shows only while both conditions hold: it was last asked for, and the catalogue
 * has a panel entry with an icon.
 */
#include "promo/more_apps_button.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frame/settings_keys.h"
#include "promo/cross_promotion_grid_layout_resize.h"
#include "promo/more_apps_catalogue.h"
#include "promo/parental_control.h"

using engine::Log;

namespace {

void SetActive(const MoreAppsButton::Object& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

MoreAppsButton::MoreAppsButton()
    : uriButton(engine::Settings::GetText(SettingsKeys::uriButton)),
      uriPopup(engine::Settings::GetText(SettingsKeys::uriPopup)),
      ownBundleId(engine::Settings::GetText(SettingsKeys::ownBundleId)) {}

void MoreAppsButton::Start() {
  SetActive(moreAppsPanel, false);
  SetActive(appHolderTemplate, false);
  // The ad manager may have shown the banner already, as the menu started.
  if (!bannerShown_) SetActive(bannerObject, false);
  Connect();
  UpdateButton();
  StartRoutine(ShowImages());
}

void MoreAppsButton::OnDestroy() {
  // The catalogue stays alive across scenes, so this menu's handler has to be taken off its event.
  // The handle is empty when the catalogue went first.
  if (MoreAppsCatalogue* c = catalogue_.Get(); c && changed_.value) c->changed.Unsubscribe(changed_.value);
}

void MoreAppsButton::Update() {
  if (engine::Input::GetKeyDown(engine::Key::P)) ShowBanner();
}

MoreAppsCatalogue* MoreAppsButton::catalogue() const { return catalogue_.Get(); }

// The ad manager may ask for the button or the banner before this component starts: whichever
// comes first connects.
void MoreAppsButton::Connect() {
  if (connected_) return;
  // Set before the lookup, so a run without addresses logs its message once and later calls return
  // at once.
  connected_ = true;
  MoreAppsCatalogue* c = MoreAppsCatalogue::For(uriButton, uriPopup, ownBundleId, downloadTimeout);
  if (!c) {
    Log::Info("More apps: no catalogue address is set; nothing is downloaded and no button shows");
    return;
  }
  catalogue_ = c;
  engine::Handle<MoreAppsButton> self(this);
  changed_.value = c->changed.Subscribe([self] {
    if (MoreAppsButton* b = self.Get()) b->Sync();
  });
  // Whatever loaded before this menu opened will not be announced again, so it is taken now.
  Sync();
}

void MoreAppsButton::Sync() {
  MoreAppsCatalogue* c = catalogue_.Get();
  if (!c) return;
  appsButton = c->appsButton;
  // A refresh replaced the entries: the panel is made again from the new ones.
  if (inflatedGeneration_ != c->panelGeneration) {
    for (auto& entry : inflated_)
      if (engine::GameObject* o = entry.Get()) engine::GameObject::Destroy(o);
    inflated_.clear();
    taken_              = 0;
    inflatedGeneration_ = c->panelGeneration;
    bannerApp.reset();
  }
  // taken_ keeps its value between calls, so a change makes only the entries added since: with 3
  // taken and 5 in the catalogue, positions 3 and 4 are made. Entries without an icon are passed
  // over but still counted.
  for (; taken_ < c->appsPanel.size(); ++taken_) {
    const PanelApp& app = c->appsPanel[taken_];
    if (app.iconActive && app.icon && appHolderTemplate)
      if (engine::GameObject* copy = app.Inflate(*appHolderTemplate)) inflated_.push_back(copy);
    if (CrossPromotionGridLayoutResize* g = grid.Get()) g->UpdateSize();
  }
  appsPanel           = c->appsPanel;
  bannerActiveIndexes = c->bannerActiveIndexes;
  // A banner already picked is kept while more entries arrive; only a new panel generation or
  // ShowBanner changes it.
  if (!bannerApp && !bannerActiveIndexes.empty()) PickNextBanner();
  UpdateButton();
}

engine::Routine MoreAppsButton::ShowImages() {
  Log::Info("Start corroutine ShowImages");
  co_await engine::Until([this] { return !appsButton.empty(); });
  std::size_t i = 0;
  for (;;) {
    if (engine::Image* image = showImage.Get()) image->sprite = appsButton[i % appsButton.size()].sprite;
    co_await engine::RealSeconds(showTime);
    // Sync may have replaced the list during the wait. An empty one would make the remainder below
    // a division by zero, and a shorter one is covered by taking the remainder of the new size.
    if (appsButton.empty()) {  // a refresh is loading them again
      co_await engine::Until([this] { return !appsButton.empty(); });
      i = 0;
    } else {
      i = (i + 1) % appsButton.size();
    }
  }
}

void MoreAppsButton::PickNextBanner() {
  // The callers check that the list is not empty. The positions refer to appsPanel, so both lists
  // have to come from the same Sync.
  int index = bannerActiveIndexes[std::size_t(engine::Random::Range(0, int(bannerActiveIndexes.size())))];
  bannerApp = appsPanel[std::size_t(index)];
  Log::Info("Banner Image: " + bannerApp->id);
}

void MoreAppsButton::UpdateButton() {
  MoreAppsCatalogue* c = catalogue_.Get();
  SetActive(showObject, buttonShown_ && c && c->HasPanelEntries());
}

void MoreAppsButton::ShowButton(bool b) {
  buttonShown_ = b;
  Connect();
  UpdateButton();
}

bool MoreAppsButton::ShowBanner() {
  Connect();
  if (!bannerApp) {
    Log::Warning("Banner app was null");
    return false;
  }
  if (!bannerObject) {
    Log::Warning("More apps: no banner object to show");
    return false;
  }
  engine::GameObject* frame   = bannerObject->child(0);
  engine::GameObject* picture = frame ? frame->child(0) : nullptr;
  if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr) image->sprite = bannerApp->banner;
  else Log::Warning("More apps: the banner has no picture under its first child");
  if (auto* button = bannerObject->GetComponent<engine::Button>()) {
    // The handler of the previous banner goes first, or one press would open a link for each
    // banner shown so far. The new one holds its own copy of the address, because bannerApp is
    // replaced below.
    if (bannerClick_.value) button->onClick.Unsubscribe(bannerClick_.value);
    bannerClick_.value = button->onClick.Subscribe([url = bannerApp->googleplayurl] { ParentalControl::OpenLink(url); });
  }
  bannerObject->SetActive(true);
  bannerShown_ = true;
  // Picked only after the picture and link were taken from the current entry. With a single banner
  // the same one comes up again.
  if (!bannerActiveIndexes.empty()) PickNextBanner();
  return true;
}

void MoreAppsButton::OpenPanel() { SetActive(moreAppsPanel, true); }
void MoreAppsButton::ClosePanel() { SetActive(moreAppsPanel, false); }
void MoreAppsButton::CloseBanner() { SetActive(bannerObject, false); }
