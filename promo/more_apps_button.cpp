#include "promo/more_apps_button.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "engine/platform/folders.h"
#include "engine/platform/http_client.h"
#include "engine/platform/settings.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frame/settings_keys.h"
#include "promo/catalogue.h"
#include "promo/cross_promotion_grid_layout_resize.h"
#include "promo/parental_control.h"
#include "promo/promo_cache.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::Log;

namespace {

// g++ 12 destroys the temporaries of a co_await expression twice: awaitables holding captured
// requests are named locals, and routine arguments are references to names that outlive them.
const std::string kIcon = "_icon", kBanner = "_banner";

void SetActive(const MoreAppsButton::Object& object, bool active) {
  if (object) object->SetActive(active);
}

// An id that cannot be a file name is used for this run only.
bool Cacheable(const std::string& id) {
  if (PromoCache::IsPlainName(id)) return true;
  Log::Warning("More apps: the catalogue id \"" + id + "\" is not a plain file name; its picture is not cached");
  return false;
}

}  // namespace

MoreAppsButton::MoreAppsButton()
    : uriButton(engine::Settings::GetText(SettingsKeys::uriButton)),
      uriPopup(engine::Settings::GetText(SettingsKeys::uriPopup)),
      ownBundleId(engine::Settings::GetText(SettingsKeys::ownBundleId)) {}

void MoreAppsButton::Start() { StartRoutine(Begin()); }

void MoreAppsButton::Update() {
  if (engine::Input::GetKeyDown(engine::Key::P)) ShowBanner();
}

engine::Routine MoreAppsButton::Begin() {
  for (;;) {
    folder = engine::Folders::cache();
    Log::Info("Folder path is: " + folder);
    // The scene's look is set once; a retry leaves what the player and the ad manager chose.
    if (firstRun_) {
      SetActive(moreAppsPanel, false);
      SetActive(showObject, buttonShown_.value_or(false));
      SetActive(bannerObject, false);
      firstRun_ = false;
    }
    SetActive(appHolderTemplate, false);
    co_await engine::NextFrame();

    Log::Info("Downloading more apps...");
    engine::HttpOptions options;
    options.timeoutSeconds = downloadTimeout;
    HttpRequest request    = HttpClient::Get(uriButton, {}, options);
    auto handedOver = engine::Until([request] { return request.done(); });
    co_await handedOver;

    std::vector<ButtonApp> entries;
    std::string            error;
    bool                   read = request.response().ok;
    if (read && !Catalogue::ReadButton(request.response().body, entries, error)) {
      Log::Warning("More apps: the button catalogue from " + uriButton + " is not XML: " + error);
      read = false;
    }
    if (!read) {
      Log::Warning("Error downloading more apps, retrying in 4 seconds...");
      co_await engine::RealSeconds(4);
      continue;
    }

    Log::Info("Content button: " + request.response().body);
    Log::Info("Count button: " + std::to_string(entries.size()));
    for (ButtonApp& entry : entries) StartRoutine(LoadImage(entry.id, entry.imagesrc));
    StartRoutine(ShowImages());
    StartRoutine(PanelLoader());
    co_return;
  }
}

engine::Routine MoreAppsButton::LoadImage(std::string id, std::string imagesrc) {
  const bool cacheable = Cacheable(id);
  if (cacheable && PromoCache::Exists(folder, id)) {
    Log::Info("Image <" + id + "> is cached. Loading from file");
    if (auto sprite = PromoCache::Load(folder, id)) {
      appsButton.push_back({id, imagesrc, sprite});
      co_return;
    }
  }
  Log::Info("Image <" + id + "> is NOT cached. Downloading form the Internet");
  engine::HttpOptions options;
  options.timeoutSeconds = downloadTimeout;
  HttpRequest request    = HttpClient::Get(imagesrc, {}, options);
  auto handedOver = engine::Until([request] { return request.done(); });
  co_await handedOver;
  if (!request.response().ok) {
    Log::Warning("Error downloading image " + id + " , retrying in 5 seconds...");
    co_await engine::RealSeconds(5);
    StartRoutine(LoadImage(id, imagesrc));
    co_return;
  }
  auto sprite = PromoCache::Decode(request.response().body);
  if (!sprite) {
    Log::Warning("More apps: the picture " + id + " from " + imagesrc + " is not an image; skipped");
    co_return;
  }
  appsButton.push_back({id, imagesrc, sprite});
  if (cacheable) SaveImage(id, request.response().body);
}

engine::Routine MoreAppsButton::ShowImages() {
  Log::Info("Start corroutine ShowImages");
  co_await engine::Until([this] { return !appsButton.empty(); });
  std::size_t i = 0;
  for (;;) {
    if (engine::Image* image = showImage.Get()) image->sprite = appsButton[i].sprite;
    co_await engine::RealSeconds(showTime);
    i = (i + 1) % appsButton.size();
  }
}

