// "Parents": the grown-ups' corner, a board over the menu under the language panel, the privacy
// statement and the gate. Left: the three volumes, language and adverts, privacy and more apps,
// and the start-again hold. Right: what was played, and the kept paintings.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/thumbnail_strip.h"
#include "frame/main.h"
#include "localization/autotranslated_text.h"
#include "menu/hold_button.h"
#include "menu/menu_scenes.h"
#include "menu/menu_widgets.h"
#include "menu/parents_corner.h"
#include "menu/parents_texts.h"
#include "menu/scene_builders.h"
#include "promo/promo_widgets.h"
#include "sound/manager_sound.h"

namespace MenuScenes {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using Menu::ParentsCorner;
using namespace MenuWidgets;
namespace Texts = Menu::ParentsTexts;

constexpr int  kCornerOrder = 900;  // over the menu's overlay, under the language panel (1000)
// Centred on the 1334 x 750 reference, the board leaves 17 units at each side and 10 above and
// below.
constexpr Vec2 kBoard{1300, 730};
// The left column's strips end at 650 and the right column's tables run from 690 to 1210, so
// moving either edge must keep the gap of 40.
constexpr float kLeft = 60, kRight = 690;  // the two columns' left edges in the board

// A translated label in a rectangle at the board's top-left corner (y down).
engine::Text* Caption(GameObject* parent, const std::string& name, const AutotranslatedText::Table& table, Vec2 at,
                      Vec2 size, float fontSize, engine::Alignment align = engine::Alignment::MiddleLeft) {
  // Callers count y downwards while the canvas counts it upwards, hence the sign: {60, 358}
  // becomes {60, -358}. The table must not be empty, because its first entry supplies the initial
  // text.
  engine::Text* text = Label(Place(name, parent, {0, 1}, {at.x, -at.y}, size), table.front().Text, fontSize, kInk);
  // Label centres its text, so the alignment has to be set after it.
  text->alignment    = align;
  text->gameObject().AddComponent<AutotranslatedText>(table);
  return text;
}

// A wooden strip with a translated label: the corner's plain buttons.
engine::Button* StripButton(GameObject* parent, const std::string& name, const AutotranslatedText::Table& table,
                            Vec2 at, float width, std::function<void()> action) {
  RectTransform* rt     = Place(name, parent, {0, 1}, {at.x, -at.y}, {width, 84});
  Image*         strip  = Picture(rt, "UI/strip", false);
  engine::Button* press = Pressable(strip, std::move(action));
  // Has to follow Pressable, which sets a threshold of its own. With 0, the strip's transparent
  // edges take the finger too.
  strip->alphaHitTestMinimumThreshold = 0;
  RectTransform* inner = PromoWidgets::Inset("Text", &rt->gameObject(), 30, 30, 14, 16);
  engine::Text* text   = Label(inner, table.front().Text, 32, kInk);
  text->gameObject().AddComponent<AutotranslatedText>(table);
  return press;
}

// Builds one row of icon, caption and slider, with y measured down from the board's top. The
// slider is handed back through `out`, a field of the corner that Awake later reads to show the
// stored volume. Rows are 84 apart: the icon of a row at 92 covers 94 to 174, and the next row
// starts at 176.
void VolumeRow(GameObject* board, ParentsCorner& corner, Handle<engine::Slider>& out, const std::string& name,
               const std::string& icon, const AutotranslatedText::Table& label, SoundVolumes::Kind kind, float y) {
  Picture(Place(name + "Icon", board, {0, 1}, {kLeft, -(y + 2)}, {80, 80}), icon);
  Caption(board, name + "Label", label, {kLeft + 104, y - 6}, {440, 34}, 26);
  RectTransform* track = Place(name, board, {0, 1}, {kLeft + 100, -(y + 24)}, {470, 64});
  auto* catcher        = track->gameObject().AddComponent<Image>();
  catcher->color       = engine::Color::Clear();  // the whole row's height takes the finger
  Image* groove        = Picture(Place("Track", &track->gameObject(), {0.5f, 0.5f}, {0, 0}, {450, 46}), "UI/slider_track", false);
  // Same place and size as the groove but created after it, so it covers the groove exactly and
  // reveals it where the fill is cut short.
  Image* fill          = Picture(Place("Fill", &track->gameObject(), {0.5f, 0.5f}, {0, 0}, {450, 46}), "UI/slider_fill", false);
  fill->type           = Image::Type::Filled;
  (void)groove;
  RectTransform* knob  = Place("Handle", &track->gameObject(), {0, 0.5f}, {0, 0}, {72, 72});
  // Place made the left edge the pivot; the middle is needed so that the knob sits centred on the
  // slider's point instead of to the right of it.
  knob->pivot          = {0.5f, 0.5f};
  Picture(knob, "UI/slider_knob");
  auto* slider       = track->gameObject().AddComponent<engine::Slider>();
  slider->handleRect = knob;
  // The handlers keep handles instead of references, so an event that arrives after the panel is
  // gone does nothing.
  Handle<Image>         filled(fill);
  Handle<ParentsCorner> self(&corner);
  // Runs while the knob moves, so the volume changes under the finger.
  slider->onValueChanged.Subscribe([self, filled, kind](float v) {
    if (Image* f = filled.Get()) f->fillAmount = v;
    if (ParentsCorner* c = self.Get()) c->SetVolume(kind, v);
  });
  // The sample waits for the release; played on each change, a single drag would set off a stream
  // of sounds.
  slider->onReleased.Subscribe([self, kind](float) {
    if (ParentsCorner* c = self.Get()) c->PreviewVolume(kind);
  });
  out = slider;
}

}  // namespace

