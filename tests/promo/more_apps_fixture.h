// The menu's more-apps objects (BuildMoreApps) against an in-process catalogue server, with
// helpers that write the two catalogues and read back which picture is where.
#pragma once
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "promo/more_apps_button.h"
#include "promo/more_apps_content.h"
#include "tests/engine/platform/http_test_server.h"
#include "tests/promo/promo_fixture.h"

// A test serves its catalogues and pictures on server_, changes the URLs, timeout or onBuilt_ if
// it needs to, and then loads the menu. The order matters: those members are read when the menu is
// built, so a later change has no effect on that menu.
class MoreAppsFixture : public PromoFixture {
 protected:
  static constexpr const char* kOwnBundle = "com.quillory.railbury";

  // One app of the panel catalogue; a null active value leaves the attribute out.
  struct PanelEntry {
    std::string id, bundle;
    const char* iconActive   = "1";
    const char* bannerActive = "0";
    std::string title;  // the "en" title
  };

  void SetUp() override {
    PromoFixture::SetUp();
    buildMenu_ = [this] {
      MoreAppsButton* apps  = BuildMoreApps();
      apps->uriButton       = buttonUrl_.empty() ? server_.Url("/button.xml") : buttonUrl_;
      apps->uriPopup        = popupUrl_.empty() ? server_.Url("/popup.xml") : popupUrl_;
      apps->downloadTimeout = timeout_;
      apps->showTime        = 1;
      apps_                 = apps;
      // Runs after the settings above, so a test can override any of them here before the
      // component starts its work.
      if (onBuilt_) onBuilt_(*apps);
    };
  }

  // The button catalogue; each id's picture is served at /<id>.png unless served otherwise.
  static std::string ButtonXml(const std::vector<std::pair<std::string, std::string>>& apps) {
    // Ids and URLs go in unescaped, so they must not contain quotes, ampersands or angle brackets
    // unless a test wants broken XML.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<moreapps>\n";
    for (auto& [id, url] : apps) xml += "  <app id=\"" + id + "\" imagesrc=\"" + url + "\"/>\n";
    return xml + "</moreapps>\n";
  }
  // The panel catalogue; icons at /<id>_icon.png, banners at /<id>_banner.png, store pages
  // https://store.example/<id>.
  std::string PanelXml(const std::vector<PanelEntry>& apps) const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<moreapps>\n";
    // A null pointer and an empty string differ: the first writes no attribute at all, the second
    // writes active="".
    auto active = [](const char* v) { return v ? std::string(" active=\"") + v + "\"" : std::string(); };
    for (const PanelEntry& a : apps) {
      xml += "  <app id=\"" + a.id + "\">\n";
      // The address stands on a line of its own, so its text arrives with line breaks and spaces
      // around it that the reader has to strip before it equals StoreUrl.
      xml += "    <googleplayurl>\n      " + StoreUrl(a.id) + "\n    </googleplayurl>\n";
      xml += "    <applestoreurl>https://apple.example/" + a.id + "</applestoreurl>\n";
      xml += "    <appbundleid>" + a.bundle + "</appbundleid>\n";
      xml += "    <icon" + active(a.iconActive) + ">" + server_.Url("/" + a.id + "_icon.png") + "</icon>\n";
      xml += "    <banner" + active(a.bannerActive) + ">" + server_.Url("/" + a.id + "_banner.png") + "</banner>\n";
      // The wanted title is neither the first translation nor the only English one. A reader that
      // ignores the language gets the Spanish text, and one that keeps the last match gets
      // "second".
      xml += "    <title><translation lang=\"es\">" + a.title + " (es)</translation><translation lang=\"en\">" +
             a.title + "</translation><translation lang=\"en\">second</translation></title>\n";
      xml += "  </app>\n";
    }
    return xml + "</moreapps>\n";
  }
  static std::string StoreUrl(const std::string& id) { return "https://store.example/" + id; }

  // Loads the menu and steps until the component has what the test waits for.
  ::testing::AssertionResult LoadAndWait(const std::function<bool(MoreAppsButton&)>& until, double seconds = 10) {
    LoadMenu();
    // The handle stays empty until the menu has been built, so it is tested before the caller's
    // condition is given the component.
    bool ok = StepUntil([&] { return apps_ && until(*apps_); }, seconds);
    if (ok) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "the more-apps button did not get there in time; the log:";
    const auto& lines = engine::Log::Lines();
    // Only the last 25 lines are printed: with 30 in the log it starts at 5. The comparison comes
    // first because the size is unsigned, and 10 - 25 would wrap to a huge index.
    for (std::size_t i = lines.size() > 25 ? lines.size() - 25 : 0; i < lines.size(); ++i)
      failure << "\n  " << lines[i].text.substr(0, 160);
    return failure;
  }

  static engine::Color ColourOf(const std::shared_ptr<engine::Sprite>& sprite) {
    // A missing sprite reads as fully transparent, so comparing it with an opaque colour fails the
    // check instead of crashing the test. One pixel is enough for pictures made in a single
    // colour.
    return sprite ? sprite->texture()->GetPixel(0, 0) : engine::Color{0, 0, 0, 0};
  }
  static bool Same(engine::Color a, engine::Color b) {
    // Colours pass through 8-bit channels, where one step is about 0.004, so exact equality could
    // fail on rounding. The margin is about five steps.
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f &&
           std::fabs(a.a - b.a) < 0.02f;
  }

  int LinesWith(const std::string& text) const {
    int n = 0;
    // Adds one for each line that contains the text, however often it occurs within that line.
    for (auto& line : engine::Log::Lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }

  std::filesystem::path CacheDir() const { return tempDir_ / "cache"; }
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> names;
    std::error_code          ec;
    // With the error code, a cache folder that does not exist gives an empty list instead of an
    // exception.
    for (auto& entry : std::filesystem::directory_iterator(CacheDir(), ec)) names.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted to make comparison with a fixed list
    // dependable.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The panel's shown entries, by name, in order.
  std::vector<std::string> ShownEntries() const {
    std::vector<std::string> names;
    if (!apps_ || !apps_->appHolderTemplate) return names;
    // Entries are found as children of the template's parent. The template is one of those
    // children too, and would be listed if it were active.
    for (auto& child : apps_->appHolderTemplate->parent()->children())
      if (child->activeSelf()) names.push_back(child->name());
    return names;
  }

  TestHttpServer                         server_;
  // A handle and not a plain pointer, because the component goes when its menu is unloaded, and
  // the handle then reads as empty.
  engine::Handle<MoreAppsButton>         apps_;
  std::string                            buttonUrl_, popupUrl_;  // empty: the test server's
  double                                 timeout_ = 5;
  std::function<void(MoreAppsButton&)>   onBuilt_;
};