engine::Routine MoreAppsButton::PanelPicture(const std::string& id, const std::string& suffix, const std::string& src,
                                             bool logDownload, std::shared_ptr<engine::Sprite>* out) {
  const std::string name      = id + suffix;
  const bool        cacheable = PromoCache::IsPlainName(id);
  if (cacheable && PromoCache::Exists(folder, name)) {
    Log::Info("Image <" + name + "> is cached. Loading from file");
    if ((*out = PromoCache::Load(folder, name))) co_return;
  }
  if (logDownload) Log::Info("Image <" + name + "> is NOT cached. Downloading from THE INTERNET");
  engine::HttpOptions options;
  options.timeoutSeconds = downloadTimeout;
  HttpRequest request    = HttpClient::Get(src, {}, options);
  auto handedOver = engine::Until([request] { return request.done(); });
  co_await handedOver;
  if (!request.response().ok) {
    Log::Warning("More apps: the picture " + name + " could not be downloaded; the entry goes without it");
    co_return;
  }
  if (!(*out = PromoCache::Decode(request.response().body))) {
    Log::Warning("More apps: the picture " + name + " from " + src + " is not an image; skipped");
    co_return;
  }
  if (cacheable) SaveImage(name, request.response().body);
}

engine::Routine MoreAppsButton::PanelLoader() {
  engine::HttpOptions options;
  options.timeoutSeconds = downloadTimeout;
  HttpRequest request    = HttpClient::Get(uriPopup, {}, options);
  auto handedOver = engine::Until([request] { return request.done(); });
  co_await handedOver;

  std::vector<PanelApp> entries;
  std::string           error;
  bool                  read = request.response().ok;
  if (read && !Catalogue::ReadPanel(request.response().body, entries, error)) {
    Log::Warning("More apps: the panel catalogue from " + uriPopup + " is not XML: " + error);
    read = false;
  }
  if (!read) {
    Log::Warning("Error downloading panel apps, retrying in 1 second...");
    co_await engine::RealSeconds(1);
    StartRoutine(PanelLoader());
    co_return;
  }

  Log::Info("Content popup: " + request.response().body);
  Log::Info("Count popup: " + std::to_string(entries.size()));
  int p = 0;
  for (PanelApp& app : entries) {
    if (!app.appbundleid.empty() && app.appbundleid == ownBundleId) continue;
    Cacheable(app.id);  // warns once for the entry
    if (app.iconActive) {
      co_await PanelPicture(app.id, kIcon, app.iconsrc, true, &app.icon);
      if (app.icon && appHolderTemplate) app.Inflate(*appHolderTemplate);
    }
    if (app.bannerActive) {
      co_await PanelPicture(app.id, kBanner, app.bannersrc, false, &app.banner);
      if (app.banner) {
        bannerApp = app;
        bannerActiveIndexes.push_back(p);
      }
    }
    appsPanel.push_back(std::move(app));
    if (CrossPromotionGridLayoutResize* g = grid.Get()) g->UpdateSize();
    ++p;
  }
  if (!bannerActiveIndexes.empty()) PickNextBanner();
}

void MoreAppsButton::PickNextBanner() {
  int index = bannerActiveIndexes[std::size_t(engine::Random::Range(0, int(bannerActiveIndexes.size())))];
  bannerApp = appsPanel[std::size_t(index)];
  Log::Info("Banner Image: " + bannerApp->id);
}

void MoreAppsButton::ShowButton(bool b) {
  buttonShown_ = b;
  SetActive(showObject, b);
}

void MoreAppsButton::ShowBanner() {
  if (!bannerApp) {
    Log::Warning("Banner app was null");
    return;
  }
  if (!bannerObject) {
    Log::Warning("More apps: no banner object to show");
    return;
  }
  engine::GameObject* frame   = bannerObject->child(0);
  engine::GameObject* picture = frame ? frame->child(0) : nullptr;
  if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr) image->sprite = bannerApp->banner;
  else Log::Warning("More apps: the banner has no picture under its first child");
  if (auto* button = bannerObject->GetComponent<engine::Button>()) {
    if (bannerClick_.value) button->onClick.Unsubscribe(bannerClick_.value);
    bannerClick_.value = button->onClick.Subscribe([url = bannerApp->googleplayurl] { ParentalControl::OpenLink(url); });
  }
  bannerObject->SetActive(true);
  if (!bannerActiveIndexes.empty()) PickNextBanner();
}

void MoreAppsButton::OpenPanel() { SetActive(moreAppsPanel, true); }
void MoreAppsButton::ClosePanel() { SetActive(moreAppsPanel, false); }
void MoreAppsButton::CloseBanner() { SetActive(bannerObject, false); }

void MoreAppsButton::SaveImage(const std::string& id, const std::string& bytes) { PromoCache::Save(folder, id, bytes); }
