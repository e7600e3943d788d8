// The gallery screen of the painting scene: the strip of kept paintings on a board, and the
// large view of one, on a canvas over everything of the game.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/thumbnail_strip.h"
#include "games/painting/controller.h"
#include "games/painting/painting_gallery.h"
#include "games/painting/scene_parts.h"
#include "engine/platform/resources.h"
#include "localization/autotranslated_text.h"

namespace Paint::SceneParts {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vec2;

// Keyed by language code. Translated() copies the first row into the label when it is built, so a
// table passed to it needs at least one row, and that row should hold words fit to show by
// default.
const AutotranslatedText::Table kTitle{
    {"br", "My paintings"},   {"es", "Mis dibujos"},     {"en", "My paintings"},   {"it", "I miei disegni"},
    {"de", "Meine Bilder"},   {"fr", "Mes dessins"},     {"ru", "Мои рисунки"},    {"pt", "Meus desenhos"},
    {"la", "Mis dibujos"},    {"pl", "Moje obrazki"},
};
const AutotranslatedText::Table kEmpty{
    {"br", "No paintings kept yet. Take a photo of your picture with the camera to keep it here!"},
    {"es", "Aún no has guardado dibujos. ¡Hazle una foto a tu dibujo con la cámara para guardarlo aquí!"},
    {"en", "No paintings kept yet. Take a photo of your picture with the camera to keep it here!"},
    {"it", "Nessun disegno ancora. Fai una foto al tuo disegno con la macchina fotografica per tenerlo qui!"},
    {"de", "Noch keine Bilder. Mach mit der Kamera ein Foto von deinem Bild, dann ist es hier!"},
    {"fr", "Pas encore de dessins. Prends ton dessin en photo avec l'appareil pour le garder ici !"},
    {"ru", "Рисунков пока нет. Сфотографируй свой рисунок камерой, и он будет здесь!"},
    {"pt", "Nenhum desenho ainda. Tire uma foto do seu desenho com a câmera para guardá-lo aqui!"},
    {"la", "Todavía no hay dibujos. ¡Tómale una foto a tu dibujo con la cámara para guardarlo aquí!"},
    {"pl", "Nie ma jeszcze obrazków. Zrób aparatem zdjęcie swojego obrazka, a będzie tutaj!"},
};

const engine::Color kCream{1, 0.965f, 0.878f, 1};

// Makes a label that fills its parent, so the caller sets the label's place and size through the
// box it passes in. The table must not be empty: front() on an empty one is undefined behaviour.
engine::Text* Translated(GameObject* parent, const std::string& name, const AutotranslatedText::Table& table,
                         float size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->StretchToParent();
  auto* text      = rt->gameObject().AddComponent<engine::Text>();
  text->text      = table.front().Text;
  text->fontSize  = size;
  text->bold      = true;
  text->bestFit   = true;
  // Best fit may shrink the words to half the asked size and no further: the title asks for 54 and
  // can fall to 27, the longer note asks for 40 and can fall to 20.
  text->minFontSize = size * 0.5f;
  text->alignment = engine::Alignment::MiddleCenter;
  text->color     = kInk;
  // Labels let touches through to what lies under them; a drag that starts on the empty note still
  // reaches the strip.
  text->raycastTarget = false;
  rt->gameObject().AddComponent<AutotranslatedText>(table);
  return text;
}

}  // namespace

