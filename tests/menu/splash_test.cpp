// The splash: its panels' timing on the fade, their sounds, and the way to the lobby.
#include "engine/platform/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "level/desplegable.h"
#include "menu/splash.h"
#include "tests/menu/menu_fixture.h"

namespace {

using engine::GameObject;

// Scenes are built in code, so each test knows exactly which panels run and when. BuildSplash
// loads its scene itself; a test then moves time forward and checks the active panel, the sounds,
// the log and the active scene.
class SplashTest : public MenuFixture {
 protected:
  // A first scene with the singletons and a splash of `count` panels with default timings,
  // each named Panel<i>, each sounding Sounds/<sounds[i]>.
  void BuildSplash(int count) {
    // The count is captured by value, so the builder stays valid however late the scene is built.
    engine::SceneManager::Register("TestSplash", [count](engine::Scene&) {
      CreateSingletons();
      GameObject* root   = GameObject::Create("Root");
      root->AddComponent<engine::Canvas>();
      auto*       splash = root->AddComponent<Menu::Splash>();
      const char* sounds[] = {"levelUp", "coins", "crowd"};
      for (int i = 0; i < count; ++i) {
        GameObject* panel = &engine::RectTransform::Create("Panel" + std::to_string(i), root)->gameObject();
        // Panels start inactive, so one found active later was switched on by the splash.
        panel->SetActive(false);
        Menu::SplashSetup s;
        s.panel      = panel;
        s.panelSound = engine::Resources::LoadClip(std::string("Sounds/") + sounds[i % 3]);
        splash->panels.push_back(s);
      }
    });
    // A bare lobby under the name the splash asks for, enough for ActiveScene to show the arrival.
    engine::SceneManager::Register("Lobby", [](engine::Scene&) { GameObject::Create("LobbyRoot"); });
    ManagerScenes::LoadScene("TestSplash");
  }
};

// Three panels of 0.5 + 2 + 0.5 s take 9 s. The checks fall 0.6 s into each panel, at 0.6, 3.6 and
// 6.6 s, just after it has fully emerged, with one at 0.3 s while the first is still silent.
TEST_F(SplashTest, ThreeDefaultPanelsReachTheLobbyAfterNineSecondsAndTheCover) {
  BuildSplash(3);
  Frames(1);
  ASSERT_EQ(ActiveScene(), "TestSplash");
  // Each panel: 0.5 s emerging (its sound once visible), 2 s held, 0.5 s covered again.
  struct Moment {
    double      at;
    const char* panel;
    const char* sound;
  } moments[] = {{0.3, "Panel0", nullptr}, {0.6, "Panel0", "levelUp"}, {3.6, "Panel1", "coins"},
                 {6.6, "Panel2", "crowd"}};
  // Frames(1) has already used one frame of 1/60 s. Advance takes a difference, so the first step
  // is 0.3 - 1/60 s and the moments stay absolute.
  double now = 1 / 60.0;
  for (const Moment& m : moments) {
    Advance(m.at - now);
    now = m.at;
    EXPECT_NE(Active(m.panel), nullptr) << "at " << m.at << " s";
    if (m.sound) EXPECT_TRUE(Has(Effects(), m.sound)) << m.sound << " at " << m.at << " s";
    else EXPECT_TRUE(Effects().empty()) << "no sound before the panel is visible";
  }
  // At 9.1 s the lobby has been requested but the cover is still closing; 0.2 s later the scene
  // has changed.
  Advance(9.1 - now);
  EXPECT_EQ(ActiveScene(), "TestSplash") << "the screen is still being covered";
  EXPECT_NE(LineOf("Transition: GoToScene pre"), -1) << "the lobby was asked for after the third panel";
  Advance(0.2);
  EXPECT_EQ(ActiveScene(), "Lobby");
}

// With no panels there is nothing to wait for, so the first frame already asks for the lobby.
TEST_F(SplashTest, NoPanelsGoStraightToTheLobbyAndTheDropDownStaysHidden) {
  BuildSplash(0);
  Frames(1);
  EXPECT_NE(LineOf("Transition: GoToScene pre"), -1);
  Desplegable* menu = Desplegable::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->groupDisplay->activeSelf());
  Advance(0.25);
  EXPECT_EQ(ActiveScene(), "Lobby");
}

TEST_F(SplashTest, TheGamesSplashShowsItsFourPanelsThenTheLobby) {
  ManagerScenes::LoadScene(MenuScenes::kSplash);
  Frames(1);
  auto* splash = GameObject::Find("Splash")->GetComponent<Menu::Splash>();
  ASSERT_NE(splash, nullptr);
  ASSERT_EQ(splash->panels.size(), 4u);
  EXPECT_NE(Active("Logo"), nullptr) << "the title comes first";
  EXPECT_NE(ManagerAds::instance.Get(), nullptr) << "the ad manager is placed for the run";
  // The length is asked of the splash itself, so retiming its panels does not break this test.
  double total = splash->TotalDuration();
  Advance(total + 0.1);
  EXPECT_NE(ActiveScene(), "Lobby");
  EXPECT_TRUE(WaitForScene("Lobby", 0.3));
  Frames(2);
  EXPECT_NE(Active("PlayButton"), nullptr);
  EXPECT_NE(ManagerAds::instance.Get(), nullptr) << "and kept across the load";
}

// The first run plays the splash whole; from the second run on a tap goes to the lobby.
TEST_F(SplashTest, ATapSkipsToTheLobbyOnlyForAPlayerWhoHasBeenHereBefore) {
  // The order matters: the first pass is the new player's, and Restart then begins the run that
  // must count as returning.
  for (bool returning : {false, true}) {
    SCOPED_TRACE(returning ? "second run" : "first run");
    if (returning) Restart();
    ManagerScenes::LoadScene(MenuScenes::kSplash);
    Frames(2);
    ASSERT_TRUE(ManagerUser::READY);
    EXPECT_EQ(ManagerUser::returning, returning);
    Advance(1.5);
    Tap("Logo");
    Advance(0.8);
    if (!returning) {
      EXPECT_EQ(ActiveScene(), MenuScenes::kSplash) << "the whole splash, with the hosts' introductions";
      EXPECT_EQ(LineOf("Splash: skipped"), -1);
      continue;
    }
    EXPECT_NE(LineOf("Splash: skipped"), -1);
    EXPECT_EQ(ActiveScene(), "Lobby");
    // Time for a panel sequence that was still running to show itself, by logging panel 1 or
    // changing the scene.
    Advance(12);
    EXPECT_EQ(ActiveScene(), "Lobby") << "the stopped panels never call for the lobby again";
    EXPECT_EQ(LineOf("Splash: panel 1"), -1);
  }
}

}  // namespace
