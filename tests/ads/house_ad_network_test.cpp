// The in-house network through real frames: an advert of the catalogue's apps, labelled, its
// close button within the stores' limit, the back key, and its store link behind the gate.
#include <gtest/gtest.h>

#include "ads/house_ad_network.h"
#include "ads/house_ad_overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "frame/manager_scenes.h"
#include "player/manager_user.h"
#include "promo/parental_control.h"
#include "promo/parental_control_scene.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::AdEvent;
using engine::GameObject;

// Runs a HouseAdNetwork over apps_, the catalogue each test fills, and records what it reports in
// events_. The network gets the catalogue through a function, so a test can assign apps_ after
// SetUp has built the network.
class HouseAdNetworkTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ManagerUser::Forget();
    ManagerUser::DataLoad();
    ManagerScenes::Initialize();
    RegisterParentalControlScene();
    engine::SceneManager::Register("Menu", [](engine::Scene&) {});
    ManagerScenes::LoadScene("Menu");
    Frames(1);
    network_ = std::make_unique<HouseAdNetwork>([this] { return apps_; });
    network_->events.Subscribe([this](AdEvent e, const std::string&, const std::string&) { events_.push_back(e); });
  }
  void TearDown() override {
    // The network goes first, while the engine is still up; its listener and its catalogue
    // function both point back into this fixture.
    network_.reset();
    ManagerUser::Forget();
    EngineFixture::TearDown();
  }
  // One frame with the network pumped, as the ad manager does.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      network_->Pump();
      Frames(1);
    }
  }
  static PanelApp App(const std::string& id) {
    PanelApp app;
    app.id            = id;
    app.title["br"]   = "Puzzle Town";
    app.googleplayurl = "https://play.example/" + id;
    auto picture      = engine::Texture::Create(64, 32);
    picture->Fill({0.2f, 0.6f, 0.9f, 1});
    picture->Apply();
    app.banner = engine::Sprite::CreateWhole(picture);
    return app;
  }
  // True if the event came at any time since SetUp. The list is not cleared between steps, so a
  // second event of the same kind cannot be told from the first.
  bool Heard(AdEvent e) const { return std::find(events_.begin(), events_.end(), e) != events_.end(); }

  std::vector<PanelApp>           apps_;
  std::unique_ptr<HouseAdNetwork> network_;
  std::vector<AdEvent>            events_;
};

// The catalogue is left empty here, so the load is answered with Empty and Show has nothing to put
// up.
TEST_F(HouseAdNetworkTest, WithNoPictureInTheCatalogueItAnswersEmpty) {
  network_->Load("menu");
  Step();
  EXPECT_TRUE(Heard(AdEvent::Empty));
  EXPECT_FALSE(network_->IsLoaded("menu"));
  EXPECT_FALSE(network_->Show("menu"));
}

TEST_F(HouseAdNetworkTest, TheAdvertIsLabelledClosableWithinFiveSecondsAndByTheBackKey) {
  apps_ = {App("puzzletown")};
  network_->Load("menu");
  Step();
  ASSERT_TRUE(Heard(AdEvent::Loaded));
  ASSERT_TRUE(network_->Show("menu"));
  EXPECT_TRUE(Heard(AdEvent::Opened));
  Step();
  ASSERT_NE(GameObject::Find("AdvertLabel"), nullptr);
  // Each line held in the log is checked, not just those written by Show, so a warning from set-up
  // fails the test too.
  for (const auto& line : engine::Log::Lines())
    EXPECT_EQ(line.level, engine::LogLevel::Info) << "showing an advert warns of nothing: " << line.text;
  GameObject* root = GameObject::Find("HouseAdvert");
  ASSERT_NE(root, nullptr);
  // The overlay's own handle gives the button even while it is inactive, which is the state
  // checked first.
  GameObject* close = root->GetComponent<HouseAdOverlay>()->closeButton.Get();
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeInHierarchy()) << "not at once";
  // Turns seconds into steps at 60 frames a second: a limit of 5 would give 300.
  Step(int(HouseAdOverlay::kMaxCloseDelay * 60));
  EXPECT_TRUE(close->activeInHierarchy()) << "within the stores' limit";

  engine::Input::InjectBack();
  Step(2);
  // Closing is checked from both sides: the event was sent and the advert's object is gone.
  EXPECT_TRUE(Heard(AdEvent::Closed));
  EXPECT_EQ(GameObject::Find("HouseAdvert"), nullptr);
}

TEST_F(HouseAdNetworkTest, TheCloseButtonClosesAndTheNextLoadOffersTheNextApp) {
  apps_ = {App("first"), App("second")};
  network_->Load("menu");
  Step();
  ASSERT_TRUE(network_->Show("menu"));
  EXPECT_TRUE(Logged("House advert shows first"));
  // The tap below needs the button to be up within these 150 frames, 2.5 seconds at 60 a second. A
  // longer delay in the overlay would need more steps here.
  Step(150);
  Tap("CloseButton");
  EXPECT_TRUE(Heard(AdEvent::Closed));
  network_->Load("menu");
  Step();
  ASSERT_TRUE(network_->Show("menu"));
  EXPECT_TRUE(Logged("House advert shows second"));
}

// The press is reported as Clicked at once, while the store link waits for the gate. The test
// never answers the gate, so the list of opened addresses must stay empty.
TEST_F(HouseAdNetworkTest, PressingThePictureOpensTheStoreOnlyThroughTheGate) {
  apps_ = {App("puzzletown")};
  network_->Load("menu");
  Step();
  ASSERT_TRUE(network_->Show("menu"));
  Step();
  Tap("AdvertPicture");
  EXPECT_TRUE(Heard(AdEvent::Clicked));
  Step(2);
  EXPECT_NE(ParentalControl::instance(), nullptr) << "the gate opened";
  EXPECT_TRUE(engine::Device::openedURLs().empty()) << "nothing opened without the answer";
}

}  // namespace
