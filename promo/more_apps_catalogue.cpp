/*
 * Downloads the two catalogues and their pictures, keeps the results for the run and starts over
 * after refreshTime. Run fetches the button list and starts a LoadImage for each picture, then
 * lets PanelLoader finish before it waits. Pictures come from the disk cache when they can,
 * otherwise through a limited number of download slots, and changed tells listeners when to copy
 * the lists. The routines take turns at co_await, so state may differ after one: buttonGeneration_
 * lets old picture loads notice that, and panelGeneration tells listeners that the panel was
 * replaced.
 */
#include "promo/more_apps_catalogue.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/platform/folders.h"
#include "engine/platform/http_client.h"
#include "engine/render/sprite.h"
#include "promo/catalogue.h"
#include "promo/promo_cache.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::Log;

namespace {

// g++ 12 destroys the temporaries of a co_await expression twice: awaitables holding captured
// requests are named locals, and routine arguments are references to names that outlive them.
const std::string kIcon = "_icon", kBanner = "_banner";
const std::string kButton = "button", kPanel = "panel", kNoLine, kDownloading = "Downloading more apps...";
const std::string kButtonRetry = "Error downloading more apps, retrying in ";
const std::string kPanelRetry  = "Error downloading panel apps, retrying in ";

engine::Handle<MoreAppsCatalogue> gLive;

// An id that cannot be a file name is used for this run only.
bool Cacheable(const std::string& id) {
  if (PromoCache::IsPlainName(id)) return true;
  Log::Warning("More apps: the catalogue id \"" + id + "\" is not a plain file name; its picture is not cached");
  return false;
}

// Keeps the first kMostEntries entries; always true, so a long catalogue still shows.
template <typename Entry>
bool Bounded(std::vector<Entry>& entries) {
  if (entries.size() > MoreAppsCatalogue::kMostEntries) {
    Log::Warning("More apps: a catalogue of " + std::to_string(entries.size()) + " entries; the first " +
                 std::to_string(MoreAppsCatalogue::kMostEntries) + " are used");
    entries.resize(MoreAppsCatalogue::kMostEntries);
  }
  return true;
}

std::string Seconds(float s) {
  // Rounds to the nearest whole second, so 1.2 reads "1 second" and 2.5 reads "3 seconds".
  const int n = int(s + 0.5f);
  return std::to_string(n) + (n == 1 ? " second" : " seconds");
}

}  // namespace

MoreAppsCatalogue* MoreAppsCatalogue::For(const std::string& uriButton, const std::string& uriPopup,
                                          const std::string& ownBundleId, float downloadTimeout) {
  if (uriButton.empty() && uriPopup.empty()) return nullptr;
  if (MoreAppsCatalogue* live = Live()) {
    // Menus with the same addresses and bundle id share one catalogue. The timeout is not
    // compared: a live catalogue keeps the one it was made with.
    if (live->uriButton == uriButton && live->uriPopup == uriPopup && live->ownBundleId == ownBundleId) return live;
    engine::GameObject::Destroy(&live->gameObject());
  }
  engine::GameObject* object = engine::GameObject::Create("MoreAppsCatalogue");
  object->SetActive(false);  // the addresses first: it starts downloading when it wakes
  auto* catalogue            = object->AddComponent<MoreAppsCatalogue>();
  catalogue->uriButton       = uriButton;
  catalogue->uriPopup        = uriPopup;
  catalogue->ownBundleId     = ownBundleId;
  catalogue->downloadTimeout = downloadTimeout;
  engine::GameObject::DontDestroyOnLoad(object);
  object->SetActive(true);
  gLive = catalogue;
  return catalogue;
}

MoreAppsCatalogue* MoreAppsCatalogue::Live() {
  MoreAppsCatalogue* live = gLive.Get();
  return live && !live->gameObject().destroyed() ? live : nullptr;
}

bool MoreAppsCatalogue::HasPanelEntries() const {
  return std::any_of(appsPanel.begin(), appsPanel.end(), [](const PanelApp& a) { return a.iconActive && a.icon; });
}

// The first failure waits first, and each further one doubles it up to longest. With 4 and a
// longest of 60 the waits are 4, 8, 16, 32 and then 60. The loop stops once longest is reached, so
// a long run of failures cannot overflow the delay. A longest below first does not shorten first.
float MoreAppsCatalogue::RetryDelay(float first, int failures, float longest) {
  float delay = first;
  for (int i = 1; i < failures && delay < longest; ++i) delay *= 2;
  return std::min(delay, std::max(first, longest));
}

void MoreAppsCatalogue::Start() { StartRoutine(Run()); }

