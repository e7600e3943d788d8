/*
 * Lists the album's paintings, lays them out as a row of framed, pressable cells, and decodes one
 * at a larger size when its cell is tapped. Each opening reads the album anew and rebuilds the
 * row. A cell's button carries its index into pictures, and the thumbnail strip receives file
 * paths and target images in that same order, along with the shared cache. Closing destroys the
 * cells and empties the strip, but the cache stays with the component for the next opening.
 */
#include "games/painting/painting_gallery.h"

#include "engine/core/log.h"
#include "engine/platform/thumbnail_cache.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/thumbnail_strip.h"
#include "games/painting/controller.h"
#include "level/desplegable.h"

namespace Paint {

namespace {

constexpr float kThumbW = 300, kThumbH = 170;

}  // namespace

bool PaintingGallery::isOpen() const { return panel && panel->activeSelf(); }
bool PaintingGallery::showingLarge() const { return large && large->activeSelf(); }

void PaintingGallery::Open() {
  if (!cache_) cache_ = std::make_shared<engine::ThumbnailCache>(engine::ThumbnailCache::Size{int(kThumbW), int(kThumbH)},
                                                                  std::size_t(kCacheSize));
  // The list must be renewed before Fill, which takes the cell count, the paths and the button
  // indices from it.
  pictures = engine::AlbumPictures::List(engine::AlbumPictures::Folder(Controller::kAlbum), Controller::kAlbum);
  Fill();
  if (panel) panel->SetActive(true);
  CloseLarge();
  if (Desplegable* menu = Desplegable::Instance()) menu->Hide();  // its return key would cover the board
  engine::Log::Info("Paint: gallery opened with " + std::to_string(pictures.size()) + " paintings");
}

void PaintingGallery::Close() {
  CloseLarge();
  if (panel) panel->SetActive(false);
  if (Desplegable* menu = Desplegable::Instance()) menu->Show();
  for (auto& cell : cells_)
    if (engine::GameObject* o = cell.Get()) engine::GameObject::Destroy(o);
  cells_.clear();
  // The strip's images belong to the cells just destroyed, so both of its lists are emptied along
  // with them.
  if (engine::ThumbnailStrip* s = strip.Get()) {
    s->paths.clear();
    s->images.clear();
  }
  engine::Log::Info("Paint: gallery closed");
}

// Old cells go first, so calling this again replaces the row instead of adding to it. Without a
// strip or content it stops there, leaving no cells.
void PaintingGallery::Fill() {
  for (auto& cell : cells_)
    if (engine::GameObject* o = cell.Get()) engine::GameObject::Destroy(o);
  cells_.clear();
  engine::ThumbnailStrip* s = strip.Get();
  if (!s || !content) return;
  s->cache = cache_;
  s->pitch = kPitch;
  s->paths.clear();
  s->images.clear();
  engine::Handle<PaintingGallery> self(this);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    auto* rt = engine::RectTransform::Create("Painting" + std::to_string(i), &content->gameObject());
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0.5f};
    // Centres the thumbnail in its pitch: the spare 340 - 300 = 40 is split in two, so cell 0
    // starts at 20 and cell 2 at 700.
    rt->anchoredPosition = {float(i) * kPitch + (kPitch - kThumbW) / 2, 0};
    rt->sizeDelta        = {kThumbW, kThumbH};
    auto* edge  = rt->gameObject().AddComponent<engine::Image>();
    edge->color = {0.169f, 0.129f, 0.251f, 1};
    auto* mat   = engine::RectTransform::Create("Mat", &rt->gameObject());
    mat->StretchToParent();
    mat->sizeDelta = {-10, -10};
    mat->gameObject().AddComponent<engine::Image>()->color = {1, 0.965f, 0.878f, 1};
    auto* thumb = engine::RectTransform::Create("Thumb", &rt->gameObject());
    thumb->StretchToParent();
    thumb->sizeDelta = {-26, -26};
    auto* frame  = thumb->gameObject().AddComponent<engine::Image>();
    frame->preserveAspect = true;
    frame->raycastTarget  = false;
    auto* button = rt->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = edge;
    button->pressedScale = 0.94f;
    const int index = int(i);
    // The button holds a handle and its own copy of the index, so a press after the gallery is
    // gone does nothing.
    button->onClick.Subscribe([self, index] {
      if (PaintingGallery* g = self.Get()) g->ShowLarge(index);
    });
    // Paths and images must grow together: entry i of one belongs to entry i of the other.
    s->paths.push_back(pictures[i].path);
    s->images.emplace_back(frame);
    cells_.emplace_back(&rt->gameObject());
  }
  content->sizeDelta.x = std::max(1.0f, float(pictures.size()) * kPitch);
  content->anchoredPosition.x = 0;
  if (emptyNote) emptyNote->SetActive(pictures.empty());
}

void PaintingGallery::ShowLarge(int index) {
  if (index < 0 || std::size_t(index) >= pictures.size() || !large) return;
  if (Controller* c = controller.Get()) c->PlayEffect(c->clickSound);
  std::string error;
  // Decoding happens within this call, before anything visible changes, so a file that fails is
  // logged and the view stays as it was.
  auto texture = engine::ThumbnailCache::Decode(pictures[std::size_t(index)].path, {1600, 900}, error);
  if (!texture) {
    engine::Log::Info("Gallery: skipped " + pictures[std::size_t(index)].path + " (" + error + ")");
    return;
  }
  if (engine::Image* image = largeImage.Get()) image->sprite = engine::Sprite::CreateWhole(std::move(texture));
  large->SetActive(true);
  engine::Log::Info("Paint: gallery shows " + pictures[std::size_t(index)].name);
}

void PaintingGallery::CloseLarge() {
  if (large) large->SetActive(false);
  if (engine::Image* image = largeImage.Get()) image->sprite = nullptr;  // its pixels go with it
}

}  // namespace Paint
