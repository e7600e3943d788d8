// The menu as it opens: its welcome, its music, the tickets, the buttons it offers and the
// back key.
#include "engine/platform/application.h"
#include "engine/ui/text.h"
#include "localization/lenguage.h"
#include "promo/parental_control.h"
#include "tests/menu/menu_fixture.h"

namespace {

// Opens the menu under different records, scene lists and panels, and reads the result from the
// log, the live sounds and the objects on screen. The order matters: booting creates the
// singletons and the user record, so a test changes the record after Boot and before it opens the
// menu. The back key is injected as input and takes effect only when frames are stepped.
class MenuStart : public MenuFixture {};

TEST_F(MenuStart, TheWelcomeIsSpokenOnTheFirstVisitOfARecordOnly) {
  Boot();
  Open("Menu");
  EXPECT_TRUE(Has(Narrations(), "welcomeMenu"));
  EXPECT_TRUE(Has(Names(ManagerSound::BackgroundsL), "menu"));
  EXPECT_FALSE(ManagerUser::UserInfo.FirstTime);

  Open("Lobby");
  Open("Menu");
  EXPECT_FALSE(Has(Narrations(), "welcomeMenu")) << "a later visit of the same run";
  EXPECT_FALSE(Has(Narrations(), "welcomeLobby")) << "the menu stops the lobby's narration";

  // The folders stay while the statics are reset, so what the second run knows of the first comes
  // from the saved record.
  Restart();
  Boot();
  Open("Menu");
  EXPECT_FALSE(Has(Narrations(), "welcomeMenu")) << "a later run with the same record";
  EXPECT_NE(LineOf("Menu post start"), -1);
}

TEST_F(MenuStart, StartsInOrderAndShowsTheTicketCount) {
  Boot();
  // Set between the boot and the menu, so the label has the amount when the scene starts.
  ManagerUser::UserInfo.Money = 57;
  Open("Menu");
  // Only the first position is tested against -1. A missing later line would also be -1 and fail
  // its comparison, as the position before it is at least 0.
  int pre = LineOf("Menu pre start"), offers = LineOf("ManagerAds: Open menu"), post = LineOf("Menu post start");
  ASSERT_NE(pre, -1);
  EXPECT_LT(pre, offers) << "with no card due the offers come at once";
  EXPECT_LT(offers, post);
  engine::GameObject* money = Active("Money");
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->GetComponent<engine::Text>()->text, "57");
  EXPECT_EQ(Menu::Controller::instance->gameObject().name(), "MenuController");
}

TEST_F(MenuStart, OffersAButtonOnlyForTheGamesWhoseSceneExists) {
  engine::SceneManager::Reset();
  RegisterRoadScenes(std::vector<std::string>{"Memory", "Paint", "Racing"});
  Boot();
  Open("Menu");
  for (const Menu::Activity& a : Menu::Activities::All()) {
    bool expected = a.scene == "Memory" || a.scene == "Paint" || a.scene == "Racing";
    EXPECT_EQ(Active(a.ButtonName()) != nullptr, expected) << a.ButtonName();
  }
}

TEST_F(MenuStart, BackClosesAnOpenLanguagePanelAndOtherwiseQuits) {
  Boot();
  Open("Menu");
  // Merged into the running scene, so Menu stays the active one beneath the panel.
  ManagerScenes::LoadSceneAdditiveMerge("Lenguage");
  Frames(2);
  ASSERT_TRUE(Menu::Lenguage::instance);

  engine::Input::InjectBack();
  Frames(2);
  EXPECT_FALSE(Menu::Lenguage::instance) << "the panel is closed";
  EXPECT_EQ(ActiveScene(), "Menu");
  EXPECT_EQ(LineOf("APPLICATION QUIT BUTTON"), -1);
  EXPECT_FALSE(engine::Application::quitRequested());

  // With no panel left to close, the same key now reaches the menu itself.
  engine::Input::InjectBack();
  Frames(1);
  EXPECT_NE(LineOf("APPLICATION QUIT BUTTON"), -1);
  EXPECT_TRUE(engine::Application::quitRequested());
}

// A parental gate over the menu closes on back, and an advert on screen keeps the key for itself:
// neither quits the game.
TEST_F(MenuStart, BackClosesTheGateAndLeavesAnAdvertToItself) {
  Boot();
  Open("Menu");
  ParentalControl::Open([] {});
  Frames(3);
  ASSERT_NE(ParentalControl::instance(), nullptr);
  engine::Input::InjectBack();
  Frames(3);
  EXPECT_EQ(ParentalControl::instance(), nullptr);
  EXPECT_FALSE(engine::Application::quitRequested());

  ManagerAds::advertShowing = true;
  engine::Input::InjectBack();
  Frames(2);
  // Lowered before the checks, since ResetStatics does not touch this flag and it would otherwise
  // stay raised for later tests.
  ManagerAds::advertShowing = false;
  EXPECT_EQ(LineOf("APPLICATION QUIT BUTTON"), -1);
  EXPECT_FALSE(engine::Application::quitRequested());
}

}  // namespace
