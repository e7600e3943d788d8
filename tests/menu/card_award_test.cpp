// A finished game's card: decided at the level's end, handed out when the menu next starts,
// shown flying in and hiding towards its host, and the menu offers after it.
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "tests/menu/menu_fixture.h"

namespace {

class CardAward : public MenuFixture {
 protected:
  // From the menu: plays the game of that button to its end and back to the menu, by itself
  // when a card is due, through the finish screen's return button otherwise.
  void Finish(const std::string& button, const std::string& scene, bool cardDue = true) {
    ASSERT_EQ(ActiveScene(), "Menu");
    int from = LogSize();
    Tap(button);
    ASSERT_TRUE(WaitForScene(scene, 1)) << "the button leads to " << scene << "\n" << LogSince(from);
    menuFrom_ = LogSize();
    if (!cardDue) {
      Advance(3);
      ASSERT_EQ(ActiveScene(), scene) << "no card: the finish screen waits for the player";
      Tap("MenuButton");  // the finish screen's way back
    }
    ASSERT_TRUE(WaitForScene("Menu", 5)) << "back to the menu\n" << LogSince(from);
    Frames(1);  // the menu starts
  }
  int menuFrom_ = 0;
};

TEST_F(CardAward, FirstAndSecondCompletionsEarnTheGamesTwoCardsAndTheThirdNone) {
  Boot();
  Open("Menu");
  struct Round {
    std::vector<std::int32_t> items;
    bool                      shown;
  } rounds[] = {{{4}, true}, {{4, 5}, true}, {{4, 5}, false}};
  for (const Round& r : rounds) {
    Finish("Memory", "Memory", r.shown);
    EXPECT_EQ(ManagerUser::UserInfo.Items, r.items);
    EXPECT_FALSE(Menu::Controller::hasToGiveCard);
    Menu::Controller* menu = Menu::Controller::instance.Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->rewardObject->activeSelf(), r.shown);
    if (r.shown) {
      EXPECT_EQ(menu->rewardImage->sprite, menu->rewardCards[std::size_t(r.items.back())].image);
      EXPECT_EQ(menu->animator->GetInteger("hideAnimation"), 2) << "Memory is Pimsy's";
      EXPECT_NE(LineOf("Train name: Pimsy", menuFrom_), -1);
    }
    Advance(4.5);
  }
  EXPECT_EQ(ManagerUser::GetScoreLevel("Memory")->counter, 3);
}

TEST_F(CardAward, MenuOffersComeFourPointTwoSecondsAfterAnAwardAndAtOnceWithout) {
  Boot();
  Open("Menu");
  Finish("Washing", "Washing");
  ASSERT_EQ(ManagerUser::UserInfo.Items, std::vector<std::int32_t>{8});
  int    start = LineOf("Menu pre start", menuFrom_);
  ASSERT_NE(start, -1);
  EXPECT_LT(LineOf("Pre show banner", start), LineOf("After show banner", start));
  EXPECT_EQ(LineOf("ManagerAds: Open menu", start), -1) << "not at the menu's start";
  double wait = SecondsUntil("ManagerAds: Open menu", start, 6);
  EXPECT_NEAR(wait, 4.2, 0.05);
  EXPECT_LT(LineOf("Inside show banner", start), LineOf("ManagerAds: Open menu", start));

  // The award is over by then: the card went, the display is off again.
  EXPECT_FALSE(Menu::Controller::instance->rewardObject->activeSelf());
  EXPECT_EQ(Menu::Controller::instance->animator->currentStateName(), "HideVarrow");

  Advance(1);
  Finish("Washing", "Washing");
  Advance(2.5);  // the award takes the screen meanwhile
  Finish("Washing", "Washing", false);  // the third: no card
  start = LineOf("Menu pre start", menuFrom_);
  EXPECT_LT(LineOf("ManagerAds: Open menu", start), LineOf("Menu post start", start));
}

TEST_F(CardAward, AGameWithEveryCardCollectedShowsNothingButStillClearsAndOffers) {
  Boot();
  ManagerUser::UserInfo.Items = {22, 23};
  Open("Menu");
  Finish("Racing", "Racing");  // a card is asked for: its first completion
  EXPECT_EQ(ManagerUser::UserInfo.Items, (std::vector<std::int32_t>{22, 23}));
  EXPECT_FALSE(Menu::Controller::hasToGiveCard);
  EXPECT_FALSE(Menu::Controller::instance->rewardObject->activeSelf());
  EXPECT_NEAR(SecondsUntil("ManagerAds: Open menu", menuFrom_, 6), 4.2, 0.05);
}

TEST_F(CardAward, TheCardHidesTowardsTheHostOfTheFinishedGame) {
  Boot();
  Open("Menu");
  Menu::Controller* menu = Menu::Controller::instance.Get();
  struct Case {
    const char* scene;
    const char* host;
    int         hideAnimation;
  } cases[] = {{"Tamagochi", "Varrow", 0}, {"Counting", "Gandle", 1}, {"Rotation", "Pimsy", 2}};
  for (const Case& c : cases) {
    Menu::Controller::score = Score(c.scene, 1, 1);  // the level itself has gone with its scene
    int from                = LogSize();
    menu->HideCardAnimation();
    EXPECT_EQ(menu->animator->GetInteger("hideAnimation"), c.hideAnimation) << c.scene;
    EXPECT_NE(LineOf(std::string("Train name: ") + c.host, from), -1) << c.scene;
  }
}

}  // namespace
