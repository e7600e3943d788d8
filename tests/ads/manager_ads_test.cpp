// The ad manager through real frames, with scripted networks in its three slots.
#include <gtest/gtest.h>

#include "ads/manager_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/scripted_ad_network.h"
#include "frame/manager_scenes.h"
#include "frame/settings_keys.h"
#include "frame/singletons.h"
#include "player/manager_user.h"
#include "promo/more_apps_button.h"
#include "promo/more_apps_content.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::ScriptedAdNetwork;

// The order matters: the values index nets_ and the letters of "SKG" that name the slots in
// messages and test names.
enum class Slot { S, K, G };

// Runs a ManagerAds with a scripted network in each slot. A test calls Place to build the manager,
// then Fill for the slots that should have an advert, then Advance to let time pass. The pointers
// in ads_ and nets_ own nothing: the networks are held by the manager's slots, so both are good
// only while that manager lives.
class ManagerAdsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ManagerUser::Forget();
    SettingsKeys::Register();
    // These are statics, so a value left by an earlier test would carry over. True means that the
    // spacing has passed.
    ManagerAds::interstitialTimeOut   = true;
    ManagerAds::crossPromotionTimeOut = false;
    ManagerAds::adCallback            = nullptr;
    ManagerAds::AD_UNIT_ID            = "unit-g";
    ManagerAds::PLACEMENT_S           = 7;
    engine::SceneManager::Register("First", [](engine::Scene&) { CreateSingletons(); });
    for (const char* name : {"Menu", "Memory", "Racing"})
      engine::SceneManager::Register(name, [](engine::Scene&) {});
    ManagerScenes::LoadScene("First");
    Frames(2);
    // Adverts are on for each test here; the one about adverts being off clears this itself.
    ManagerUser::UserInfo.Advertisment = true;
  }
  void TearDown() override {
    ManagerAds::adCallback = nullptr;
    ManagerUser::Forget();
    EngineFixture::TearDown();
  }

  // The ad manager for the whole run, each slot scripted with empty fills unless told.
  ManagerAds* Place(float interstitialTime = 1, float crossPromotionTime = 1) {
    engine::GameObject* o = engine::GameObject::Create("ManagerAds");
    // Kept inactive while it is set up, so the times and the networks are in place before the
    // manager wakes at SetActive(true).
    o->SetActive(false);
    engine::GameObject::DontDestroyOnLoad(o);
    ads_                     = o->AddComponent<ManagerAds>();
    ads_->interstitialTime   = interstitialTime;
    ads_->crossPromotionTime = crossPromotionTime;
    for (Slot slot : {Slot::S, Slot::K, Slot::G}) {
      auto net       = std::make_shared<ScriptedAdNetwork>();
      net->fill      = ScriptedAdNetwork::Fill::Empty;
      net->loadDelay = 0.1;
      // A negative time keeps the advert up until the test calls Close, which the tests that wait
      // on an advert depend on.
      net->showSeconds = -1;
      // Taken before the move below, which leaves net empty.
      Net(slot)        = net.get();
      SlotOf(slot)     = std::move(net);
    }
    o->SetActive(true);
    return ads_;
  }
  std::shared_ptr<engine::AdNetwork>& SlotOf(Slot s) {
    return s == Slot::S ? ads_->networkS : s == Slot::K ? ads_->networkK : ads_->networkG;
  }
  ScriptedAdNetwork*& Net(Slot s) { return nets_[int(s)]; }
  // Gives a slot an advert: it fills from now on and is asked again.
  void Fill(Slot s) {
    Net(s)->fill = ScriptedAdNetwork::Fill::Advert;
    // The ids match PLACEMENT_S and AD_UNIT_ID from SetUp. The answer comes only after the load
    // delay of 0.1 s, so tests advance time before they expect an advert.
    Net(s)->Load(s == Slot::S ? "7" : s == Slot::G ? "unit-g" : "");
  }
  std::string Active() const { return ManagerScenes::activeScene.value_or(""); }
  int Count(const std::string& text) const {
    int n = 0;
    // Counts lines equal to the text, not lines that merely contain it.
    for (auto& l : engine::Log::Lines()) n += l.text == text;
    return n;
  }

  ManagerAds*        ads_ = nullptr;
  ScriptedAdNetwork* nets_[3]{};
};

