/*
 * Names the scene the run opens first and calls each module's own registration function, the menu
 * and its panels before the games. The program's main calls it once, before the engine starts.
 */
#include "app/scenes.h"

#include "games/colouring/colouring_scene.h"
#include "games/counting/counting_scene.h"
#include "games/jigsaw/puzzle_scene.h"
#include "games/memory/memory_scene.h"
#include "games/painting/paint_scene.h"
#include "games/pet-care/tamagochi_scene.h"
#include "games/piano/piano_scene.h"
#include "games/racing/racing_scene.h"
#include "games/rotation/rotation_scene.h"
#include "games/safari/safari_scene.h"
#include "games/sums/sums_scene.h"
#include "games/tracing/tracing_scene.h"
#include "games/symbol-search/colors_scene.h"
#include "games/washing/washing_scene.h"
#include "level/finish_screen_scene.h"
#include "localization/lenguage_scene.h"
#include "menu/menu_scenes.h"
#include "promo/parental_control_scene.h"
#include "promo/privacy_statement.h"

namespace railbury {

// The header declares it extern; without that, a const at namespace scope would be private to this
// source.
const char* const kFirstScene = MenuScenes::kSplash;

void RegisterScenes() {
  MenuScenes::Register();
  RegisterFinishScreenScene();
  Menu::RegisterLenguageScene();
  RegisterParentalControlScene();
  RegisterPrivacyScene();
  // The games: the menu shows a button for each scene registered here.
  FindPairs::RegisterScene();
  // Several namespaces differ from their folders under games/, so look for a scene by its include.
  // A new game needs both an include and a call here.
  Areas::RegisterScene();
  Counting::RegisterScene();
  Puzzle::RegisterScene();
  Paint::RegisterScene();
  Tamagochi::RegisterScene();
  Piano::RegisterScene();
  Safari::RegisterScene();
  MatchRotation::RegisterScene();
  Washing::RegisterScene();
  Sums::RegisterScene();
  Tracing::RegisterScene();
  Crosswords::RegisterScene();
  Racing::RegisterScene();
}

}  // namespace railbury
