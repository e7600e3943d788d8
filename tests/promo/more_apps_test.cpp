/*
 * Checks MoreAppsButton from catalogue to screen, with a test HTTP server giving the answers. A
 * test first registers the two catalogues and their pictures, then loads the menu, since that
 * starts the downloads, and steps frames until the component's lists hold what it expects. The
 * panel catalogue is asked for only after the button catalogue has come, so panel tests still
 * serve an empty button catalogue. Results are read from the component's lists and sprites, the
 * server's request counts, the log, the cache folder and the opened addresses.
 */
#include "promo/more_apps_button.h"

#include <atomic>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "promo/panel_app.h"
#include "promo/promo_cache.h"
#include "tests/promo/more_apps_fixture.h"

namespace {

using engine::Color;
using engine::Device;
using engine::GameObject;

// Flat and clearly different, so the colour read back from a sprite tells which served picture it
// was made from.
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// Adds the way through the parental gate, which the store link tests need before an address can
// open.
class MoreAppsTest : public MoreAppsFixture {
 protected:
  // Answers the gate that is open right now, by its keys.
  void AnswerGate() {
    // The question is random, so the answer is read from the gate itself and typed digit by digit:
    // a result of 56 taps Key5, Key6 and then KeyCheck. The gate must already be up, so callers
    // step a frame after the tap that asks for it.
    ParentalControl* gate = ParentalControl::instance();
    ASSERT_TRUE(gate);
    for (char digit : std::to_string(gate->result)) ASSERT_TRUE(Tap(std::string("Key") + digit));
    ASSERT_TRUE(Tap("KeyCheck"));
  }
};

// The app's own entry is left out everywhere, and only active="1" or "true" shows a picture.
TEST_F(MoreAppsTest, PanelLeavesOutTheOwnAppAndFollowsActiveValues) {
  server_.Serve("/button.xml", ButtonXml({}), "text/xml");
  // The columns are id, bundle, active value of the icon, active value of the banner, and title.
  // By the exact values "1" and "true", a and d get an icon and b gets a banner; "TRUE", "yes",
  // "0", an empty value and a null do not count.
  server_.Serve("/popup.xml", PanelXml({{"a", "com.other.a", "1", "TRUE", "Bakery"},
                                        {"own", kOwnBundle, "1", "1", "Railbury"},
                                        {"b", "com.other.b", "0", "true", "Sea Friends"},
                                        {"c", "com.other.c", nullptr, "", "Farm"},
                                        {"d", "com.other.d", "true", "yes", "Blocks"}}),
                "text/xml");
  // Wanted icons are green and the wanted banner is blue. The seven pictures that must stay away
  // are served too, in red, so a wrong request would get a real picture instead of failing
  // unnoticed.
  for (const char* path : {"/a_icon.png", "/d_icon.png"}) server_.Serve(path, PngBytes(kGreen));
  server_.Serve("/b_banner.png", PngBytes(kBlue));
  for (const char* path : {"/a_banner.png", "/own_icon.png", "/own_banner.png", "/b_icon.png", "/c_icon.png",
                           "/c_banner.png", "/d_banner.png"})
    server_.Serve(path, PngBytes(kRed));
  // The own bundle has to be known before the panel catalogue is read, so it is set while the menu
  // is being built.
  onBuilt_ = [](MoreAppsButton& apps) {
    apps.ownBundleId = kOwnBundle;
    apps.ShowButton(true);  // the menu's offers can come before the component starts
  };
  // Five entries less the own one leaves four. Waiting for bannerApp as well makes sure that the
  // banner picture has arrived.
  ASSERT_TRUE(LoadAndWait([](MoreAppsButton& m) { return m.appsPanel.size() == 4 && m.bannerApp; }));

  std::vector<std::string> ids;
  for (auto& app : apps_->appsPanel) ids.push_back(app.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c", "d"}));
  // Positions are counted after the own app is left out: b is third in the document, index 2, but
  // index 1 in appsPanel.
  EXPECT_EQ(apps_->bannerActiveIndexes, std::vector<int>{1}) << "b took position 1";
  EXPECT_EQ(apps_->bannerApp->id, "b");
  // b and c stay in appsPanel although their icons are not active; they just get no visible entry.
  // Four in the list and two on the panel is therefore right.
  EXPECT_EQ(ShownEntries(), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(apps_->appsPanel[0].googleplayurl, StoreUrl("a")) << "the tidy document's line breaks are dropped";
  EXPECT_EQ(apps_->appsPanel[0].title.at("en"), "Bakery") << "the first title of a language wins";
  EXPECT_EQ(apps_->appsPanel[0].title.at("es"), "Bakery (es)");
  // Panel entries are made next to the template and named by the app's id. Inside the entry's
  // first child the picture comes first and the title second, so a change of that layout breaks
  // these lookups.
  GameObject* entry = apps_->appHolderTemplate->parent()->FindChild("a");
  EXPECT_EQ(entry->child(0)->child(1)->GetComponent<engine::Text>()->text, "Bakery");
  EXPECT_TRUE(Same(ColourOf(entry->child(0)->child(0)->GetComponent<engine::Image>()->sprite), kGreen));
  for (const char* path : {"/a_banner.png", "/own_icon.png", "/own_banner.png", "/b_icon.png", "/c_icon.png",
                           "/c_banner.png", "/d_banner.png"})
    EXPECT_EQ(server_.Requests(path), 0) << path << " should never be fetched";
  EXPECT_TRUE(apps_->showObject->activeSelf()) << "the start keeps what the ad manager asked for";
  EXPECT_TRUE(Logged("Banner Image: b"));
  // This count is taken before the own app is left out, hence 5 here against 4 in appsPanel.
  EXPECT_TRUE(Logged("Count popup: 5"));
}

// Store links of the panel and the banner go through the parental gate.
TEST_F(MoreAppsTest, StoreLinksOpenOnlyBehindTheGate) {
  server_.Serve("/button.xml", ButtonXml({}), "text/xml");
  // Only b has an active banner, so which app the banner picks is certain, while a serves for the
  // panel part below.
  server_.Serve("/popup.xml", PanelXml({{"a", "com.other.a", "1", "0", "Bakery"}, {"b", "com.other.b", "1", "1", "Sea"}}),
                "text/xml");
  for (const char* path : {"/a_icon.png", "/b_icon.png"}) server_.Serve(path, PngBytes(kGreen));
  server_.Serve("/b_banner.png", PngBytes(kBlue));
  ASSERT_TRUE(LoadAndWait([](MoreAppsButton& m) { return m.appsPanel.size() == 2 && m.bannerApp; }));

  // Having the picture is not enough to show the banner; something has to ask for it.
  EXPECT_FALSE(apps_->bannerObject->activeSelf());
  engine::Input::InjectKey(engine::Key::P);  // the key that shows the banner
  Frames(2);
  ASSERT_TRUE(apps_->bannerObject->activeSelf());
  EXPECT_TRUE(Same(ColourOf(apps_->bannerObject->FindChild("BannerFrame/BannerImage")->GetComponent<engine::Image>()->sprite),
                   kBlue));
  ASSERT_TRUE(Tap("Banner"));
  // The gate appears a frame after the tap, so looking for it at once would find nothing.
  Frames(1);
  EXPECT_TRUE(ParentalControl::instance()) << "the banner asks for the gate";
  EXPECT_TRUE(Device::openedURLs().empty());
  AnswerGate();
  EXPECT_EQ(Device::openedURLs(), std::vector<std::string>{StoreUrl("b")});
  apps_->ShowBanner();  // the handler of the earlier call is replaced, not added to
  ASSERT_TRUE(Tap("Banner"));
  Frames(1);
  AnswerGate();
  // One address for each gate answered so far, so the second tap added exactly one.
  EXPECT_EQ(Device::openedURLs().size(), 2u);
  ASSERT_TRUE(Tap("BannerClose"));
  EXPECT_FALSE(apps_->bannerObject->activeSelf());

  // The ad manager asks for the button in the game; here the test does it by hand.
  apps_->ShowButton(true);
  Frames(1);
  ASSERT_TRUE(Tap("MoreAppsButton"));
  ASSERT_TRUE(apps_->moreAppsPanel->activeSelf());
  ASSERT_TRUE(Tap("a"));
  Frames(1);
  ASSERT_TRUE(ParentalControl::instance()) << "a panel entry asks for the gate";
  // Closing the gate leaves the panel open beneath it, which is why the same entry can be tapped
  // again without going through the button.
  ASSERT_TRUE(Tap("KeyClose"));
  EXPECT_EQ(Device::openedURLs().size(), 2u) << "closing the gate opens nothing";
  ASSERT_TRUE(Tap("a"));
  Frames(1);
  AnswerGate();
  EXPECT_EQ(Device::openedURLs().back(), StoreUrl("a"));
  ASSERT_TRUE(Tap("MoreAppsClose"));
  EXPECT_FALSE(apps_->moreAppsPanel->activeSelf());
}

// Goes through three openings: an empty cache, a second menu in the same run, and a new run with
// the cache folder kept. Request counts add up over all three, so an unchanged count means nothing
// was downloaded.
TEST_F(MoreAppsTest, CachedPicturesAreNotDownloadedAgain) {
  server_.Serve("/button.xml", ButtonXml({{"p1", server_.Url("/p1.png")}, {"p2", server_.Url("/p2.png")}}), "text/xml");
  server_.Serve("/popup.xml", PanelXml({{"a", "com.other.a", "1", "1", "Bakery"}}), "text/xml");
  const std::string p1 = PngBytes(kRed), p2 = PngBytes(kGreen), icon = PngBytes(kBlue), banner = PngBytes(kYellow);
  server_.Serve("/p1.png", p1);
  server_.Serve("/p2.png", p2);
  server_.Serve("/a_icon.png", icon);
  server_.Serve("/a_banner.png", banner);
  // Used for each opening, so all three are held to the same state: both button pictures in the
  // list and a banner ready.
  auto loaded = [](MoreAppsButton& m) { return m.appsButton.size() == 2 && m.bannerApp; };
  ASSERT_TRUE(LoadAndWait(loaded));
  // A button picture is stored under its plain id and a panel picture under the id with _icon or
  // _banner added, none with an extension.
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"a_banner", "a_icon", "p1", "p2"}));
  auto read = [this](const char* name) {
    std::ifstream in(CacheDir() / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read("p1"), p1) << "the downloaded bytes, unchanged";
  EXPECT_EQ(read("a_banner"), banner);
  EXPECT_TRUE(Logged("Saved Data to: " + PromoCache::Backslashed(CacheDir().string())));

  // The menu opened again in the same run: nothing is fetched again, everything is there at once.
  LoadMenu();
  // Checked straight after loading, with no waiting, since a kept catalogue must be there without
  // a download.
  ASSERT_TRUE(loaded(*apps_)) << "the run's catalogue, kept";
  EXPECT_EQ(server_.Requests("/button.xml"), 1);
  EXPECT_EQ(server_.Requests("/popup.xml"), 1);

  // A later run: catalogues again, pictures from the folder (a damaged one is fetched again).
  std::ofstream(CacheDir() / "p2", std::ios::binary | std::ios::trunc) << "damaged";
  // Forgets what the run held in memory but leaves the cache folder, so the catalogues have to be
  // fetched again. The log is cleared as well, or lines from the first run could satisfy the
  // checks below.
  Restart();
  engine::Log::Clear();
  ASSERT_TRUE(LoadAndWait(loaded));
  EXPECT_EQ(server_.Requests("/button.xml"), 2);
  EXPECT_EQ(server_.Requests("/popup.xml"), 2);
  EXPECT_EQ(server_.Requests("/p1.png"), 1);
  EXPECT_EQ(server_.Requests("/a_icon.png"), 1);
  EXPECT_EQ(server_.Requests("/a_banner.png"), 1);
  // The damaged file is found on loading, removed and downloaded once more, which makes 2; the
  // intact pictures stay at 1.
  EXPECT_EQ(server_.Requests("/p2.png"), 2);
  EXPECT_EQ(read("p2"), p2);
  EXPECT_TRUE(Logged("Image <p1> is cached. Loading from file"));
  EXPECT_TRUE(Logged("Image <a_icon> is cached. Loading from file"));
  EXPECT_TRUE(Logged("Image <a_banner> is cached. Loading from file"));
  EXPECT_TRUE(Logged("is not a picture we show; removed"));
}

// Each failure is retried after its own delay, then twice as long each time (up to a minute),
// for as long as it lasts.
TEST_F(MoreAppsTest, FailedDownloadsAreRetriedAfterTheirDelays) {
  // Atomic because the server answers on its own threads while the test flips these switches.
  std::atomic<bool> buttonUp{false}, popupUp{false}, pictureUp{false};
  // Serves a path that fails with status 500 until its switch is on. The switch is read at each
  // request, so flipping it changes the very next answer. The path and body are copied into the
  // handler, which runs after this call has returned, and requests are counted by hand because the
  // handler is registered directly with httplib.
  auto flaky = [this](const std::string& path, std::string body, std::atomic<bool>* up) {
    server_.server().Get(path, [this, path, body, up](const httplib::Request&, httplib::Response& res) {
      server_.Count(path);
      if (*up) res.set_content(body, "application/octet-stream");
      else res.status = 500;
    });
  };
  flaky("/button.xml", ButtonXml({{"p1", server_.Url("/p1.png")}}), &buttonUp);
  flaky("/popup.xml", PanelXml({}), &popupUp);
  flaky("/p1.png", PngBytes(kGreen), &pictureUp);

  // The game time at which each request was seen.
  std::map<std::string, std::vector<double>> seen;
  // Gives each request not yet noted the current game time. It has to run on every step of a wait:
  // requests that arrive between two calls get the same, later time, and the gaps would come out
  // wrong.
  auto watch = [&] {
    for (const char* path : {"/button.xml", "/popup.xml", "/p1.png"})
      while (int(seen[path].size()) < server_.Requests(path)) seen[path].push_back(engine::Time::unscaledTime());
  };
  // The gap between the first two requests, which is the first retry delay. A path requested fewer
  // than two times throws here instead of giving a false gap.
  auto delay = [&](const char* path) { return seen[path].at(1) - seen[path].at(0); };
  // Game time runs on while an answer is on its way, so a loaded machine adds a little to each
  // gap; a retry must never come early.
  auto retriedAfter = [](double gap, double wait) {
    // A wait of 4 s passes from 3.95 to 4.8 s. The windows for the waits used here, 1, 2, 4, 5 and
    // 8 s, do not overlap, so a delay that failed to double cannot pass for the next one.
    if (gap >= wait - 0.05 && gap <= wait + 0.8) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "retried after " << gap << " s, not " << wait << " s";
  };

  LoadMenu();
  // With waits of 4 and 8 s the three requests come at about 0, 4 and 12 s of game time.
  ASSERT_TRUE(StepUntil([&] { watch(); return seen["/button.xml"].size() >= 3; }, 15));
  EXPECT_TRUE(retriedAfter(delay("/button.xml"), 4));
  EXPECT_TRUE(retriedAfter(seen["/button.xml"][2] - seen["/button.xml"][1], 8));
  EXPECT_EQ(LinesWith("Error downloading more apps, retrying in 4 seconds..."), 1);
  EXPECT_GE(LinesWith("Error downloading more apps, retrying in 8 seconds..."), 1);
  EXPECT_TRUE(apps_->appsButton.empty()) << "no network: the button stays without pictures";
  EXPECT_EQ(server_.Requests("/popup.xml"), 0) << "the panel waits for the button catalogue";
  // With no banner app yet, asking for the banner only logs a line and must not bring up an empty
  // frame.
  apps_->ShowBanner();
  EXPECT_TRUE(Logged("Banner app was null"));
  EXPECT_FALSE(apps_->bannerObject->activeSelf());

  // The button catalogue comes through; its picture and the panel keep failing.
  buttonUp = true;
  // The button catalogue comes at its next retry, 16 s after the third failure. From then on the
  // panel catalogue is asked for at about 0, 1, 3 and 7 s and the picture at about 0 and 5 s, so
  // four panel requests leave time for two of the picture.
  ASSERT_TRUE(StepUntil([&] { watch(); return seen["/popup.xml"].size() >= 4 && seen["/p1.png"].size() >= 2; }, 20));
  EXPECT_TRUE(retriedAfter(delay("/popup.xml"), 1));
  EXPECT_TRUE(retriedAfter(seen["/popup.xml"][2] - seen["/popup.xml"][1], 2));
  EXPECT_TRUE(retriedAfter(seen["/popup.xml"][3] - seen["/popup.xml"][2], 4));
  EXPECT_TRUE(retriedAfter(delay("/p1.png"), 5));
  EXPECT_EQ(LinesWith("Error downloading panel apps, retrying in 1 second..."), 1);
  EXPECT_GE(LinesWith("Error downloading panel apps, retrying in 2 seconds..."), 1);
  EXPECT_GE(LinesWith("Error downloading image p1 , retrying in 5 seconds..."), 1);
  EXPECT_EQ(server_.Requests("/button.xml"), int(seen["/button.xml"].size())) << "fetched no more once it came";

  pictureUp = popupUp = true;
  // After two failures the picture's wait has doubled from 5 to 10 s, so it does not come at once
  // when the server recovers.
  ASSERT_TRUE(StepUntil([&] { return apps_->appsButton.size() == 1; }, 25));
  // The list is filled first; the button gets a frame to take over the sprite.
  Frames(1);
  EXPECT_TRUE(Same(ColourOf(apps_->showImage->sprite), kGreen)) << "the picture shows on the button";
}

// One way for a catalogue to fail. The test looks at buttonDown, then buttonSlow, then
// buttonStatus and last the bodies, so a case sets one button fault and leaves the others at
// false, 0 or null.
struct CatalogueFault {
  const char* name;
  const char* buttonBody;  // null: the button catalogue is fine
  // Zero means an ordinary answer with the button body.
  int         buttonStatus;
  bool        buttonDown, buttonSlow;
  const char* popupBody;  // null: the panel catalogue is fine
  const char* warning;    // logged before the retry
  // The start of the retry line, without its number of seconds, so that it matches each retry
  // although the delay grows.
  const char* retry;
};
// Makes a failing case print its name; without it GoogleTest would print the raw bytes of the
// struct. It must stay in the struct's namespace to be found.
void PrintTo(const CatalogueFault& c, std::ostream* os) { *os << c.name; }

class MoreAppsFault : public MoreAppsTest, public ::testing::WithParamInterface<CatalogueFault> {};

TEST_P(MoreAppsFault, IsAWarningAndARetry) {
  const CatalogueFault& c = GetParam();
  // Nothing listens on this port, so the connection itself fails. The address has to be changed
  // before LoadMenu, which starts the downloads.
  if (c.buttonDown) buttonUrl_ = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/button.xml";
  if (c.buttonSlow) {
    server_.Hang("/button.xml");
    // A short limit, so that two timeouts and the wait between them fit into the test.
    timeout_ = 0.3;
  } else if (c.buttonStatus) {
    server_.Fail("/button.xml", c.buttonStatus);
  } else {
    // A case with a broken panel catalogue gets a good, empty button catalogue here, as the panel
    // would otherwise never be asked for.
    server_.Serve("/button.xml", c.buttonBody ? c.buttonBody : ButtonXml({}), "text/xml");
  }
  server_.Serve("/popup.xml", c.popupBody ? c.popupBody : PanelXml({}), "text/xml");
  LoadMenu();
  apps_->ShowButton(true);
  // Two lines, such as "retrying in 4 seconds..." and "retrying in 8 seconds...", prove that a
  // retry was made and failed as well.
  ASSERT_TRUE(StepUntil([&] { return LinesWith(c.retry) >= 2; }, 15)) << "retried again and again";
  EXPECT_TRUE(Logged(c.warning));
  EXPECT_TRUE(apps_->appsButton.empty());
  EXPECT_TRUE(apps_->appsPanel.empty());
  EXPECT_FALSE(apps_->showObject->activeSelf()) << "nothing to show: no button, even when asked for";
}

// The first broken document stops in the middle of an attribute; the second closes moreapps while
// app and icon are wrongly nested. The names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoreAppsFault,
    ::testing::Values(
        CatalogueFault{"server_down", nullptr, 0, true, false, nullptr, "failed: ", "Error downloading more apps, retrying in"},
        CatalogueFault{"server_error", nullptr, 500, false, false, nullptr, "HTTP status 500",
                       "Error downloading more apps, retrying in"},
        CatalogueFault{"server_slow", nullptr, 0, false, true, nullptr, "timed out", "Error downloading more apps, retrying in"},
        CatalogueFault{"broken_button_xml", "<moreapps><app id=\"a\" imagesrc=", 0, false, false, nullptr,
                       "the button catalogue from", "Error downloading more apps, retrying in"},
        CatalogueFault{"broken_panel_xml", nullptr, 0, false, false, "<moreapps><app id='a'><icon>x</moreapps>",
                       "the panel catalogue from", "Error downloading panel apps, retrying in"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoreAppsTest, ButtonPicturesRotateInTheOrderTheyLoaded) {
  server_.Serve("/button.xml",
                ButtonXml({{"p1", server_.Url("/p1.png")}, {"p2", server_.Url("/p2.png")}, {"p3", server_.Url("/p3.png")}}),
                "text/xml");
  server_.Serve("/popup.xml", PanelXml({}), "text/xml");
  const Color colours[] = {kRed, kGreen, kBlue};
  // Each answer is held back until the test lets it go, which makes the order of arrival the
  // test's choice and not a matter of thread timing.
  for (int i = 0; i < 3; ++i) server_.ServeWhenLet("/p" + std::to_string(i + 1) + ".png", PngBytes(colours[i]));
  LoadMenu();
  // All three requests must be in before the first answer goes out: the pictures are downloaded
  // side by side, and none waits for another.
  ASSERT_TRUE(StepUntil([&] { return server_.Requests("/p1.png") + server_.Requests("/p2.png") + server_.Requests("/p3.png") == 3; }));
  // Each picture has to reach the list before the next is let go, otherwise two could arrive
  // together and swap places.
  for (int n : {3, 1, 2}) {
    server_.Let("/p" + std::to_string(n) + ".png");
    std::size_t before = apps_->appsButton.size();
    ASSERT_TRUE(StepUntil([&] { return apps_->appsButton.size() == before + 1; }));
  }
  std::vector<std::string> order;
  for (auto& app : apps_->appsButton) order.push_back(app.id);
  EXPECT_EQ(order, (std::vector<std::string>{"p3", "p1", "p2"}));

  // The button shows them one after another in that order, round and round.
  auto shown = [&] {
    // Finds the button's picture by its sprite and gives its position in the list, or -1 when the
    // button shows none of them.
    for (std::size_t i = 0; i < apps_->appsButton.size(); ++i)
      if (apps_->appsButton[i].sprite == apps_->showImage->sprite) return int(i);
    return -1;
  };
  Advance(0.5);  // sample between changes
  int last = shown();
  ASSERT_GE(last, 0);
  for (int step = 0; step < 6; ++step) {
    Advance(1);  // showTime
    int now = shown();
    // After the last position the first follows, so 2 goes to 0. Six steps make two full rounds.
    EXPECT_EQ(now, (last + 1) % 3);
    last = now;
  }
}

// No catalogue id reads or writes a file outside the cache folder.
TEST_F(MoreAppsTest, IdsThatAreNotPlainNamesAreNeverFileNames) {
  // Each of these would lead somewhere other than a plain file in the cache folder: up, to the
  // folder itself, into a subfolder, or to a drive or path on Windows. The position gives the
  // picture's address, so "../x" is /u0.png.
  const std::vector<std::string> unsafe = {"../x", "..", ".", "", "a/b", "c:d", "e\\f"};
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t i = 0; i < unsafe.size(); ++i) {
    entries.emplace_back(unsafe[i], server_.Url("/u" + std::to_string(i) + ".png"));
    server_.Serve("/u" + std::to_string(i) + ".png", PngBytes(kGreen));
  }
  server_.Serve("/button.xml", ButtonXml(entries), "text/xml");
  server_.Serve("/popup.xml", PanelXml({{"../y", "com.other.y", "1", "1", "Y"}}), "text/xml");
  server_.Serve("/y_icon.png", PngBytes(kGreen));  // the client squashes the dot segments of a path
  server_.Serve("/y_banner.png", PngBytes(kGreen));
  // A file where "../x" would lead: it must not be taken for the picture, nor replaced.
  std::filesystem::create_directories(CacheDir());
  // Red against the green that is served, so a sprite made from this file would give itself away.
  const std::string planted = PngBytes(kRed);
  std::ofstream(tempDir_ / "x", std::ios::binary) << planted;

  // All seven button pictures count as loaded: an unusable id only costs the cache file, not the
  // picture.
  ASSERT_TRUE(LoadAndWait([&](MoreAppsButton& m) { return m.appsButton.size() == unsafe.size() && m.bannerApp; }));
  for (auto& app : apps_->appsButton) EXPECT_TRUE(Same(ColourOf(app.sprite), kGreen)) << app.id << " used for the run";
  EXPECT_EQ(server_.Requests("/u0.png"), 1) << "downloaded, not read from ../x";
  // Empty also rules out that a changed form of the id was used as a file name.
  EXPECT_TRUE(CacheFiles().empty());
  std::ifstream in(tempDir_ / "x", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), planted);
  EXPECT_FALSE(std::filesystem::exists(tempDir_ / "y_icon"));
  EXPECT_FALSE(std::filesystem::exists(tempDir_ / "y_banner"));
  EXPECT_TRUE(Logged("the catalogue id \"../x\" is not a plain file name"));
  EXPECT_TRUE(Logged("the catalogue id \"../y\" is not a plain file name"));
  EXPECT_EQ(ShownEntries(), std::vector<std::string>{"../y"});
}

