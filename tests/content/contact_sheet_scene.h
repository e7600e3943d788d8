// "ContactSheet": every shared picture and the three hosts' figures laid out on one screen, to
// look at the whole set together. Used by tests and screenshots only.
#pragma once
#include <string>
#include <vector>

namespace contact_sheet {

inline constexpr const char* kScene = "ContactSheet";

// The shared pictures the sheet shows, by resource name.
const std::vector<std::string>& Pictures();
// The hosts' figures the sheet plays, by resource name.
const std::vector<std::string>& Figures();

void Register();  // the scene builder, under kScene; pictures from the cooked game assets

}  // namespace contact_sheet
