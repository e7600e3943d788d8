// The first scene until the game's own scenes exist: the town's title over its hills, and a
// little train that puffs along the rails and hops when it is tapped.
#pragma once

namespace railbury {

inline constexpr const char* kTitleScene = "Title";
void RegisterTitleScene();

}  // namespace railbury
