// The more-apps catalogues for the whole run: one object kept across scene loads downloads the
// button catalogue and its pictures, then the panel catalogue and its icons and banners, and
// keeps them, so every menu opening finds them at once (and the ad manager's banner has its
// picture when its spacing allows). Once everything has come, the catalogues are fetched again
// after refreshTime; an entry's pictures then come from the cache folder.
//
// Pictures are cached in the application's cache folder and read from there whenever the file
// exists. Failed downloads are retried in the background without limit: first after their
// own delay (the button catalogue 4 s, the panel catalogue 1 s, a button picture 5 s), each
// further failure waiting twice as long, up to longestRetry. With no address there is no
// request at all. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "promo/button_app.h"
#include "promo/panel_app.h"

namespace engine {
class Sprite;
}

class MoreAppsCatalogue : public engine::Component {
  ENGINE_COMPONENT(MoreAppsCatalogue)

 public:
  std::string uriButton;               // button catalogue address
  std::string uriPopup;                // panel catalogue address
  std::string ownBundleId;             // this app, left out of the panel
  float       downloadTimeout = 20;    // seconds one download may take
  float       refreshTime     = 1800;  // seconds from a complete load to the next fetch
  float       longestRetry    = 60;    // the back-off of retries stops here
  std::string folder;                  // the application's cache folder

  std::vector<ButtonApp> appsButton;           // button pictures, in the order they loaded
  std::vector<PanelApp>  appsPanel;            // panel entries, in catalogue order
  std::vector<int>       bannerActiveIndexes;  // positions in appsPanel of the entries with a banner
  int                    panelGeneration = 0;  // counts replacements of appsPanel by a refresh
  engine::Event<>        changed;              // pictures or entries came in

  // The live catalogue of these addresses, created for the run when there is none or when the
  // live one has other addresses. Null, with nothing created, when both addresses are empty.
  static MoreAppsCatalogue* For(const std::string& uriButton, const std::string& uriPopup,
                                const std::string& ownBundleId, float downloadTimeout);
  static MoreAppsCatalogue* Live();  // the live catalogue, or null

  bool HasPanelEntries() const;  // an entry the panel can show (with its icon)

  // The wait after `failures` failures in a row of a download whose first wait is `first`:
  // doubled at each further failure, never past `longest`.
  static float RetryDelay(float first, int failures, float longest);

  // Bounds on what a server can make the game do.
  static constexpr std::size_t kLargestCatalogue = 1 << 20;  // bytes; a larger answer fails
  static constexpr std::size_t kMostEntries      = 64;       // entries read; the rest are dropped
  static constexpr int         kMaxDownloads     = 4;        // pictures downloading at once
  // A catalogue for the log: its size and first line, never the whole text.
  static std::string Summary(const std::string& text);

 protected:
  void Start() override;

 private:
  // Reads the text of one catalogue into its entries; false, with the reason, when it is no XML.
  using Reader = std::function<bool(const std::string& text, std::string& error)>;

  engine::Routine Run();
  // Fetches a catalogue until it comes and reads: `attempt` is logged before each try (when
  // not empty), `retry` before each wait, which starts at `first` seconds.
  engine::Routine Fetch(std::string url, std::string what, std::string attempt, std::string retry, float first,
                        Reader read);
  engine::Routine LoadImage(std::string id, std::string imagesrc, int generation, int failures);
  engine::Routine PanelLoader();
  // One panel picture (icon or banner) into *out: from the cache file id + suffix, else
  // downloaded and cached. Left null when it cannot be had.
  engine::Routine PanelPicture(const std::string& id, const std::string& suffix, const std::string& src,
                               bool logDownload, std::shared_ptr<engine::Sprite>* out);
  void SaveImage(const std::string& id, const std::string& bytes);

  // Waits for one of the kMaxDownloads picture slots; DownloadDone gives it back.
  engine::Routine DownloadSlot();
  void            DownloadDone();

  int  buttonGeneration_ = 0;  // picture loaders of an older fetch drop what they get
  bool panelDone_        = false;
  int  downloading_      = 0;  // pictures being downloaded now
};
