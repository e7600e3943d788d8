// Every scene the application runs, registered with the engine before the run starts, and the
// one it opens first.
#pragma once

namespace railbury {

// The splash: it creates the persistent singletons, then leads to the lobby.
extern const char* const kFirstScene;

// The splash, lobby and menu, and the panels opened on top of them (finish screen, language
// panel, parental gate).
void RegisterScenes();

}  // namespace railbury
