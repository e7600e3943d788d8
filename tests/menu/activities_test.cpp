// The one table behind the menu's buttons, the card deck and the album pages.
#include <set>

#include "menu/activities.h"
#include "menu/menu_content.h"
#include "tests/menu/menu_fixture.h"

namespace {

using Menu::Activities;
using Train = Level::Train;

// Checks the activity table against its own lookups, then checks that the card deck and the album
// pages give the same ids as the table. The 24 cards, 0 to 23, are split into eights among three
// hosts, and each belongs to a single level game.
class ActivitiesTable : public MenuFixture {};

TEST_F(ActivitiesTable, EveryCardBelongsToOneLevelGameAndEveryPageHoldsItsHostsEight) {
  std::set<int> seen;
  for (const Menu::Activity& a : Activities::All()) {
    EXPECT_EQ(a.levelGame, a.host.has_value()) << a.folder << ": a level game has a host";
    EXPECT_EQ(Activities::ByScene(a.scene), &a);
    for (int id : a.cards) {
      if (!a.levelGame) {
        // Rows that are not level games keep their card places filled with -1, which must not
        // reach the set of seen ids.
        EXPECT_EQ(id, -1) << a.folder;
        continue;
      }
      EXPECT_TRUE(seen.insert(id).second) << "card " << id << " listed twice";
      EXPECT_EQ(Activities::ByCard(id), &a);
    }
  }
  // The inserts above catch a card listed twice; this catches one left out or out of range.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
  EXPECT_EQ(Activities::CardsOfHost(Train::Varrow), (std::vector<int>{6, 7, 8, 9, 20, 21, 22, 23}));
  EXPECT_EQ(Activities::CardsOfHost(Train::Pimsy), (std::vector<int>{0, 1, 2, 3, 4, 5, 18, 19}));
  EXPECT_EQ(Activities::CardsOfHost(Train::Gandle), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(Activities::ByScene("Lobby"), nullptr);
}

TEST_F(ActivitiesTable, TheDeckAndThePagesAreBuiltFromIt) {
  std::vector<Menu::Card> deck = MenuContent::RewardCards();
  ASSERT_EQ(deck.size(), 24u);
  for (std::size_t i = 0; i < deck.size(); ++i) {
    EXPECT_EQ(deck[i].id, int(i)) << "ids are places";
    EXPECT_EQ(deck[i].level, Activities::ByCard(int(i))->scene);
  }
  std::vector<Menu::Setup> pages = MenuContent::AlbumPages();
  ASSERT_EQ(pages.size(), 3u);
  for (const Menu::Setup& page : pages) {
    std::vector<int> ids(page.cardIds.begin(), page.cardIds.end());
    // A page's id is the number of its host's Train value, so the cast leads back to the host's
    // cards, in the same order.
    EXPECT_EQ(ids, Activities::CardsOfHost(Train(page.id)));
    ASSERT_TRUE(page.voiceAudio);
    EXPECT_EQ(ManagerSound::ClipName(*page.voiceAudio), "album" + std::string(Activities::HostName(Train(page.id))));
  }
}

}  // namespace