// Builds the whole panel under a switched-off root, giving the corner a handle to each widget it
// must update later. Switching the root on at the end lets the corner's Awake run and fill them,
// so new widgets belong before that step.
void BuildParents(engine::Scene&) {
  GameObject* root = GameObject::Create(ParentsCorner::SceneName);
  root->SetActive(false);  // the corner wakes with everything in place
  root->AddComponent<engine::Canvas>()->sortingOrder = kCornerOrder;
  auto*                 corner = root->AddComponent<ParentsCorner>();
  Handle<ParentsCorner> self(corner);
  // Turns a method of the corner into a click action. The method runs only if the handle still
  // finds the corner, so a late click is harmless to a closed panel.
  auto call = [self](void (ParentsCorner::*op)()) {
    return [self, op] {
      if (ParentsCorner* c = self.Get()) (c->*op)();
    };
  };
  // Created before the board, so it lies behind it. The qualifier is needed because MenuWidgets,
  // also in use here, has a Backdrop with other parameters.
  PromoWidgets::Backdrop(root);

  GameObject* board = &Centred("ParentsBoard", root, {0, 0}, kBoard)->gameObject();
  PromoWidgets::Picture(*board, "UI/panel", kCream);
  // As wide as the board and starting at its left edge, so centring the text centres it on the
  // board.
  Caption(board, "ParentsTitle", Texts::Title, {0, 40}, {kBoard.x, 60}, 44, engine::Alignment::MiddleCenter);
  Image* close = Picture(Place("ParentsClose", board, {1, 1}, {-18, -18}, {100, 100}), "UI/button_close");
  Pressable(close, call(&ParentsCorner::CallbackClose));

  // Left column.
  VolumeRow(board, *corner, corner->music, "MusicVolume", "UI/icon_music", Texts::Music, SoundVolumes::Kind::Music, 92);
  VolumeRow(board, *corner, corner->effects, "EffectsVolume", "UI/icon_effects", Texts::Effects,
            SoundVolumes::Kind::Effects, 176);
  VolumeRow(board, *corner, corner->voice, "VoiceVolume", "UI/icon_voice", Texts::Voices, SoundVolumes::Kind::Voice, 260);

  // The four keys form two lines: language and privacy at 358, more apps and adverts at 448.
  // Strips are 84 high, which leaves 6 between the lines.
  StripButton(board, "ParentsLanguage", Texts::Language, {kLeft, 358}, 280, call(&ParentsCorner::OpenLanguage));
  // The label and the switch share this parent, so Awake can hide both at once in a build without
  // adverts.
  RectTransform* adverts = Place("AdvertsRow", board, {0, 1}, {kLeft + 300, -448}, {290, 80});
  Caption(&adverts->gameObject(), "AdvertsLabel", Texts::Adverts, {0, 0}, {130, 90}, 30);
  // The "on" picture is only a start; Awake replaces it with the one that matches the record.
  Image* toggle = Picture(Place("AdvertsToggle", &adverts->gameObject(), {1, 0.5f}, {0, 0}, {152, 80}), "UI/toggle_on");
  Pressable(toggle, call(&ParentsCorner::ToggleAdverts))->pressedScale = 0.95f;
  // Set after Pressable for the same reason as in StripButton: the whole rectangle should react.
  toggle->alphaHitTestMinimumThreshold = 0;
  corner->advertsRow    = &adverts->gameObject();
  corner->advertsSwitch = toggle;
  // Both sprites are loaded now and kept by the corner, so a tap only swaps them.
  corner->switchOn      = engine::Resources::LoadSprite("UI/toggle_on");
  corner->switchOff     = engine::Resources::LoadSprite("UI/toggle_off");

  StripButton(board, "ParentsPrivacy", Texts::Privacy, {kLeft + 300, 358}, 290, call(&ParentsCorner::OpenPrivacy));
  corner->moreAppsButton =
      &StripButton(board, "ParentsMoreApps", Texts::MoreApps, {kLeft, 448}, 280, call(&ParentsCorner::OpenMoreApps))
           ->gameObject();

  RectTransform* hold = Place("StartAgainButton", board, {0, 1}, {kLeft, -540}, {480, 84});
  Image*         bar  = Picture(hold, "UI/hold_bar", false);
  // Picture turned touches off and Pressable is not used here, since a mere click must not erase
  // anything; the bar has to be made touchable by hand.
  bar->raycastTarget  = true;
  Image* holdFill     = Picture(Stretched("Fill", &hold->gameObject()), "UI/hold_fill", false);
  holdFill->type       = Image::Type::Filled;
  // Starts empty and is given to the hold button below as its fill.
  holdFill->fillAmount = 0;
  // Created after the fill, so the words stay readable above it.
  engine::Text* holdText = Label(PromoWidgets::Inset("Text", &hold->gameObject(), 30, 30, 10, 14), Texts::Hold.front().Text, 28,
                                 kCream);
  holdText->gameObject().AddComponent<AutotranslatedText>(Texts::Hold);
  auto* holdButton  = hold->gameObject().AddComponent<Menu::HoldButton>();
  holdButton->seconds = 3;
  holdButton->fill  = holdFill;
  holdButton->onHeld.Subscribe(call(&ParentsCorner::StartAgain));
  // The click answers the first touch at once, while the erasing waits for the full hold.
  holdButton->onPressed.Subscribe([] {
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
  });
  corner->startAgain = holdButton;
  // Must be the object that carries the AutotranslatedText, because ShowRecordState looks for that
  // component beside the label.
  corner->holdLabel  = holdText;
  // The key starts 17 to the right of the bar, which ends at 540, and shares its middle line: 537
  // + 45 and 540 + 42 both give 582.
  Image* restore = Picture(Place("RestoreButton", board, {0, 1}, {kLeft + 497, -537}, {90, 90}), "UI/button_restore");
  Pressable(restore, call(&ParentsCorner::Restore));
  // Visible as built; ShowRecordState, run from Awake, hides it unless there is an erased copy to
  // bring back.
  corner->restoreButton = &restore->gameObject();

  // Right column: what was played.
  Caption(board, "PlayedTitle", Texts::Played, {kRight, 100}, {540, 40}, 30);
  Caption(board, "GameHeader", Texts::Game, {kRight, 138}, {110, 34}, 22, engine::Alignment::MiddleCenter);
  // The header's middle is 690 + 110 + 80 = 880, the same as the count's in each row, 690 + 130 +
  // 60. Move one and ShowPlayed must follow.
  Caption(board, "FinishedHeader", Texts::Finished, {kRight + 110, 138}, {160, 34}, 22, engine::Alignment::MiddleCenter);
  Caption(board, "LastHeader", Texts::LastPlayed, {kRight + 250, 138}, {260, 34}, 22, engine::Alignment::MiddleCenter);
  RectTransform* table = Place("PlayedTable", board, {0, 1}, {kRight, -172}, {520, 212});
  table->gameObject().AddComponent<engine::RectMask2D>();
  // Besides tinting the table, this image takes the drags that the rows let through.
  table->gameObject().AddComponent<Image>()->color = {0.169f, 0.129f, 0.251f, 0.06f};
  RectTransform* rows = RectTransform::Create("Rows", &table->gameObject());
  rows->anchorMin = {0, 1};
  rows->anchorMax = {1, 1};
  // With the pivot at the top, the content grows downwards and a y of 0 means scrolled to the
  // start, which ShowPlayed relies on. The height of 1 only lasts until it sets the real one.
  rows->pivot     = {0.5f, 1};
  rows->sizeDelta = {0, 1};
  auto* scroll         = table->gameObject().AddComponent<engine::ScrollRect>();
  scroll->content      = rows;
  scroll->horizontal   = false;
  scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  corner->playedContent = rows;
  // A child of the table and not of the rows, so it does not scroll and survives each rebuild.
  RectTransform* nothing = Centred("PlayedEmpty", &table->gameObject(), {0, 0}, {500, 80});
  engine::Text*  none    = Label(nothing, Texts::NothingPlayed.front().Text, 28, kInk);
  none->gameObject().AddComponent<AutotranslatedText>(Texts::NothingPlayed);
  corner->playedEmpty = &nothing->gameObject();

  // Right column: the kept paintings, each with its delete key.
  Caption(board, "PaintingsTitle", Texts::Paintings, {kRight, 392}, {540, 40}, 30);
  RectTransform* view = Place("KeptPaintings", board, {0, 1}, {kRight, -430}, {520, 200});
  view->gameObject().AddComponent<engine::RectMask2D>();
  view->gameObject().AddComponent<Image>()->color = {0.169f, 0.129f, 0.251f, 0.06f};
  RectTransform* cells = RectTransform::Create("Cells", &view->gameObject());
  cells->anchorMin = {0, 0};
  cells->anchorMax = {0, 1};
  cells->pivot     = {0, 0.5f};
  // The height follows the view less 6, giving 194 of 200. The width of 1 is replaced by
  // ShowPaintings, and the left pivot makes an x of 0 the first painting.
  cells->sizeDelta = {1, -6};
  cells->anchoredPosition = {0, 0};
  auto* sideways         = view->gameObject().AddComponent<engine::ScrollRect>();
  sideways->content      = cells;
  sideways->vertical     = false;
  sideways->movementType = engine::ScrollRect::MovementType::Elastic;
  // Only the content is set here; the cache, the pitch, the paths and the images come from
  // ShowPaintings.
  auto* strip            = view->gameObject().AddComponent<engine::ThumbnailStrip>();
  strip->content         = cells;
  corner->paintingsContent = cells;
  corner->paintingsStrip   = strip;
  RectTransform* noPaintings = Centred("PaintingsEmpty", &view->gameObject(), {0, 0}, {500, 80});
  engine::Text*  noneKept    = Label(noPaintings, Texts::NoPaintings.front().Text, 28, kInk);
  noneKept->gameObject().AddComponent<AutotranslatedText>(Texts::NoPaintings);
  corner->paintingsEmpty = &noPaintings->gameObject();

  // The last step, because it wakes the corner. The corner skips handles that are not set, so a
  // widget assigned later would cause no error but simply stay unfilled.
  root->SetActive(true);
}

}  // namespace MenuScenes
