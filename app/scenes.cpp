#include "app/scenes.h"

#include "games/colouring/colouring_scene.h"
#include "games/counting/counting_scene.h"
#include "games/jigsaw/puzzle_scene.h"
#include "games/memory/memory_scene.h"
#include "games/painting/paint_scene.h"
#include "games/pet-care/tamagochi_scene.h"
#include "games/piano/piano_scene.h"
#include "games/racing/racing_scene.h"
#include "games/washing/washing_scene.h"
#include "level/finish_screen_scene.h"
#include "localization/lenguage_scene.h"
#include "menu/menu_scenes.h"
#include "promo/parental_control_scene.h"

namespace railbury {

const char* const kFirstScene = MenuScenes::kSplash;

void RegisterScenes() {
  MenuScenes::Register();
  RegisterFinishScreenScene();
  Menu::RegisterLenguageScene();
  RegisterParentalControlScene();
  // The games: the menu shows a button for each scene registered here.
  FindPairs::RegisterScene();
  Areas::RegisterScene();
  Counting::RegisterScene();
  Puzzle::RegisterScene();
  Paint::RegisterScene();
  Tamagochi::RegisterScene();
  Piano::RegisterScene();
  Washing::RegisterScene();
  Racing::RegisterScene();
}

}  // namespace railbury