TEST_F(ManagerAdsTest, WithAdvertsOffTheGameLoadsAtOnceAndTheMenuShowsNoBanner) {
  Place(0.5f, 0.5f);
  Fill(Slot::G);
  Advance(1);
  // Turned off only after G has had time to fill, so it is this flag, not a lack of adverts, that
  // holds the advert back.
  ManagerUser::UserInfo.Advertisment = false;
  EXPECT_FALSE(ManagerAds::IsInterstitialReady());
  ManagerAds::LoadGame("Memory");
  EXPECT_TRUE(Logged("Interstitial is not ready yet"));
  EXPECT_TRUE(Logged("ManagerUser.UserInfo.Advertisment: False"));
  Advance(1);
  EXPECT_EQ(Active(), "Memory");
  EXPECT_EQ(Net(Slot::G)->shows(), 0);
  ManagerAds::OpenMenu();
  EXPECT_FALSE(Logged("SHOW CROSS PROMOTION"));
}

TEST_F(ManagerAdsTest, APressBeforeTheSpacingHasPassedLoadsAtOnce) {
  Place(5);
  Fill(Slot::S);
  Advance(1);
  // Only 1 s of the 5 s has passed. SetUp left the flag true, so the manager has started a spacing
  // of its own.
  EXPECT_FALSE(ManagerAds::interstitialTimeOut);
  ManagerAds::LoadGame("Memory");
  Advance(1);
  EXPECT_EQ(Active(), "Memory");
  EXPECT_EQ(Net(Slot::S)->shows(), 0);
}

class ManagerAdsEachNetwork : public ManagerAdsTest, public ::testing::WithParamInterface<Slot> {};

