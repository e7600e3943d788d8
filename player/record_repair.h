// Puts a record read from the save file back inside what the game can use. The file may come
// from an older build, a hand edit or a damaged disk: each value out of range is mended on its
// own, with a warning, and the rest of the record is kept as it was.
#pragma once
#include <string>

#include "player/user.h"

namespace RecordRepair {

// Mends user in place: tickets into 0..Main::MaximumMoney, an unknown language replaced by
// deviceCode (the device language's game code), repeated cards dropped (the first one stays).
// Returns the number of repairs made.
int Repair(User& user, const std::string& deviceCode);

}  // namespace RecordRepair
