// The back key and the return button on the road: pressed while a scene change is still under
// way, and over each thing that can lie on the menu. Only the bare menu quits.
#include "engine/platform/application.h"
#include "frame/transition.h"
#include "level/desplegable.h"
#include "menu/card_menu.h"
#include "promo/more_apps_button.h"
#include "tests/menu/menu_fixture.h"

namespace {

class BackKey : public MenuFixture {
 protected:
  // Memory as a stand-in that lasts, so nothing but the key can end it.
  void SetUp() override {
    MenuFixture::SetUp();
    engine::SceneManager::Register("Memory", [](engine::Scene&) {
      engine::GameObject* cam = engine::GameObject::Create("Main Camera");
      cam->transform().SetLocalPosition({0, 0, -10});
      cam->AddComponent<engine::Camera>()->orthographicSize = 3.75f;
      auto* game     = engine::GameObject::Create("MemoryGame")->AddComponent<StandInGame>();
      game->endAfter = 60;
      game->train    = Level::Train::Pimsy;
    });
  }
  void BackAndSettle() {
    engine::Input::InjectBack();
    Frames(2);
  }
};

// Pressed just after the game has started, while the screen is still uncovering: the request
// waits for the change to end, and the menu comes with its music.
TEST_F(BackKey, PressedWhileAGameIsStillUncoveringStillReachesTheMenuWithMusic) {
  Boot();
  Open("Menu");
  for (bool backKey : {true, false}) {
    SCOPED_TRACE(backKey ? "back key" : "return button's action");
    const int from = LogSize();
    Tap("Memory");
    ASSERT_GE(SecondsUntil("level_start Memory", from, 1), 0) << LogSince(from);
    ASSERT_TRUE(Transition::Instance()->changing()) << "the game's screen is still uncovering";
    Advance(0.05);
    if (backKey) engine::Input::InjectBack();
    else Desplegable::Instance()->CallbackReturn();  // the cover keeps the finger off the button itself
    Frames(1);
    EXPECT_NE(LineOf("waits for the change to Memory", from), -1) << LogSince(from);
    ASSERT_TRUE(WaitForScene("Menu", 2)) << LogSince(from);
    Advance(0.6);
    EXPECT_FALSE(Transition::Instance()->changing());
    EXPECT_TRUE(Has(Names(ManagerSound::BackgroundsL), "menu")) << "the menu's music plays";
    EXPECT_NE(Active("OptionsButton"), nullptr) << "the corner menu is in its menu layout";
    EXPECT_EQ(Active("ReturnButton"), nullptr);
    EXPECT_FALSE(engine::Application::quitRequested());
  }
}

// A game button pressed, then back while the menu is being covered: the game still comes.
TEST_F(BackKey, DuringTheCoverOfAGameTheMenuDoesNotQuit) {
  Boot();
  Open("Menu");
  Tap("Memory");
  Frames(3);
  BackAndSettle();
  EXPECT_EQ(LineOf("APPLICATION QUIT BUTTON"), -1);
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_TRUE(WaitForScene("Memory", 1));
}

// Every layer over the menu closes on back, the topmost first, before the menu itself quits.
TEST_F(BackKey, ClosesTheAwardTheAlbumTheBannerAndThePanelInTurnThenQuits) {
  Boot();
  Menu::Controller::hasToGiveCard = true;
  Menu::Controller::score.level   = "Memory";
  Open("Menu");
  Menu::Controller* menu = Menu::Controller::instance.Get();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->rewardObject->activeSelf()) << "the card award shows";
  Menu::CardMenu* album = menu->album.Get();
  MoreAppsButton* more  = menu->moreApps.Get();
  ASSERT_NE(album, nullptr);
  ASSERT_NE(more, nullptr);
  album->OpenMenu(1);
  more->OpenPanel();
  more->bannerObject->SetActive(true);
  Frames(1);

  struct Layer {
    const char*                              what;
    std::function<bool()>                    shown;
  } layers[] = {
      {"card award", [&] { return menu->rewardObject->activeSelf(); }},
      {"album page", [&] { return album->show->activeSelf(); }},
      {"banner", [&] { return more->bannerObject->activeSelf(); }},
      {"more-apps panel", [&] { return more->moreAppsPanel->activeSelf(); }},
  };
  for (std::size_t i = 0; i < std::size(layers); ++i) {
    SCOPED_TRACE(layers[i].what);
    ASSERT_TRUE(layers[i].shown());
    BackAndSettle();
    EXPECT_FALSE(layers[i].shown()) << "closed by back";
    for (std::size_t j = i + 1; j < std::size(layers); ++j)
      EXPECT_TRUE(layers[j].shown()) << layers[j].what << " under it stays";
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_EQ(ActiveScene(), "Menu");
  }
  BackAndSettle();
  EXPECT_TRUE(engine::Application::quitRequested()) << "the bare menu quits";
}

}  // namespace