TEST_P(ManagerAdsEachNetwork, TheGameLoadsWhenTheAdvertClosesAndTheNetworkIsAskedAgain) {
  const Slot slot = GetParam();
  Place(0.5f);
  Fill(slot);
  Advance(1);
  ASSERT_TRUE(ManagerAds::IsInterstitialReady());
  const int loadsBefore = Net(slot)->loads();
  // The save count marks the moment the load starts: unchanged while the advert is up, and one
  // higher right after Close, before any time has passed.
  const auto saves      = ManagerUser::SaveCount();
  ManagerAds::LoadGame("Memory");
  EXPECT_TRUE(Net(slot)->showing());
  Advance(1);
  EXPECT_EQ(Active(), "First") << "the game waits for the advert";
  EXPECT_EQ(ManagerUser::SaveCount(), saves);
  Net(slot)->Close();
  EXPECT_EQ(ManagerUser::SaveCount(), saves + 1) << "saved as the load starts";
  Advance(1);
  EXPECT_EQ(Active(), "Memory");
  Advance(2.1);  // S reloads after 2 s, K after 1 s, G at once
  // Exactly one more, so a network asked twice in this time fails the test as well.
  EXPECT_EQ(Net(slot)->loads(), loadsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Networks, ManagerAdsEachNetwork, ::testing::Values(Slot::S, Slot::K, Slot::G),
                         [](const auto& info) { return std::string(1, "SKG"[int(info.param)]); });

TEST_F(ManagerAdsTest, TheLaterOfTwoPressesWhileAnAdvertIsUpIsLoaded) {
  Place(0.5f);
  Fill(Slot::K);
  Advance(1);
  ManagerAds::LoadGame("Memory");
  ASSERT_TRUE(Net(Slot::K)->showing());
  ManagerAds::LoadGame("Racing");  // inside the restarted spacing: no advert, loads at once
  Advance(1);
  EXPECT_EQ(Active(), "Racing");
  Net(Slot::K)->Close();  // nothing is pending any more
  Advance(1);
  EXPECT_EQ(Active(), "Racing");
  // The first press was replaced, not queued behind the second: its load never began.
  EXPECT_EQ(Count("Loading: Memory"), 0);
}

TEST_F(ManagerAdsTest, ShowsSBeforeKBeforeG) {
  struct Case {
    std::vector<Slot> filled;
    Slot              shown;
  };
  // The cases cover G alone, S ahead of K, and K ahead of G.
  for (const Case& c : {Case{{Slot::G}, Slot::G}, Case{{Slot::S, Slot::K}, Slot::S},
                        Case{{Slot::K, Slot::G}, Slot::K}}) {
    ads_ = nullptr;
    Place(0.2f);
    for (Slot s : c.filled) Fill(s);
    Advance(0.5);
    EXPECT_TRUE(ManagerAds::ShowInterstitial());
    for (Slot s : {Slot::S, Slot::K, Slot::G})
      EXPECT_EQ(Net(s)->shows(), s == c.shown ? 1 : 0) << "network " << "SKG"[int(s)];
    // The manager outlives scene loads, and a second one destroys itself. Each round must
    // therefore remove its own and run a frame before the next Place.
    engine::GameObject::Destroy(&ads_->gameObject());
    Frames(1);
  }
}

TEST_F(ManagerAdsTest, AnAdvertThatFailsToShowKeepsTheMenuAndTheNextPressLoads) {
  Place(0.5f);
  Fill(Slot::S);
  Advance(1);
  // Set once the advert has loaded, so the manager still finds S ready and the failure comes only
  // at the show. It stays set for the second press, which must load Racing all the same.
  Net(Slot::S)->failShow = true;
  ManagerAds::LoadGame("Memory");
  Advance(1);
  EXPECT_EQ(Active(), "First");
  ManagerAds::LoadGame("Racing");
  Advance(1);
  EXPECT_EQ(Active(), "Racing");
}

TEST_F(ManagerAdsTest, NothingToShowIsLoggedAndRestartsTheSpacing) {
  Place(0.5f);
  Advance(1);
  EXPECT_TRUE(ManagerAds::interstitialTimeOut);
  EXPECT_FALSE(ManagerAds::ShowInterstitial());
  EXPECT_TRUE(Logged("Interstital not loaded"));
  EXPECT_FALSE(ManagerAds::interstitialTimeOut);
  // Just over the 0.5 s spacing, which the failed show above started again.
  Advance(0.6);
  EXPECT_TRUE(ManagerAds::interstitialTimeOut);
}

TEST_F(ManagerAdsTest, FailedLoadsAreRetriedEveryTwoSeconds) {
  Place();
  for (Slot s : {Slot::S, Slot::K, Slot::G}) Net(s)->fill = ScriptedAdNetwork::Fill::Fail;
  // Shorter than the 0.1 s load delay, so the counts are taken while the first request is still
  // unanswered.
  Advance(0.05);
  int before[3];
  for (Slot s : {Slot::S, Slot::K, Slot::G}) before[int(s)] = Net(s)->loads();
  // Counted from Place: asked at 0, failed at 0.1, asked at 2.1, failed at 2.2, asked at 4.2. The
  // window closes at about 4.35, well before the next request near 6.3, so two are added.
  Advance(4.3);  // answered at 0.1 s, asked again 2 s later, answered, asked again
  for (Slot s : {Slot::S, Slot::K, Slot::G}) EXPECT_EQ(Net(s)->loads(), before[int(s)] + 2) << "SKG"[int(s)];
}

// A banner shown restarts the spacing; an opening that finds no banner to show leaves it open,
// so the next opening tries again.
TEST_F(ManagerAdsTest, TheBannerKeepsItsSpacing) {
  // The 100 s keeps interstitials out of the way; the banner's own spacing is 1 s.
  Place(100, 1);
  MoreAppsButton* more = BuildMoreApps();
  ads_->moreApps       = more;
  Frames(1);
  ManagerAds::OpenMenu();
  EXPECT_EQ(Count("SHOW CROSS PROMOTION"), 0) << "not before the first spacing";
  Advance(1.2);
  ManagerAds::OpenMenu();
  EXPECT_EQ(Count("SHOW CROSS PROMOTION"), 1);
  EXPECT_FALSE(more->bannerObject->activeSelf()) << "no catalogue: no banner";
  EXPECT_TRUE(ManagerAds::crossPromotionTimeOut) << "the spacing stays open";

  PanelApp app;
  app.id        = "a";
  // Giving the button an app by hand is enough for the next opening to show a banner.
  more->bannerApp = app;
  ManagerAds::OpenMenu();
  EXPECT_EQ(Count("SHOW CROSS PROMOTION"), 2);
  EXPECT_TRUE(more->bannerObject->activeSelf());
  Advance(0.5);
  ManagerAds::OpenMenu();
  EXPECT_EQ(Count("SHOW CROSS PROMOTION"), 2) << "the second opening within the spacing";
  // Now 1.1 s after the banner was shown, so the 1 s spacing has passed. Had the refused opening
  // at 0.5 s restarted it, only 0.6 s would count and the next opening would be refused too.
  Advance(0.6);
  ManagerAds::OpenMenu();
  EXPECT_EQ(Count("SHOW CROSS PROMOTION"), 3);
}

TEST_F(ManagerAdsTest, ASecondManagerDestroysItself) {
  Place();
  ManagerAds* first = ads_;
  engine::GameObject* other = engine::GameObject::Create("Second");
  // The object is active, so the component wakes inside this call and the log line is there before
  // any frame has run. The object itself is gone after the next frame.
  other->AddComponent<ManagerAds>();
  EXPECT_TRUE(Logged("ManagerAds: post awake (destroy)"));
  Frames(1);
  EXPECT_EQ(ManagerAds::instance.Get(), first);
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
}

}  // namespace
