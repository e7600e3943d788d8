// The card album: what a page shows for the record's cards, what it says when it opens, and
// how its cards answer a press.
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "level/desplegable.h"
#include "menu/card_button.h"
#include "menu/card_menu.h"
#include "tests/menu/menu_fixture.h"

namespace {

using Menu::CardButton;

// Opens the menu with a chosen set of collected cards, taps an album button and checks what the
// page shows, says and plays. OpenMenuWith puts the cards in the record after Boot and before the
// Menu scene opens, then keeps the album component for the tests. Restart ends a run, and what was
// saved in the record carries over to the next one.
class Album : public MenuFixture {
 protected:
  void OpenMenuWith(std::vector<std::int32_t> items) {
    Boot();
    ManagerUser::UserInfo.Items = std::move(items);
    ManagerUser::UserInfo.FirstTime = false;  // no welcome in the narration queue
    Open("Menu");
    album_ = engine::GameObject::Find("MenuOverlay")->GetComponent<Menu::CardMenu>();
    ASSERT_NE(album_, nullptr);
  }
  // Call only while the page is open and the card is shown: Active gives null for an object that
  // is not.
  CardButton* Slot(const std::string& name) { return Active(name)->GetComponent<CardButton>(); }
  Menu::CardMenu* album_ = nullptr;
};

TEST_F(Album, AFullPageTurnsItsMainCardUpAndPutsTheStarTrainAway) {
  // Gandle's page holds cards 10 .. 17.
  struct Case {
    std::vector<std::int32_t> items;
    // Both cases hold eight cards, but in the second, card 3 is Pimsy's and 17 is missing, so
    // counting cards would not be enough.
    bool                      complete;
  } cases[] = {{{10, 11, 12, 13, 14, 15, 16, 17}, true}, {{10, 11, 12, 13, 14, 15, 16, 3}, false}};
  for (const Case& c : cases) {
    OpenMenuWith(c.items);
    Tap("Album_Gandle");
    CardButton* main = Slot("MainCard");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->activated, c.complete);
    EXPECT_EQ(main->front->activeSelf(), c.complete);
    EXPECT_EQ(main->back->activeSelf(), !c.complete) << "face down over the centre picture";
    EXPECT_EQ(Active("StarTrain") != nullptr, !c.complete);
    const Menu::Setup& page = album_->setups[2];
    EXPECT_EQ(main->imageFront->sprite, c.complete ? page.mainCard.image : nullptr);
    if (!c.complete) {
      EXPECT_EQ(main->imageCenter->sprite, page.centerCard);
    }
    // Slots follow the page's card order from 0, so Card7 holds 10 + 7 = 17 and Card6 holds 16,
    // which both cases have.
    EXPECT_EQ(Slot("Card7")->activated, c.complete) << "card 17 sits in the last slot";
    EXPECT_TRUE(Slot("Card6")->activated);
    EXPECT_NE(Active("Gandle"), nullptr);
    EXPECT_EQ(Active("Varrow"), nullptr) << "one host per page";
    Restart();
  }
}

TEST_F(Album, APageOpenedForTheFirstTimeAlsoIntroducesItsHost) {
  OpenMenuWith({});
  // Empties the narration channel, so the list below holds only what the page itself says.
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  Tap("Album_Varrow");
  EXPECT_EQ(Narrations(), (std::vector<std::string>{"albumVarrow", "introVarrow"}));
  // Each host has its own flag: opening Varrow's page uses up his introduction and leaves Pimsy's
  // waiting.
  EXPECT_FALSE(ManagerUser::UserInfo.FirstTimeVarrow);
  EXPECT_TRUE(ManagerUser::UserInfo.FirstTimePimsy);
  EXPECT_FALSE(Desplegable::Instance()->groupDisplay->activeSelf()) << "the drop-down steps aside";

  Tap("AlbumClose");
  EXPECT_EQ(Active("Album"), nullptr);
  EXPECT_TRUE(Desplegable::Instance()->groupDisplay->activeSelf());
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  Tap("Album_Varrow");
  EXPECT_EQ(Narrations(), std::vector<std::string>{"albumVarrow"});

  Restart();  // the flag is in the saved record
  OpenMenuWith({});
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  Tap("Album_Varrow");
  EXPECT_EQ(Narrations(), std::vector<std::string>{"albumVarrow"});
}

TEST_F(Album, APressAnimatesEveryCardAndSoundsOnlyACollectedOne) {
  OpenMenuWith({6});  // Varrow's first slot
  Tap("Album_Varrow");
  Advance(1);
  // Varrow's cards begin 6, 7, so with only 6 collected Card0 is face up and Card1 is not.
  for (const char* name : {"Card1", "Card0"}) {
    CardButton* card = Slot(name);
    bool        up   = std::string(name) == "Card0";
    ASSERT_EQ(card->activated, up);
    auto before = Effects().size();
    Tap(name);
    EXPECT_TRUE(card->cardAnimControl->IsInState(card->cardAnimation)) << name;
    // Compared with the count before the tap, as sounds from earlier taps may still be listed.
    EXPECT_EQ(Effects().size(), before + (up ? 1 : 0)) << name;
  }
  EXPECT_TRUE(Has(Effects(), "cardFlip"));
}

}  // namespace
