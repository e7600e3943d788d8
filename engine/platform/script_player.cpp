// TEMP scaffold.
#include "engine/platform/script_player.h"
namespace engine {
bool ScriptPlayer::Load(const std::string&) { return false; }
bool ScriptPlayer::Parse(const std::string&, const std::string&) { return false; }
void ScriptPlayer::Tick() {}
void ScriptPlayer::Fail(const ScriptCommand&, const std::string&) {}
bool ScriptPlayer::Run(ScriptCommand&) { return true; }
}  // namespace engine
