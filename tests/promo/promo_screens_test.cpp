// The gate and the more-apps objects drawn over a menu, as a player sees them. Each picture is
// also saved: into $RAILBURY_SHOTS_DIR when it is set (as gate_*.png and moreapps_*.png), else
// into the test's own folder.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "tests/promo/more_apps_fixture.h"

namespace {

using engine::Color;
using engine::Texture;

// The weights add up to 1, so white gives 1 and black 0. Green counts most, as it does to the eye,
// which lets the dimming checks compare one number instead of three channels.
float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Takes pictures of one menu in several states and compares single pixels between them, so the
// checks hold without stored reference images.
class PromoScreens : public MoreAppsFixture {
 protected:
  void SetUp() override {
    MoreAppsFixture::SetUp();
    // The inherited builder is copied out before buildMenu_ is overwritten, and the new lambda
    // holds that copy by value. Calling buildMenu_ from inside it would recurse without end.
    auto menuApps = buildMenu_;
    buildMenu_    = [menuApps] {
      auto* cam = engine::GameObject::Create("Main Camera");
      cam->transform().SetLocalPosition({0, 0, -10});
      cam->AddComponent<engine::Camera>()->orthographicSize = 3.75f;
      auto* backdrop = engine::GameObject::Create("Backdrop");
      backdrop->transform().SetLocalScale({0.5f, 0.5f, 1});  // Town/menu is drawn at twice the screen
      backdrop->AddComponent<engine::SpriteRenderer>()->sprite = engine::Resources::LoadSprite("Town/menu");
      menuApps();
    };
    const char* dir = std::getenv("RAILBURY_SHOTS_DIR");
    // A variable that is set but empty counts as unset, so its pictures go to the test's folder.
    shots_          = dir && *dir ? std::filesystem::path(dir) : tempDir_;
  }

  std::string TestPicture(const std::string& name) {
    std::ifstream in(std::string(RAILBURY_TEST_ASSETS_DIR) + "/promo/" + name + ".png", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // Saves the next frame as name.png and returns it.
  std::shared_ptr<Texture> Shot(const std::string& name) {
    // Both callbacks write to these locals by reference, so they have to run inside the single
    // frame below, before the function returns. The result can be null, which is why callers
    // assert it before reading pixels.
    std::shared_ptr<Texture> frame;
    bool                     saved = false;
    engine::Renderer::RequestScreenshot((shots_ / (name + ".png")).string(), [&saved](bool ok) { saved = ok; });
    engine::Renderer::RequestCapture([&frame](std::shared_ptr<Texture> t) { frame = std::move(t); });
    Frames(1);
    EXPECT_TRUE(saved) << name;
    return frame;
  }

  std::filesystem::path shots_;
};

TEST_F(PromoScreens, GateAndMoreAppsOverTheMenu) {
  struct App {
    const char *id, *picture, *title, *banner;
  };
  const App apps[] = {{"bakery", "icon_bakery", "Pimsy's Bakery", "0"}, {"stars", "icon_stars", "Starry Night", "0"},
                      {"blocks", "icon_blocks", "Block Builder", "0"},  {"farm", "icon_farm", "Little Farm", "0"},
                      {"sea", "icon_sea", "Sea Friends", "1"}};
  std::vector<PanelEntry> entries;
  for (const App& a : apps) {
    entries.push_back({a.id, std::string("com.other.") + a.id, "1", a.banner, a.title});
    server_.Serve(std::string("/") + a.id + "_icon.png", TestPicture(a.picture));
  }
  // The game's own entry goes between "stars" and "blocks", not at an end, so dropping it must
  // also keep the order of its neighbours.
  entries.insert(entries.begin() + 2, PanelEntry{"railbury", kOwnBundle, "1", "1", "Railbury"});
  server_.Serve("/sea_banner.png", TestPicture("banner_sea"));
  server_.Serve("/popup.xml", PanelXml(entries), "text/xml");
  server_.Serve("/button.xml", ButtonXml({{"b1", server_.Url("/bakery_icon.png")}, {"b2", server_.Url("/sea_icon.png")}}),
                "text/xml");
  onBuilt_ = [](MoreAppsButton& m) { m.ownBundleId = kOwnBundle; };
  // Six entries are served but five are awaited: the one whose bundle equals ownBundleId is left
  // out.
  ASSERT_TRUE(LoadAndWait([](MoreAppsButton& m) { return m.appsPanel.size() == 5 && m.appsButton.size() == 2; }));

  auto menu = Shot("moreapps_menu_plain");
  apps_->ShowButton(true);
  auto button = Shot("moreapps_button");
  ASSERT_TRUE(menu && button);
  // The button sits in the bottom-right corner over the menu (y up: row 90 is near the bottom).
  EXPECT_NE(button->GetPixelRaw(1334 - 103, 103), menu->GetPixelRaw(1334 - 103, 103));

  apps_->OpenPanel();
  auto panel = Shot("moreapps_panel");
  ASSERT_TRUE(panel);
  EXPECT_LT(Luminance(panel->GetPixel(20, 20)), 0.75f * Luminance(menu->GetPixel(20, 20))) << "the menu is dimmed";
  EXPECT_EQ(ShownEntries(), (std::vector<std::string>{"bakery", "stars", "blocks", "farm", "sea"}));

  ASSERT_TRUE(Tap("bakery"));
  Frames(1);
  ASSERT_TRUE(ParentalControl::instance());
  auto gate = Shot("gate_over_panel");
  ASSERT_TRUE(gate);
  // Measured against the panel picture, not the menu: the panel has already darkened this corner,
  // so a gate without a dimming layer of its own would fail here.
  EXPECT_LT(Luminance(gate->GetPixel(20, 20)), 0.8f * Luminance(panel->GetPixel(20, 20))) << "dimmed once more";
  ParentalControl* g = ParentalControl::instance();
  // Dividing by ten drops the last digit: a result of 42 enters 4, so the picture shows an answer
  // partly typed.
  g->CallbackNumber(g->result / 10);
  Shot("gate_typing");
  ASSERT_TRUE(Tap("KeyClose"));
  apps_->ClosePanel();

  apps_->ShowBanner();
  auto banner = Shot("moreapps_banner");
  ASSERT_TRUE(banner);
  // The centre of the 1334 by 750 frame, where the banner must cover the menu.
  EXPECT_NE(banner->GetPixelRaw(667, 375), menu->GetPixelRaw(667, 375));

  apps_->CloseBanner();
  // The panel and banner are closed by now, so the plain menu is again the right picture to
  // compare with.
  ParentalControl::OpenLink("https://www.quillory.example/privacy-policy");
  Frames(1);
  auto question = Shot("gate_question");
  ASSERT_TRUE(question);
  EXPECT_LT(Luminance(question->GetPixel(20, 20)), 0.75f * Luminance(menu->GetPixel(20, 20)));
}

}  // namespace
