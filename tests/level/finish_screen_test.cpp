// The finish screen opened by a level's end in the game's own first scene: the ticket counted
// in, then back to the menu by itself when a card is due, or the replay and return buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "frame/fade.h"
#include "level/desplegable.h"
#include "level/finish_screen.h"
#include "level/overlay_particles.h"
#include "tests/level/game_run_fixture.h"

namespace {

using engine::GameObject;

// Plays a level to its end in the booted game and follows the finish panel on simulated time,
// reading the money text, sounds, confetti and fade cover at chosen moments. The number of earlier
// completions picks the path: with none a card is due and the panel leaves by itself, with two it
// offers the replay and return buttons. Boot must come before Finish, which loads the level on top
// of the first scene's singletons. Finish also runs one frame after the end, and the tests' times
// include it. The helpers look objects up afresh, since the panel can disappear between calls.
class FinishScreenTest : public GameRunFixture {
 protected:
  static Menu::FinishScreen* Screen() {
    GameObject* root = GameObject::Find("FinishScreen");
    return root ? root->GetComponent<Menu::FinishScreen>() : nullptr;
  }
  // Plays the test level to its end after `earlier` completions; the panel has started.
  TestLevel::Controller* Finish(int earlier, TestLevel::Setup setup = {}) {
    for (int i = 0; i < earlier; ++i) ManagerUser::ScoreLevel(1, "TestLevel");
    TestLevel::Controller* level = PlayLevel(setup);
    // A fatal ASSERT can't be used in a function that returns a value, so the failure is recorded
    // here and the null result is left for the caller to stop on.
    EXPECT_NE(level, nullptr);
    if (!level) return nullptr;
    level->End();
    Frames(1);
    EXPECT_NE(Screen(), nullptr);
    return level;
  }
  static std::string Money() {
    Menu::FinishScreen* s = Screen();
    // The "(none)" text tells a missing panel or text object apart from an empty string when a
    // comparison fails.
    return s && s->moneyText ? s->moneyText->text : "(none)";
  }
  static int LiveConfetti() {
    GameObject* root = GameObject::Find("Confetis");
    if (!root) return 0;
    std::vector<OverlayParticleSystem*> systems;
    root->GetComponentsInChildren(systems);
    int n = 0;
    for (auto* ps : systems) n += ps->particleCount();
    return n;
  }
  // Fade's covering image: 0 when off.
  static float Cover() {
    Fade* f = Fade::Instance();
    // An inactive image counts as 0 whatever alpha its colour still holds.
    return f && f->imageStandard->gameObject().activeSelf() ? f->imageStandard->color.a : 0;
  }
};

struct TicketCase {
  const char*  name;
  int          money;  // tickets before the level ends
  Level::Train train;
  const char*  ticketState;
  // The text starts one below the final count: 30 becomes 31, while 99 can't grow, so it goes from
  // 98 to 99 and the arrival still shows a change.
  const char*  shownFirst, *shownAtArrival;
};

class TicketCountTest : public FinishScreenTest, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(TicketCountTest, ThirdCompletionCountsTheTicketInOnItsArrivalThenOffersReplayAndReturn) {
  const TicketCase& c = GetParam();
  // Saved before Boot so that the run starts with this amount of money.
  SaveRecord("en", c.money);
  Boot();
  TestLevel::Controller* level = Finish(2, {.cameraAt = {3, 2}, .train = c.train});
  ASSERT_NE(level, nullptr);
  Menu::FinishScreen& s = *Screen();
  EXPECT_FALSE(Menu::FinishScreen::ret);
  EXPECT_EQ(ManagerScenes::activeScene, "TestLevel") << "the panel is merged into the game";
  EXPECT_EQ(Money(), c.shownFirst);
  EXPECT_TRUE(Has(Effects(), "crowd"));
  EXPECT_EQ(s.ticketAnimControl->currentStateName(), c.ticketState);
  EXPECT_TRUE(s.ticketTransform->activeSelf());
  EXPECT_FALSE(s.replayTransform->activeSelf());
  engine::Vec3 confetti = s.confetisParent->transform().position();
  EXPECT_FLOAT_EQ(confetti.x, 3);
  EXPECT_FLOAT_EQ(confetti.y, 2) << "centred on the view";

  Advance(0.5);
  EXPECT_GT(LiveConfetti(), 50);
  Advance(0.8);  // 1.3 s: the ticket is still flying
  EXPECT_EQ(Money(), c.shownFirst);
  EXPECT_FALSE(Has(Effects(), "coins"));
  // Now at 1.55 s, which pins the arrival between 1.3 and 1.55 s; text, sound and stored money are
  // checked together.
  Advance(0.25);
  EXPECT_EQ(Money(), c.shownAtArrival);
  EXPECT_TRUE(Has(Effects(), "coins"));
  EXPECT_EQ(ManagerMoney::Money, std::stoi(c.shownAtArrival));