// Builds both views once and stores them in the PaintingGallery component, which works on these
// objects afterwards. Siblings made later are drawn over earlier ones, so the large view must stay
// after the panel to cover it.
void BuildGallery(Controller& c) {
  GameObject* root = GameObject::Create("GalleryCanvas");
  root->AddComponent<engine::Canvas>()->sortingOrder = kGalleryOrder;
  auto* gallery       = root->AddComponent<PaintingGallery>();
  gallery->controller = &c;
  c.gallery           = gallery;
  // The button callbacks hold this handle and not the bare pointer, so a press that comes after
  // the gallery is destroyed finds nothing and does nothing.
  engine::Handle<PaintingGallery> self(gallery);

  GameObject* panel = &RectTransform::Create("Gallery", root)->gameObject();
  panel->GetComponent<RectTransform>()->StretchToParent();
  // The veil takes touches itself, so a finger that misses the board does not reach the tools or
  // the paper below.
  Backdrop("GalleryBackdrop", panel, 0.7f)->raycastTarget = true;
  gallery->panel = panel;

  RectTransform* board = Place("GalleryBoard", panel, {0.5f, 0.5f}, {0, 0}, {1240, 580});
  board->pivot         = {0.5f, 0.5f};
  board->gameObject().AddComponent<Image>()->sprite = engine::Resources::LoadSprite("UI/panel");
  Translated(&Place("GalleryTitle", &board->gameObject(), {0.5f, 1}, {0, -40}, {760, 80})->gameObject(), "Title",
             kTitle, 54);

  RectTransform* view = Place("GalleryStrip", &board->gameObject(), {0.5f, 0.5f}, {0, -30}, {1050, 300});
  view->pivot         = {0.5f, 0.5f};
  // Cuts the thumbnails off at the strip's edges; without it a long row would run out over the
  // board and beyond.
  view->gameObject().AddComponent<engine::RectMask2D>();
  view->gameObject().AddComponent<Image>()->color = {0.169f, 0.129f, 0.251f, 0.08f};  // drags between cells scroll
  RectTransform* content = RectTransform::Create("Content", &view->gameObject());
  // Pinned to the strip's left edge and stretched over its height, with the pivot on the left:
  // when the content is widened from its first width of 1, it grows to the right and the first
  // thumbnail stays put. The 0 in sizeDelta means exactly the strip's height, 300.
  content->anchorMin = {0, 0};
  content->anchorMax = {0, 1};
  content->pivot     = {0, 0.5f};
  content->sizeDelta = {1, 0};
  auto* scroll         = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->content      = content;
  scroll->vertical     = false;
  scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  auto* strip          = view->gameObject().AddComponent<engine::ThumbnailStrip>();
  strip->content       = content;
  gallery->content     = content;
  gallery->scroll      = scroll;
  gallery->strip       = strip;

  // A child of the strip and not of the scrolled content, so it stays in the middle however the
  // content moves. The gallery keeps the outer box, so switching that one object hides the text
  // with it.
  RectTransform* empty = Place("GalleryEmpty", &view->gameObject(), {0.5f, 0.5f}, {0, 0}, {900, 200});
  empty->pivot         = {0.5f, 0.5f};
  engine::Text* note   = Translated(&empty->gameObject(), "Note", kEmpty, 40);
  note->wrap           = true;
  gallery->emptyNote   = &empty->gameObject();

  // The offset is measured to the button's centre, which lies 20 in from the board's corner; at
  // 100 across, the button stands 30 out over both edges.
  Image* close = Picture("GalleryClose", &board->gameObject(), "UI/button_close", {1, 1}, {-20, -20}, {100, 100});
  Pressable(*close, [self] {
    if (PaintingGallery* g = self.Get()) {
      // The controller is looked up separately from the gallery: if it is gone the click sound is
      // skipped, but the gallery still closes.
      if (Controller* c = g->controller.Get()) c->PlayEffect(c->clickSound);
      g->Close();
    }
  });

  // The large view: the painting on a mat; a tap anywhere on it, or its close key, goes back.
  GameObject* large = &RectTransform::Create("GalleryLarge", root)->gameObject();
  // A sibling of the panel and not its child, so each view can be switched on and off without the
  // other.
  large->GetComponent<RectTransform>()->StretchToParent();
  Image* dim = Backdrop("LargeBackdrop", large, 0.85f);
  Pressable(*dim, [self] {
    if (PaintingGallery* g = self.Get()) g->CloseLarge();
  })->pressedScale = 1;
  // Has to follow Pressable, which sets the threshold to 0.1 for round buttons. At 0 the whole
  // rectangle counts, whatever the alpha under the finger. The pressed scale of 1 above keeps this
  // full-screen veil from shrinking and baring the screen's edges.
  dim->alphaHitTestMinimumThreshold = 0;
  RectTransform* mat = Place("LargeMat", large, {0.5f, 0.5f}, {0, 0}, {1140, 650});
  mat->pivot         = {0.5f, 0.5f};
  mat->gameObject().AddComponent<Image>()->color = kInk;
  RectTransform* inner = RectTransform::Create("Inner", &mat->gameObject());
  inner->StretchToParent();
  // 12 less than the mat in both directions, 1128 x 638 on 1140 x 650, so the ink of the mat shows
  // around the cream as a thin rim.
  inner->sizeDelta = {-12, -12};
  inner->gameObject().AddComponent<Image>()->color = kCream;
  Image* picture = Picture("PaintingLarge", &mat->gameObject(), "", {0.5f, 0.5f}, {0, 0}, {1100, 610});
  picture->rectTransform().pivot = {0.5f, 0.5f};
  Pressable(*picture, [self] {
    if (PaintingGallery* g = self.Get()) g->CloseLarge();
  })->pressedScale = 1;
  // Again after Pressable: a tap on a transparent part of the painting closes the view like a tap
  // on its colours.
  picture->alphaHitTestMinimumThreshold = 0;
  gallery->largeImage = picture;
  gallery->large      = large;
  Image* largeClose = Picture("LargeClose", large, "UI/button_close", {1, 1}, {-60, -50}, {100, 100});
  Pressable(*largeClose, [self] {
    if (PaintingGallery* g = self.Get()) g->CloseLarge();
  });

  // Both views start switched off, but the root stays active, so the PaintingGallery component on
  // it is not switched off with them.
  large->SetActive(false);
  panel->SetActive(false);
}

}  // namespace Paint::SceneParts
