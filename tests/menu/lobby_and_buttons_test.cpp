// The lobby's play button and hosts, and the menu's game buttons.
#include <set>

#include "engine/animation/animator.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "level/desplegable.h"
#include "player/wallet.h"
#include "tests/menu/menu_fixture.h"

namespace {

// Taps the real lobby and menu and checks what a tap leaves behind: log lines, live sounds,
// animation states and the active scene. Both scenes need the singletons of the boot scene, so
// every test boots before it opens one. Scene changes and animations take frames, so the tests
// step time before they look at the outcome.
class LobbyAndButtons : public MenuFixture {};

TEST_F(LobbyAndButtons, TheLobbyWelcomesAndItsPlayButtonLeadsToTheMenu) {
  Boot();
  Desplegable::Instance()->Hide();  // as the splash leaves it
  Open("Lobby");
  EXPECT_TRUE(Has(Names(ManagerSound::BackgroundsL), "lobby"));
  EXPECT_TRUE(Has(Narrations(), "welcomeLobby"));
  EXPECT_TRUE(Desplegable::Instance()->groupDisplay->activeSelf());

  // Taken before the tap, so only lines logged from here on can satisfy the check.
  int from = LogSize();
  Tap("PlayButton");
  EXPECT_NE(LineOf("Lobby: Go to menu", from), -1);
  EXPECT_TRUE(Has(Effects(), "scorePointsSound"));
  EXPECT_GT(Wallet::instance->starsPS->particleCount(), 30) << "a burst of stars";
  // At 60 steps a second, 0.4 s allows at most 24 frames.
  EXPECT_TRUE(WaitForScene("Menu", 0.4)) << "through the transition's cover";
}

TEST_F(LobbyAndButtons, APressedHostJumpsOnceThenIdlesAgainWithItsSound) {
  Boot();
  Open("Lobby");
  auto* figure = Active("Gandle")->GetComponent<engine::SkeletonGraphic>();
  Tap("Gandle");
  ASSERT_NE(figure->state()->current(0), nullptr);
  EXPECT_EQ(figure->state()->current(0)->name, "jump");
  EXPECT_EQ(figure->state()->queued(0), 1u) << "idle waits for the jump's end";
  EXPECT_TRUE(Has(Effects(), "coins"));
  Advance(1.3);
  EXPECT_EQ(figure->state()->current(0)->name, "idle");
}

TEST_F(LobbyAndButtons, GameButtonsBobOutOfStepAndOpenTheirGameThroughTheAdManager) {
  Boot();
  Open("Menu");
  std::set<int> phases;
  for (const Menu::Activity& a : Menu::Activities::All()) {
    auto* animator = Active(a.ButtonName())->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator->IsInState("button_idle")) << a.ButtonName();
    // The whole part of the time counts finished loops and is dropped: 2.25 becomes 0.25 and is
    // kept as 25. Buttons bobbing in step would leave a single value in the set.
    phases.insert(int(std::fmod(animator->normalizedTime(), 1.0f) * 100));
  }
  EXPECT_GT(phases.size(), 10u) << "started at random points of the bob";

  struct Case {
    const char* button;
    const char* scene;
  } cases[] = {{"Colors", "Colors"}, {"Paint", "Paint"}, {"Puzzle", "Puzzle"}};
  for (const Case& c : cases) {
    int from = LogSize();
    Tap(c.button);
    EXPECT_NE(LineOf(std::string("LoadGame: ") + c.scene, from), -1) << c.button;
    EXPECT_TRUE(Has(Effects(), "clickButtonMenu"));
    EXPECT_TRUE(WaitForScene(c.scene, 0.4)) << c.button;
    // Open skips the transition, so the cover is given time to go first.
    Advance(0.4);  // uncovered
    Open("Menu");
  }
}

}  // namespace