engine::Routine MoreAppsCatalogue::Run() {
  for (;;) {
    folder = engine::Folders::cache();
    Log::Info("Folder path is: " + folder);
    co_await engine::NextFrame();

    if (!uriButton.empty()) {
      std::vector<ButtonApp> entries;
      // The reader writes into a local of this routine, which stays alive because Fetch is awaited
      // to its end. The list is cleared on each attempt because ReadButton appends.
      Reader reader = [&entries](const std::string& text, std::string& error) {
        entries.clear();
        return Catalogue::ReadButton(text, entries, error) && Bounded(entries);
      };
      co_await Fetch(uriButton, kButton, kDownloading, kButtonRetry, 4, reader);
      Log::Info("Count button: " + std::to_string(entries.size()));
      // A refresh starts the slideshow's pictures again; most come from the cache at once.
      appsButton.clear();
      // Loads still running from the round before now hold an older number and end without adding
      // their picture to the new list.
      const int generation = ++buttonGeneration_;
      // These loads run on after entries is gone, which is why LoadImage takes its strings by
      // value.
      for (ButtonApp& entry : entries) StartRoutine(LoadImage(entry.id, entry.imagesrc, generation, 0));
    }

    if (!uriPopup.empty()) {
      // Lowered before the loader starts and raised as its last step. Waiting for it keeps two
      // panel loads from overlapping.
      panelDone_ = false;
      StartRoutine(PanelLoader());
      auto done = engine::Until([this] { return panelDone_; });
      co_await done;
    }
    co_await engine::RealSeconds(refreshTime);
    Log::Info("More apps: fetching the catalogues again");
  }
}

engine::Routine MoreAppsCatalogue::LoadImage(std::string id, std::string imagesrc, int generation, int failures) {
  const bool cacheable = Cacheable(id);
  if (cacheable && PromoCache::Exists(folder, id)) {
    Log::Info("Image <" + id + "> is cached. Loading from file");
    // A cached file that does not load falls through to the download, which then saves the picture
    // again.
    if (auto sprite = PromoCache::Load(folder, id)) {
      if (generation != buttonGeneration_) co_return;
      appsButton.push_back({id, imagesrc, sprite});
      changed.Invoke();
      co_return;
    }
  }
  Log::Info("Image <" + id + "> is NOT cached. Downloading form the Internet");
  co_await DownloadSlot();
  engine::HttpOptions options;
  options.timeoutSeconds = downloadTimeout;
  options.picture        = true;  // decoded on the worker, refused from its header when too large
  HttpRequest request    = HttpClient::Get(imagesrc, {}, options);
  auto handedOver = engine::Until([request] { return request.done(); });
  co_await handedOver;
  // The slot goes back before any of the exits below; a load that ended while holding one would
  // leave fewer for the rest of the run.
  DownloadDone();
  if (generation != buttonGeneration_) co_return;
  if (!request.response().ok) {
    // failures starts at 0, so the waits begin at 5 and 10 seconds, within longestRetry. The wait
    // holds no slot, and the next try is a new LoadImage, dropped if a refresh has come meanwhile.
    const float wait = RetryDelay(5, failures + 1, longestRetry);
    Log::Warning("Error downloading image " + id + " , retrying in " + Seconds(wait) + "...");
    co_await engine::RealSeconds(wait);
    if (generation == buttonGeneration_) StartRoutine(LoadImage(id, imagesrc, generation, failures + 1));
    co_return;
  }
  auto sprite = PromoCache::FromDownload(request.response());
  // Only a failed download is tried again. A picture that arrived but was refused is left out
  // until the next refresh.
  if (!sprite) {
    Log::Warning("More apps: the picture " + id + " from " + imagesrc + " is refused (" +
                 request.response().pictureError + "); skipped");
    co_return;
  }
  appsButton.push_back({id, imagesrc, sprite});
  if (cacheable) SaveImage(id, request.response().body);
  changed.Invoke();
}

// Works through references and a pointer into the caller's entry, so it has to be awaited, not
// started on its own. It makes a single download attempt; on failure the picture stays null and
// the caller carries on with the entry.
engine::Routine MoreAppsCatalogue::PanelPicture(const std::string& id, const std::string& suffix, const std::string& src,
                                                bool logDownload, std::shared_ptr<engine::Sprite>* out) {
  const std::string name      = id + suffix;
  const bool        cacheable = PromoCache::IsPlainName(id);
  if (cacheable && PromoCache::Exists(folder, name)) {
    Log::Info("Image <" + name + "> is cached. Loading from file");
    if ((*out = PromoCache::Load(folder, name))) co_return;
  }
  if (logDownload) Log::Info("Image <" + name + "> is NOT cached. Downloading from THE INTERNET");
  co_await DownloadSlot();
  engine::HttpOptions options;
  options.timeoutSeconds = downloadTimeout;
  options.picture        = true;
  HttpRequest request    = HttpClient::Get(src, {}, options);
  auto handedOver = engine::Until([request] { return request.done(); });
  co_await handedOver;
  DownloadDone();
  if (!request.response().ok) {
    Log::Warning("More apps: the picture " + name + " could not be downloaded; the entry goes without it");
    co_return;
  }
  if (!(*out = PromoCache::FromDownload(request.response()))) {
    Log::Warning("More apps: the picture " + name + " from " + src + " is refused (" +
                 request.response().pictureError + "); skipped");
    co_return;
  }
  if (cacheable) SaveImage(name, request.response().body);
}

