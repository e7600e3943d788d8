// The more-apps catalogues over a whole run, on the real menu: downloaded once and kept, so a
// later menu opening has the button and the banner at once; with no address, no request and no
// button. The catalogues come from an in-process server on the loopback address.
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/settings.h"
#include "engine/render/texture.h"
#include "promo/more_apps_catalogue.h"
#include "tests/engine/platform/http_test_server.h"
#include "tests/menu/menu_fixture.h"

namespace {

class MoreAppsRun : public MenuFixture {
 protected:
  int Lines(const std::string& text) const {
    int n = 0;
    for (auto& l : engine::Log::Lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }
  std::string Png() {
    auto texture = engine::Texture::Create(8, 8);
    texture->Fill({0, 0.5f, 1, 1});
    const std::string path = (tempDir_ / "picture.png").string();
    texture->SavePng(path);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool ShownNow(const char* name) { return Active(name) != nullptr; }

  TestHttpServer server_;
};

class WithCatalogue : public MoreAppsRun {
 protected:
  WithCatalogue() {
    settings_ = "{\"uriButton\": \"" + server_.Url("/button.xml") + "\", \"uriPopup\": \"" + server_.Url("/popup.xml") +
                "\", \"crossPromotionTime\": 2, \"AdvertismentEnabled\": true}";
  }
  void SetUp() override {
    MoreAppsRun::SetUp();
    server_.Serve("/button.xml", "<moreapps><app id=\"p1\" imagesrc=\"" + server_.Url("/p1.png") + "\"/></moreapps>",
                  "text/xml");
    server_.Serve("/popup.xml",
                  "<moreapps><app id=\"sea\"><googleplayurl>https://store.example/sea</googleplayurl>"
                  "<appbundleid>com.other.sea</appbundleid><icon active=\"1\">" + server_.Url("/sea_icon.png") +
                      "</icon><banner active=\"1\">" + server_.Url("/sea_banner.png") +
                      "</banner><title><translation lang=\"en\">Sea</translation></title></app></moreapps>",
                  "text/xml");
    const std::string png = Png();
    for (const char* path : {"/p1.png", "/sea_icon.png", "/sea_banner.png"}) server_.Serve(path, png);
  }
};

// The banner's spacing passes while the player is in the lobby: back on the menu, the banner
// shows at once, from the catalogue the first opening downloaded.
TEST_F(WithCatalogue, ALaterMenuOpeningShowsTheBannerFromTheKeptCatalogue) {
  Boot();
  Open("Menu");
  ASSERT_TRUE(StepUntil([] {
    MoreAppsCatalogue* c = MoreAppsCatalogue::Live();
    return c && c->HasPanelEntries() && !c->bannerActiveIndexes.empty();
  }, 10));
  EXPECT_TRUE(ShownNow("MoreAppsButton")) << "the panel has an app to offer";
  EXPECT_FALSE(ShownNow("Banner")) << "not before the spacing";
  Open("Lobby");
  ASSERT_TRUE(StepUntil([] { return ManagerAds::crossPromotionTimeOut; }, 5));

  const int before = Lines("Banner app was null");
  Open("Menu");
  EXPECT_TRUE(ShownNow("Banner")) << "the spacing allows it and the picture is there";
  EXPECT_TRUE(ShownNow("MoreAppsButton"));
  EXPECT_EQ(Lines("Banner app was null"), before);
  EXPECT_FALSE(ManagerAds::crossPromotionTimeOut) << "a banner shown starts the spacing again";
  EXPECT_EQ(server_.Requests("/button.xml"), 1);
  EXPECT_EQ(server_.Requests("/popup.xml"), 1);
  EXPECT_EQ(server_.Requests("/sea_banner.png"), 1);

  Open("Menu");
  EXPECT_FALSE(ShownNow("Banner")) << "within the spacing";
}

// Once everything has come, the catalogues are fetched again only after the refresh time
// (half an hour in a build); the panel keeps its entries meanwhile.
TEST_F(WithCatalogue, TheCataloguesAreFetchedAgainOnlyAfterTheRefreshTime) {
  Boot();
  Open("Menu");
  MoreAppsCatalogue* c = MoreAppsCatalogue::Live();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->refreshTime, 1800);
  c->refreshTime = 3;
  ASSERT_TRUE(StepUntil([c] { return c->HasPanelEntries(); }, 10));
  Advance(2.5);
  EXPECT_EQ(server_.Requests("/button.xml"), 1);
  EXPECT_EQ(server_.Requests("/popup.xml"), 1);
  Advance(1);
  ASSERT_TRUE(StepUntil([this] { return server_.Requests("/popup.xml") == 2; }, 5));
  EXPECT_EQ(server_.Requests("/button.xml"), 2);
  EXPECT_TRUE(StepUntil([c] { return c->panelGeneration == 1 && c->HasPanelEntries(); }, 5));
  Frames(1);
  ASSERT_TRUE(ShownNow("MoreAppsButton"));
  Tap("MoreAppsButton");
  EXPECT_NE(Active("sea"), nullptr) << "the panel made again from the fresh catalogue";
  EXPECT_EQ(server_.Requests("/sea_icon.png"), 1) << "the pictures come from the cache";
}

using ShippedSettings = MoreAppsRun;

// The shipped settings name no catalogue: the menu asks the network for nothing and shows no
// more-apps button, however often it opens.
TEST_F(ShippedSettings, NoAddressNoRequestNoButton) {
  Boot();
  for (int i = 0; i < 2; ++i) {
    Open("Menu");
    Advance(1);
    EXPECT_FALSE(ShownNow("MoreAppsButton"));
  }
  EXPECT_EQ(MoreAppsCatalogue::Live(), nullptr);
  EXPECT_EQ(Lines("HTTP"), 0);
  EXPECT_EQ(Lines("Downloading more apps"), 0);
  EXPECT_TRUE(Lines("no catalogue address is set") > 0);
}

TEST(MoreAppsRetries, EachFailureWaitsTwiceAsLongUpToAMinute) {
  struct Case {
    float first;
    int   failures;
    float wait;
  } cases[] = {{4, 1, 4}, {4, 2, 8}, {4, 4, 32}, {4, 5, 60}, {4, 50, 60},
               {1, 1, 1}, {1, 6, 32}, {1, 7, 60}, {5, 1, 5},  {5, 4, 40}, {5, 5, 60}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MoreAppsCatalogue::RetryDelay(c.first, c.failures, 60), c.wait) << c.first << " " << c.failures;
}

}  // namespace
