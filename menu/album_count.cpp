/*
 * Counts which of a host's cards are in the player record each frame, and rewrites the label only
 * when the number changes.
 */
#include "menu/album_count.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "menu/activities.h"
#include "player/manager_user.h"

int AlbumCount::Collected() const {
  const auto& items = ManagerUser::UserInfo.Items;
  int         n     = 0;
  for (int id : Menu::Activities::CardsOfHost(host)) n += std::find(items.begin(), items.end(), id) != items.end();
  return n;
}

void AlbumCount::LateUpdate() {
  int n = Collected();
  // shown_ starts at -1, so even a count of 0 is written the first time.
  if (n == shown_) return;
  shown_ = n;
  if (auto* text = gameObject().GetComponent<engine::Text>())
    text->text = std::to_string(n) + "/" + std::to_string(Menu::Activities::CardsOfHost(host).size());
}
