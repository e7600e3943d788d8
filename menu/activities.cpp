/*
 * Holds one fixed table of activities and answers lookups by scanning it from the top. The lookups
 * by scene and by card return a pointer into the table, or null when no row fits. HostOfScene and
 * CardsOfHost read the same rows, so a change to a row reaches them too.
 */
#include "menu/activities.h"

namespace Menu {

using Train = Level::Train;

const std::vector<Activity>& Activities::All() {
  // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
  // Card ids follow row order, two per level game, not host order.
  static const std::vector<Activity> table{
      {"painting", "Paint", std::nullopt, false, {-1, -1}, "instructionPainting"},
      {"jigsaw", "Puzzle", std::nullopt, false, {-1, -1}, "instructionJigsaw"},
      {"colouring", "Colouring", Train::Pimsy, true, {0, 1}, "instructionColouring"},
      {"piano", "Piano", Train::Pimsy, true, {2, 3}, "instructionPiano"},
      {"memory", "Memory", Train::Pimsy, true, {4, 5}, "instructionMemory"},
      {"pet-care", "Tamagochi", Train::Varrow, true, {6, 7}, "instructionPetCare"},
      {"washing", "Washing", Train::Varrow, true, {8, 9}, "instructionWashing"},
      {"counting", "Counting", Train::Gandle, true, {10, 11}, "instructionCounting"},
      {"sums", "Sums", Train::Gandle, true, {12, 13}, "instructionSums"},
      {"tracing", "Tracing", Train::Gandle, true, {14, 15}, "instructionTracing"},
      {"symbol-search", "Colors", Train::Gandle, true, {16, 17}, "instructionSymbolSearch"},
      {"rotation", "Rotation", Train::Pimsy, true, {18, 19}, "instructionRotation"},
      {"safari", "Safari", Train::Varrow, true, {20, 21}, "instructionSafari"},
      {"racing", "Racing", Train::Varrow, true, {22, 23}, "instructionRacing"},
  };
  return table;
}

const Activity* Activities::ByScene(std::string_view scene) {
  for (const Activity& a : All())
    if (a.scene == scene) return &a;
  return nullptr;
}

const Activity* Activities::ByCard(int id) {
  for (const Activity& a : All())
    if (a.cards[0] == id || a.cards[1] == id) return &a;
  return nullptr;
}

std::optional<Level::Train> Activities::HostOfScene(std::string_view scene) {
  const Activity* a = ByScene(scene);
  // An unknown scene and a scene without a host give the same empty result.
  return a ? a->host : std::nullopt;
}

std::vector<int> Activities::CardsOfHost(Level::Train host) {
  std::vector<int> ids;
  // An empty host never equals a real one, so the -1 fillers stay out. Pimsy gives 0 to 5, then 18
  // and 19.
  for (const Activity& a : All())
    if (a.host == host)
      for (int id : a.cards) ids.push_back(id);
  return ids;
}

std::string_view Activities::HostName(Level::Train host) {
  switch (host) {
    case Train::Varrow: return "Varrow";
    case Train::Pimsy: return "Pimsy";
    case Train::Gandle: return "Gandle";
  }
  return "Varrow";
}

}  // namespace Menu
