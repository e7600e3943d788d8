// The application's bootstrap and global settings holder. Its constants come first; the
// singleton's start-up and its reactions to the level events are built around them.
#pragma once
#include <array>
#include <string_view>

class Main {
 public:
  static constexpr std::string_view GameName     = "Railbury";  // part of the save file's name
  static constexpr int              InitialMoney = 30;          // tickets of a new player record
  static constexpr int              MaximumMoney = 99;          // ceiling of the ticket counter
  // The language codes the language panel offers and the player record accepts, in this order.
  static constexpr std::array<std::string_view, 10> Languages{"br", "es", "en", "it", "de",
                                                              "fr", "ru", "pt", "la", "pl"};
};
