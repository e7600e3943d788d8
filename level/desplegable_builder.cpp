#include "level/desplegable_builder.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "layout/grid_layout_resize.h"
#include "level/desplegable.h"
#include "localization/autotranslated_text.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// Reference-screen units (1334 x 750).
constexpr Vec2  kCell{96, 96};
constexpr float kGap    = 20;      // between two slots
constexpr Vec2  kCorner{24, -20};  // the first slot's top-left corner from the screen's
constexpr float kStripMargin = 24; // strip past the last button's edge, once slid

const engine::Color kInk{0.169f, 0.129f, 0.251f, 1};  // outline #2b2140

// The language label: the current language, short enough to sit on the button.
const AutotranslatedText::Table kLanguageNames{
    {"br", "EN-GB"}, {"es", "ES"}, {"en", "EN-US"}, {"it", "IT"}, {"de", "DE"},
    {"fr", "FR"},    {"ru", "RU"}, {"pt", "PT-BR"}, {"la", "ES-LA"}, {"pl", "PL"},
};

RectTransform* TopLeft(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt({0, 1}, position, size);
  rt->pivot = {0.5f, 0.5f};
  return rt;
}

// A round button of the UI kit that calls the menu's operation when pressed.
engine::Image* MenuButton(GameObject* parent, const std::string& name, const char* picture, Desplegable& menu,
                          void (Desplegable::*action)()) {
  RectTransform* rt = TopLeft(name, parent, {kCorner.x + kCell.x / 2, kCorner.y - kCell.y / 2}, kCell);
  auto*          image = rt->gameObject().AddComponent<engine::Image>();
  image->sprite        = engine::Resources::LoadSprite(std::string("UI/") + picture);
  image->preserveAspect = true;
  image->alphaHitTestMinimumThreshold = 0.1f;  // the round button, not its square
  auto* button         = rt->gameObject().AddComponent<engine::Button>();
  button->pressedScale = 0.9f;
  engine::Handle<Desplegable> self(&menu);
  button->onClick.Subscribe([self, action] {
    if (Desplegable* d = self.Get()) (d->*action)();
  });
  return image;
}

engine::Text* LanguageLabel(GameObject* button) {
  RectTransform* rt = RectTransform::Create("LanguageLabel", button);
  rt->PlaceAt({0.5f, 0}, {0, 4}, {kCell.x + 24, 30});
  auto* text          = rt->gameObject().AddComponent<engine::Text>();
  text->text          = "";  // filled from the record
  text->fontSize      = 22;
  text->bold          = true;
  text->alignment     = engine::Alignment::MiddleCenter;
  text->wrap          = false;
  text->bestFit       = true;
  text->minFontSize   = 14;
  text->color         = engine::Color::White();
  text->outline       = 3;
  text->outlineColor  = kInk;
  text->raycastTarget = false;
  // The menu refreshes the label itself, once the record is there and after every change.
  rt->gameObject().AddComponent<AutotranslatedText>(kLanguageNames);
  return text;
}

}  // namespace

void BuildDesplegableContent(Desplegable& menu) {
  GameObject& root = menu.gameObject();
  root.AddComponent<engine::Canvas>()->sortingOrder = kDesplegableSortingOrder;

  // The slots: invisible cells of a one-row grid, in the order options, return, sound, language,
  // privacy.
  // Only active slots take a cell, so the return button sits where the options button does.
  RectTransform* slots = RectTransform::Create("Slots", &root);
  slots->PlaceAt({0, 1}, kCorner, kCell);
  slots->pivot = {0, 1};
  auto* grid            = slots->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize        = kCell;
  grid->spacing         = {kGap, 0};
  grid->constraint      = engine::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  auto* resize                = slots->gameObject().AddComponent<GridLayoutResize>();
  resize->rows                = 1;
  resize->resizeWidthChildren = true;
  resize->horizontal          = true;
  auto slot = [&](const char* name) -> GameObject& { return RectTransform::Create(name, &slots->gameObject())->gameObject(); };
  GameObject& optionsPos  = slot("OptionsPos");
  GameObject& returnPos   = slot("ReturnPos");
  GameObject& soundPos    = slot("SoundPos");
  GameObject& languagePos = slot("LanguagePos");
  GameObject& privacyPos  = slot("PrivacyPos");

  RectTransform* group = RectTransform::Create("Group", &root);
  group->StretchToParent();

  // The strip's anchor: at anchored position (0, 0) its right end lies kStripMargin + 20 past
  // the first button, and ResizeDisplay measures the slide from there.
  RectTransform* stripAnchor = TopLeft("StripAnchor", &group->gameObject(),
                                       {kCorner.x + kCell.x + kStripMargin + 20, kCorner.y - kCell.y / 2}, {0, 0});
  RectTransform* strip = RectTransform::Create("Strip", &stripAnchor->gameObject());
  strip->PlaceAt({0.5f, 0.5f}, {0, 0}, {600, 120});
  strip->pivot = {1, 0.5f};
  auto* stripImage          = strip->gameObject().AddComponent<engine::Image>();
  stripImage->sprite        = engine::Resources::LoadSprite("UI/strip");
  stripImage->raycastTarget = false;

  // Drawn in this order: the row's buttons fly out from under the options button.
  GameObject* g = &group->gameObject();
  engine::Image* sound    = MenuButton(g, "SoundButton", "button_music_on", menu, &Desplegable::CallbackSound);
  engine::Image* language = MenuButton(g, "LanguageButton", "button_language", menu, &Desplegable::CallbackLenguage);
  engine::Image* privacy  = MenuButton(g, "PrivacyButton", "button_privacy", menu, &Desplegable::CallbackPrivacy);
  engine::Image* back     = MenuButton(g, "ReturnButton", "button_back", menu, &Desplegable::CallbackReturn);
  engine::Image* options  = MenuButton(g, "OptionsButton", "button_options", menu, &Desplegable::Callback);

  menu.soundOn  = engine::Resources::LoadSprite("UI/button_music_on");
  menu.soundOff = engine::Resources::LoadSprite("UI/button_music_off");
  // The icon changes only on a press; the scene starts it in the state the record left.
  if (ManagerUser::READY && ManagerSound::MUTED) sound->sprite = menu.soundOff;

  menu.forceLayoutPass   = true;
  menu.groupPos          = &slots->gameObject();
  menu.gridLayoutResize  = resize;
  menu.optionsPos        = &optionsPos;
  menu.returnPos         = &returnPos;
  menu.expandedPos       = {&soundPos, &languagePos, &privacyPos};
  menu.groupDisplay      = g;
  menu.backgroundDisplay = &strip->gameObject();
  menu.optionsDisplay    = &options->gameObject();
  menu.returnDisplay     = &back->gameObject();
  menu.expandedDisplay   = {&sound->gameObject(), &language->gameObject(), &privacy->gameObject()};
  menu.soundImage        = sound;
  menu.lenguageText      = LanguageLabel(&language->gameObject());
}
