#include "engine/input/pointer_router.h"
#include "engine/platform/application.h"
#include "engine/platform/object_locator.h"
#include "engine/platform/script_player.h"
#include "engine/ui/grid_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class UiTapName : public ui_test::UiFixture {
 protected:
  // Runs a script through the headless player, a frame at a time, as the application does.
  void Play(const std::string& script) {
    ScriptPlayer player;
    ASSERT_TRUE(player.Parse(script, "ui.script")) << player.error();
    for (int i = 0; i < 600 && !player.finished(); ++i) {
      player.Tick();
      Application::Step();
    }
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.failed()) << player.error();
  }
};

// The player finds UI buttons by name at their rectangle's centre, also where a layout group
// placed them and nothing has been drawn yet.
TEST_F(UiTapName, TapNamePressesUiButtonsWhereTheyAre) {
  Resize(2340, 1080);
  Canvas* canvas = MakeCanvas();
  int     play = 0, card = 0, decoy = 0;
  Button* button = MakeButton(&canvas->gameObject(), "PlayButton", {}, {160, 80}, &play);
  button->gameObject().GetComponent<RectTransform>()->PlaceAt({1, 1}, {-40, -40}, {160, 80});
  MakeButton(&canvas->gameObject(), "Decoy", {}, {2000, 2000}, &decoy)->gameObject().SetSiblingIndex(0);

  RectTransform* grid = RectTransform::Create("Grid", &canvas->gameObject());
  grid->PlaceAt({0.5f, 0.5f}, {-300, 0}, {330, 220});
  grid->gameObject().AddComponent<GridLayoutGroup>()->spacing = {10, 10};
  for (int i = 0; i < 6; ++i)
    MakeButton(&grid->gameObject(), "Card" + std::to_string(i), {}, {1, 1}, i == 5 ? &card : nullptr);

  Play("tap-name Card5\nwait 0.1\ntap-name PlayButton\nwait 0.1\n");
  std::optional<Vec2> at = ObjectLocator::ScreenPointOf(*GameObject::Find("PlayButton"));
  ASSERT_TRUE(at.has_value());
  float s = canvas->currentScale();
  EXPECT_TRUE(ui_test::Near(*at, {2340 - 120 * s, 1080 - 80 * s}));
  EXPECT_EQ(play, 1);
  EXPECT_EQ(card, 1) << "the last card of the second row";
  EXPECT_EQ(decoy, 0) << "the big button behind took nothing";
}

// A button half hidden behind another graphic that takes touches is tapped where it shows.
TEST_F(UiTapName, TapNamePressesAPartlyCoveredButtonWhereItShows) {
  Canvas* canvas = MakeCanvas();
  int     hidden = 0, cover = 0;
  MakeButton(&canvas->gameObject(), "Hidden", {0, 0}, {200, 100}, &hidden);
  MakeButton(&canvas->gameObject(), "Cover", {-50, 0}, {120, 140}, &cover);  // over its centre and left

  Play("tap-name Hidden\nwait 0.1\n");
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(cover, 0);
  std::optional<Vec2> at = ObjectLocator::ScreenPointOf(*GameObject::Find("Hidden"));
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(PointerRouter::ObjectAt(*at), GameObject::Find("Hidden"));
}

}  // namespace
