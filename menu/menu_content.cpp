/*
 * Turns the activities table into the lists of cards and album pages that the menu scene uses.
 * Both loops run over the table's counts, and file names are built from card ids and host names,
 * so a renamed host needs its pictures and narration renamed too.
 */
#include "menu/menu_content.h"

#include <array>
#include <string>

#include "engine/platform/resources.h"
#include "menu/activities.h"

namespace MenuContent {

using engine::Resources;

std::vector<Menu::Card> RewardCards() {
  auto                    flip = Resources::LoadClip("Sounds/cardFlip");
  std::vector<Menu::Card> cards;
  for (int id = 0; id < Menu::Activities::kCardCount; ++id) {
    // A card that no game awards is still added, with an empty scene, so that later ids keep
    // matching their positions.
    const Menu::Activity* game = Menu::Activities::ByCard(id);
    cards.push_back({id, game ? std::string(game->scene) : std::string(),
                     Resources::LoadSprite("Cards/card_" + std::to_string(id)), flip});
  }
  return cards;
}

std::vector<Menu::Setup> AlbumPages() {
  auto                     back   = Resources::LoadSprite("Cards/back");
  auto                     center = Resources::LoadSprite("Cards/center");
  auto                     cheer  = Resources::LoadClip("Sounds/levelUp");
  std::array<Menu::Setup::Picture, 4> symbols;
  for (std::size_t k = 0; k < symbols.size(); ++k) symbols[k] = Resources::LoadSprite("Cards/symbol_" + std::to_string(k));
  std::vector<Menu::Setup> pages;
  for (int id = 0; id < Menu::Activities::kHostCount; ++id) {
    auto              host = Level::Train(id);
    const std::string name(Menu::Activities::HostName(host));
    Menu::Setup       page;
    page.id         = id;
    page.voiceAudio = Resources::LoadClip("Narrations/br/album" + name);
    // Main cards are numbered after the ordinary ones, so host 2 gets kCardCount + 2 and clashes
    // with no collectable card.
    page.mainCard   = {Menu::Activities::kCardCount + id, "", Resources::LoadSprite("Cards/main_" + name), cheer};
    page.starTrain  = Resources::LoadSprite("Cards/star_" + name);
    page.cardBack   = back;
    page.background = Resources::LoadSprite("Cards/background_" + name);
    page.centerCard = center;
    page.symbols    = symbols;
    std::vector<int> ids = Menu::Activities::CardsOfHost(host);
    // Stops at the shorter list: extra ids are dropped, and unfilled places keep the values Setup
    // gave them.
    for (std::size_t k = 0; k < page.cardIds.size() && k < ids.size(); ++k) page.cardIds[k] = ids[k];
    pages.push_back(page);
  }
  return pages;
}

}  // namespace MenuContent