  Advance(0.4);  // 1.95 s
  EXPECT_EQ(Active("ReplayButton"), nullptr);
  Advance(0.1);
  EXPECT_FALSE(s.ticketTransform->activeSelf());
  EXPECT_NE(Active("ReplayButton"), nullptr);
  EXPECT_NE(Active("MenuButton"), nullptr);
  EXPECT_EQ(ManagerScenes::activeScene, "TestLevel");
  EXPECT_EQ(Cover(), 0) << "no scene change of its own";
}

// The cast value 9 matches none of the named hosts and has to end up with Gandle's ticket.
INSTANTIATE_TEST_SUITE_P(
    Counts, TicketCountTest,
    ::testing::Values(TicketCase{"Varrow", 30, Level::Train::Varrow, "TicketVarrow", "30", "31"},
                      TicketCase{"AtTheCeiling", 99, Level::Train::Pimsy, "TicketPimsy", "98", "99"},
                      TicketCase{"OtherHost", 50, static_cast<Level::Train>(9), "TicketGandle", "50", "51"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishScreenTest, WhenACardIsDueItGoesBackToTheMenuAfterTwoSecondsWithoutButtons) {
  Boot();
  ASSERT_NE(Finish(0), nullptr);
  EXPECT_TRUE(Menu::FinishScreen::ret);
  EXPECT_TRUE(Menu::Controller::hasToGiveCard);
  // Finish used one frame, so 116 more make 117 / 60 = 1.95 s, just short of the two seconds.
  // Checking after each frame also catches a button or cover that shows only briefly.
  for (int frame = 0; frame < 116; ++frame) {
    Frames(1);
    ASSERT_EQ(Active("ReplayButton"), nullptr) << "frame " << frame;
    ASSERT_EQ(Cover(), 0) << "frame " << frame;
  }
  Advance(0.1);  // 2.05 s
  EXPECT_GT(Cover(), 0) << "the change to the menu has started";
  Advance(0.2);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(GameObject::Find("Confetis"), nullptr) << "the panel went with the game";
}

TEST_F(FinishScreenTest, ReplayRestartsTheGameInPlaceAndThePanelGoesTwoSecondsLater) {
  Boot();
  TestLevel::Controller* level = Finish(2);
  ASSERT_NE(level, nullptr);
  Desplegable* menu = Desplegable::Instance();
  EXPECT_FALSE(menu->inGame);
  // The buttons become active at about two seconds, so a tap before that would find nothing to
  // press.
  Advance(2.1);
  Tap("ReplayButton");
  EXPECT_EQ(level->restart2, 1);
  EXPECT_FALSE(level->gameFinished);
  EXPECT_TRUE(menu->inGame) << "the drop-down menu is back in its game layout";
  EXPECT_NE(Active("ReturnButton"), nullptr);
  Tap("ReplayButton");  // a second tap while the buttons go
  EXPECT_EQ(level->restart2, 1);

  Advance(1.8);
  EXPECT_NE(Screen(), nullptr);
  Advance(0.2);
  EXPECT_EQ(Screen(), nullptr);
  Frames(1);
  EXPECT_EQ(GameObject::Find("Confetis"), nullptr);
  // Finding the same controller as before the tap shows that the level was restarted and not
  // loaded again.
  EXPECT_EQ(TestLevel::Find(), level) << "the game goes on in the same scene";
  EXPECT_EQ(ManagerScenes::activeScene, "TestLevel");
  EXPECT_EQ(Cover(), 0);
}

TEST_F(FinishScreenTest, ReturnLeadsToTheMenuBehindTheFade) {
  Boot();
  ASSERT_NE(Finish(2), nullptr);
  Advance(2.1);
  Tap("MenuButton");
  Advance(0.1);
  // Half covered after 0.1 s means fully covered at about 0.2 s if the alpha rises evenly, so the
  // scene is still the game's here and the menu's at 0.25 s. One frame moves the alpha by about
  // 0.08, which the tolerance takes in.
  EXPECT_NEAR(Cover(), 0.5f, 0.1f);
  EXPECT_EQ(ManagerScenes::activeScene, "TestLevel");
  Advance(0.15);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(TestLevel::Find(), nullptr);
  Advance(0.35);
  EXPECT_EQ(Cover(), 0);
  EXPECT_NE(Active("OptionsButton"), nullptr) << "the menu layout";
}

}  // namespace
