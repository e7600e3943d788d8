// The fourteen activities of the menu, in the order their buttons appear: the folder that names
// their pictures, the scene a button opens, the host who presents them and the two cards a
// level game awards. The menu, the card album and the award display all read this one table.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/level.h"

namespace Menu {

struct Activity {
  std::string_view           folder;       // "memory": GameButtons/<folder> and the button's name
  std::string_view           scene;        // the scene the button opens
  std::optional<Level::Train> host;        // none for painting and the jigsaw
  bool                       levelGame;    // a Level: raises the level events, earns tickets and cards
  std::array<int, 2>         cards;        // the card ids it awards; -1 for none
  std::string_view           instruction;  // the spoken instruction's clip name

  std::string ButtonPicture() const { return "GameButtons/" + std::string(folder); }
  std::string ButtonName() const { return std::string(scene); }  // scripts tap it by the scene it opens
};

class Activities {
 public:
  static constexpr int kCardCount = 24;  // ids 0 .. 23, two per level game
  static constexpr int kHostCount = 3;   // Varrow, Pimsy, Gandle (Level::Train order)

  static const std::vector<Activity>& All();            // in menu order
  static const Activity* ByScene(std::string_view scene);  // null when no activity opens it
  static const Activity* ByCard(int id);                // the activity awarding that card, or null
  static std::optional<Level::Train> HostOfScene(std::string_view scene);
  // The eight card ids of a host's album page: its games in menu order, two cards each.
  static std::vector<int> CardsOfHost(Level::Train host);
  static std::string_view HostName(Level::Train host);  // "Varrow", "Pimsy", "Gandle"
};

}  // namespace Menu