// The server answers these requests normally, so the download succeeds and only the content is
// wrong. That must end in a skip and not in the retries that a failed request gets.
TEST_F(MoreAppsTest, BytesThatAreNoPictureAreSkipped) {
  server_.Serve("/button.xml", ButtonXml({{"p1", server_.Url("/p1.png")}, {"p2", server_.Url("/p2.png")}}), "text/xml");
  server_.Serve("/popup.xml", PanelXml({{"a", "com.other.a", "1", "1", "A"}, {"b", "com.other.b", "1", "0", "B"}}),
                "text/xml");
  server_.Serve("/p1.png", "<html>Not found</html>", "text/html");
  server_.Serve("/p2.png", PngBytes(kGreen));
  server_.Serve("/a_icon.png", "<html>Not found</html>", "text/html");
  server_.Serve("/a_banner.png", "not a picture either");
  server_.Serve("/b_icon.png", PngBytes(kBlue));
  // Both apps stay in appsPanel even though a has no usable picture; what they may show is checked
  // below.
  ASSERT_TRUE(LoadAndWait([](MoreAppsButton& m) { return m.appsButton.size() == 1 && m.appsPanel.size() == 2; }));
  Advance(6);  // longer than a picture's retry delay

  EXPECT_EQ(apps_->appsButton[0].id, "p2");
  EXPECT_EQ(server_.Requests("/p1.png"), 1) << "a picture that is none is not retried";
  EXPECT_TRUE(Logged("the picture p1 from " + server_.Url("/p1.png") + " is refused (not a PNG or JPEG picture); skipped"));
  EXPECT_TRUE(Logged("the picture a_icon from " + server_.Url("/a_icon.png") + " is refused (not a PNG or JPEG picture); skipped"));
  EXPECT_EQ(ShownEntries(), std::vector<std::string>{"b"}) << "an entry without its icon is not shown";
  EXPECT_FALSE(apps_->bannerApp) << "nor used as the banner without its picture";
  // Refused bytes never reach the cache, where the next run would have to sort them out again.
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"b_icon", "p2"}));
}

TEST_F(MoreAppsTest, AFailedCacheWriteIsAWarningAndThePictureStillShows) {
  server_.Serve("/button.xml", ButtonXml({{"p1", server_.Url("/p1.png")}}), "text/xml");
  server_.Serve("/popup.xml", PanelXml({}), "text/xml");
  server_.Serve("/p1.png", PngBytes(kGrey));
  // The folder is given content of its own, so it cannot simply be replaced by the file.
  std::filesystem::create_directories(CacheDir() / "p1" / "in-the-way");  // a folder where the file goes
  ASSERT_TRUE(LoadAndWait([](MoreAppsButton& m) { return m.appsButton.size() == 1; }));
  EXPECT_TRUE(Logged("Failed To Save Data to: " + PromoCache::Backslashed(CacheDir().string())));
  EXPECT_TRUE(Logged("Error: "));
  EXPECT_TRUE(Same(ColourOf(apps_->appsButton[0].sprite), kGrey));
  // The one name left is the folder put there above, so a temporary file from the failed write
  // would show up as a second.
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{"p1"}) << "no partial file left behind";
}

}  // namespace
