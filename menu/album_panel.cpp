// The card album: a wooden board over a dim veil, with the page picture, the host's figure, the
// star train and the main card on the left, four symbols over eight card slots on the right.
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "level/cheer_parts.h"
#include "menu/activities.h"
#include "menu/card_button.h"
#include "menu/card_menu.h"
#include "menu/menu_content.h"
#include "menu/menu_parts.h"
#include "menu/menu_widgets.h"
#include "menu/skeleton_animation_on_click.h"

namespace MenuParts {
namespace {

using engine::AnimatedProperty;
using engine::GameObject;
using engine::Vec2;
using namespace MenuWidgets;

constexpr Vec2  kBoard{1040, 690};
// Slot pitch is 124 + 22 = 146 across and 174 + 20 = 194 down, so the columns centre on x -83, 63,
// 209 and 355 and the rows on y 61 and -133.
constexpr Vec2  kSlot{124, 174};
constexpr Vec2  kSlotGap{22, 20};
constexpr Vec2  kSlotsCentre{136, -36};
constexpr float kLeftColumn = -318;

// An image the album fills in page by page.
engine::Image* Slot(engine::RectTransform* rect, bool preserveAspect = true) {
  // Starts fully transparent because it has no sprite yet; CardMenu's Picture turns it white once
  // a page supplies one.
  auto* image           = rect->gameObject().AddComponent<engine::Image>();
  image->preserveAspect = preserveAspect;
  image->raycastTarget  = false;
  image->color          = engine::Color::Clear();
  return image;
}

void Scale(engine::AnimationClip& clip, const std::string& path, const engine::AnimationCurve& curve) {
  clip.SetCurve(path, AnimatedProperty::ScaleX, curve);
  clip.SetCurve(path, AnimatedProperty::ScaleY, curve);
}

// A card: its face and its back (with the centre picture), and a little jump when pressed.
Menu::CardButton* Card(GameObject* parent, const std::string& name, Vec2 at, Vec2 size) {
  engine::RectTransform* rt     = Centred(name, parent, at, size);
  auto*                  button = rt->gameObject().AddComponent<Menu::CardButton>();

  engine::RectTransform* front = Stretched("Front", &rt->gameObject());
  auto*                  face  = front->gameObject().AddComponent<engine::Image>();
  engine::RectTransform* back  = Stretched("Back", &rt->gameObject());
  auto*                  cover = back->gameObject().AddComponent<engine::Image>();
  // The centre picture is a child of Back, so switching the back off for a collected card hides it
  // too.
  auto* center = Centred("Center", &back->gameObject(), {0, 0}, size * 0.62f)->gameObject().AddComponent<engine::Image>();
  center->preserveAspect = true;
  center->raycastTarget  = false;

  auto press = std::make_shared<engine::AnimationClip>(button->cardAnimation);
  // Both curves end at their starting values, scale 1 and angle 0, so a pressed card comes to rest
  // as it was.
  Scale(*press, "", Cheer::Smooth({{0, 1}, {0.12f, 1.12f}, {0.26f, 0.94f}, {0.4f, 1}}));
  press->SetCurve("", AnimatedProperty::RotationZ, Cheer::Smooth({{0, 0}, {0.12f, -6}, {0.26f, 4}, {0.4f, 0}}));
  auto* animator = rt->gameObject().AddComponent<engine::Animator>();
  animator->AddState("Rest", nullptr);
  // The state takes its name from cardAnimation, the string CardButton::OnPointerDown plays, so
  // the two must stay the same. loop is off so that one press gives one jump.
  animator->AddState(button->cardAnimation, press).loop = false;

  button->imageFront      = face;
  button->imageBack       = cover;
  button->imageCenter     = center;
  button->front           = &front->gameObject();
  button->back            = &back->gameObject();
  button->cardAnimControl = animator;
  // Comes after the handles are assigned, since Set paints and switches the two sides through
  // them. The card starts face down in the plain back colour until a page is loaded.
  button->Set(false, nullptr, nullptr);
  return button;
}

// Builds a host's figure that reacts to presses. The three hosts share one spot, so each starts
// switched off and CardMenu::LoadSetup turns on the one whose page is open.
GameObject* Figure(GameObject* board, Level::Train host, const char* sound) {
  const std::string        name(Menu::Activities::HostName(host));
  engine::SkeletonGraphic* figure = HostFigure(board, name, {kLeftColumn, -250}, 0.42f);
  figure->raycastTarget           = true;
  auto* react                     = figure->gameObject().AddComponent<SkeletonAnimationOnClick>();
  react->graphicUI                = figure;
  react->jumpSound                = engine::Resources::LoadClip(std::string("Sounds/") + sound);
  figure->gameObject().SetActive(false);
  return &figure->gameObject();
}

}  // namespace

Menu::CardMenu* BuildAlbum(GameObject* overlay) {
  GameObject* album = &Stretched("Album", overlay)->gameObject();
  album->SetActive(false);
  // The component sits on the overlay rather than on the album, so hiding the album does not
  // switch off the object that has to open it again.
  auto* menu = overlay->AddComponent<Menu::CardMenu>();

  Fill(album, "Veil", {kInk.r, kInk.g, kInk.b, 0.6f})->raycastTarget = true;  // the menu waits behind
  engine::RectTransform* boardRt = Centred("Board", album, {0, -4}, kBoard);
  Picture(boardRt, "UI/panel", false)->raycastTarget = true;
  GameObject* board = &boardRt->gameObject();

  // The page picture fills the board's cream inside.
  engine::RectTransform* page = Stretched("Page", board);
  // On a stretched rect a negative sizeDelta shrinks it: 1040 - 176.8 by 690 - 172.5 leaves 863.2
  // by 517.5.
  page->sizeDelta             = {-kBoard.x * 0.17f, -kBoard.y * 0.25f};
  page->anchoredPosition      = {0, kBoard.y * 0.008f};
  menu->background            = Slot(page, false);

  menu->starTrain = Slot(Centred("StarTrain", board, {kLeftColumn, 196}, {150, 150}));
  menu->mainCard  = Card(board, "MainCard", {kLeftColumn, 0}, {150, 210});
  menu->varrow    = Figure(board, Level::Train::Varrow, "scorePointsSound");
  menu->pimsy     = Figure(board, Level::Train::Pimsy, "goodAnswer");
  menu->gandle    = Figure(board, Level::Train::Gandle, "coins");

  for (int k = 0; k < 4; ++k) {
    // Same column formula as the cards below, so each symbol stands over its own column of two.
    Vec2 at{kSlotsCentre.x + (float(k) - 1.5f) * (kSlot.x + kSlotGap.x), 222};
    menu->symbols.push_back(Slot(Centred("Symbol" + std::to_string(k), board, at, {66, 66})));
  }
  for (int k = 0; k < 8; ++k) {
    // Slot 5 is column 1, row 1, at (63, -133). LoadSetup pairs cards with a page's cardIds by
    // index, so this order decides where each id appears.
    int  column = k % 4, row = k / 4;
    Vec2 at{kSlotsCentre.x + (float(column) - 1.5f) * (kSlot.x + kSlotGap.x),
            kSlotsCentre.y + (0.5f - float(row)) * (kSlot.y + kSlotGap.y)};
    menu->cards.push_back(Card(board, "Card" + std::to_string(k), at, kSlot));
  }

  // The callback holds a handle, not the raw pointer, so a press after the menu component is gone
  // does nothing.
  engine::Handle<Menu::CardMenu> self(menu);
  Pressable(Picture(Centred("AlbumClose", board, {kBoard.x * 0.5f - 34, kBoard.y * 0.5f - 34}, {96, 96}), "UI/button_close"),
            [self] {
              if (Menu::CardMenu* m = self.Get()) m->CloseMenu();
            });

  auto in = std::make_shared<engine::AnimationClip>(menu->animationInName);
  // The paths must match the child names Board and Veil given above. The board overshoots to 1.04
  // before settling at 1, and the veil ends on the 0.6 it was filled with.
  Scale(*in, "Board", Cheer::Smooth({{0, 0.55f}, {0.28f, 1.04f}, {0.42f, 1}}));
  in->SetCurve("Veil", AnimatedProperty::ColorA, Cheer::Straight({{0, 0}, {0.25f, 0.6f}}));
  auto* animator = album->AddComponent<engine::Animator>();
  animator->AddState(menu->animationInName, in).loop = false;

  menu->animator             = animator;
  menu->show                 = album;
  menu->setups               = MenuContent::AlbumPages();
  menu->firstTimeAudioVarrow = engine::Resources::LoadClip("Narrations/br/introVarrow");
  menu->firstTimeAudioPimsy  = engine::Resources::LoadClip("Narrations/br/introPimsy");
  menu->firstTimeAudioGandle = engine::Resources::LoadClip("Narrations/br/introGandle");
  return menu;
}

}  // namespace MenuParts