engine::Routine MoreAppsCatalogue::Fetch(std::string url, std::string what, std::string attempt, std::string retry,
                                         float first, Reader read) {
  // Ends only when a download succeeds and read accepts its text. A failed request and text that
  // does not parse are treated alike: both count as a failure and lengthen the next wait.
  for (int failures = 1;; ++failures) {
    if (!attempt.empty()) Log::Info(attempt);
    engine::HttpOptions options;
    options.timeoutSeconds = downloadTimeout;
    options.maxBytes       = kLargestCatalogue;
    HttpRequest request    = HttpClient::Get(url, {}, options);
    auto handedOver = engine::Until([request] { return request.done(); });
    co_await handedOver;
    std::string error;
    bool        ok = request.response().ok;
    if (ok && !read(request.response().body, error)) {
      Log::Warning("More apps: the " + what + " catalogue from " + url + " is not XML: " + error);
      ok = false;
    }
    if (ok) {
      Log::Info((what == kButton ? "Content button: " : "Content popup: ") + Summary(request.response().body));
      co_return;
    }
    const float wait = RetryDelay(first, failures, longestRetry);
    Log::Warning(retry + Seconds(wait) + "...");
    co_await engine::RealSeconds(wait);
  }
}

engine::Routine MoreAppsCatalogue::PanelLoader() {
  std::vector<PanelApp> entries;
  Reader reader = [&entries](const std::string& text, std::string& error) {
    entries.clear();
    return Catalogue::ReadPanel(text, entries, error) && Bounded(entries);
  };
  co_await Fetch(uriPopup, kPanel, kNoLine, kPanelRetry, 1, reader);

  Log::Info("Count popup: " + std::to_string(entries.size()));
  // The first load fills the panel entry by entry; a refresh replaces it whole when complete.
  const bool            first = appsPanel.empty() && panelGeneration == 0;
  std::vector<PanelApp> fresh;
  std::vector<int>      freshBanners;
  std::vector<PanelApp>& panel   = first ? appsPanel : fresh;
  std::vector<int>&      banners = first ? bannerActiveIndexes : freshBanners;
  int p = 0;
  for (PanelApp& app : entries) {
    // The own app is skipped without advancing p, so p counts kept entries: in A, own app, B, the
    // banner of B is recorded as position 1, where B lands in panel. An entry without a bundle id
    // is kept.
    if (!app.appbundleid.empty() && app.appbundleid == ownBundleId) continue;
    Cacheable(app.id);  // warns once for the entry
    if (app.iconActive) co_await PanelPicture(app.id, kIcon, app.iconsrc, true, &app.icon);
    if (app.bannerActive) {
      co_await PanelPicture(app.id, kBanner, app.bannersrc, false, &app.banner);
      // Recorded before the entry itself is added, but no co_await lies between the two, so no
      // listener sees a position without its entry.
      if (app.banner) banners.push_back(p);
    }
    panel.push_back(std::move(app));
    if (first) changed.Invoke();
    ++p;
  }
  if (!first) {
    // Until here listeners kept seeing the complete old panel. Both lists and the generation
    // change before changed is raised, so Sync drops its old objects and builds from a matching
    // set.
    appsPanel           = std::move(fresh);
    bannerActiveIndexes = std::move(freshBanners);
    ++panelGeneration;
    changed.Invoke();
  }
  panelDone_ = true;
}

std::string MoreAppsCatalogue::Summary(const std::string& text) {
  constexpr std::size_t kLongestLine = 120;
  // Text without a line break counts as one line; the cut at 120 characters keeps a catalogue
  // written on a single line from filling the log.
  std::string first = text.substr(0, text.find('\n'));
  if (first.size() > kLongestLine) first = first.substr(0, kLongestLine) + "...";
  return std::to_string(text.size()) + " bytes, first line: " + first;
}

engine::Routine MoreAppsCatalogue::DownloadSlot() {
  auto free = engine::Until([this] { return downloading_ < kMaxDownloads; });
  // Whoever awaits this has to call DownloadDone once its request is done, whether it succeeded or
  // not.
  co_await free;
  ++downloading_;
}

void MoreAppsCatalogue::DownloadDone() {
  if (downloading_ > 0) --downloading_;
}

void MoreAppsCatalogue::SaveImage(const std::string& id, const std::string& bytes) { PromoCache::Save(folder, id, bytes); }
