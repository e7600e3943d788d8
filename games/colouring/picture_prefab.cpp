/*
 * Turns one picture's art data into a tree of objects: a root with Draw, the outline, then an area
 * with its number marker for each entry. Page pixels become fractions of the parent, so the areas
 * and markers keep their places on the page at any size.
 */
#include "games/colouring/picture_prefab.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/manager_palette.h"
#include "games/colouring/area.h"
#include "games/colouring/draw.h"
#include "games/colouring/pictures.h"

namespace Areas {

namespace {

using engine::RectTransform;
using engine::Vec2;

const engine::Color kInk{0.169f, 0.129f, 0.251f, 1};  // the outlines' #2b2140

engine::Image* AddImage(RectTransform& rt, std::shared_ptr<engine::Sprite> sprite, bool touches) {
  auto* image          = rt.gameObject().AddComponent<engine::Image>();
  image->sprite        = std::move(sprite);
  image->raycastTarget = touches;
  return image;
}

// A rectangle covering the part of its parent that the page rectangle (art pixels from the
// page's top-left) covers.
void CoverPagePart(RectTransform& rt, Vec2 at, Vec2 size) {
  // Page y runs down and anchor y runs up, hence the 1 - ...: a part at (100, 150) of size (200,
  // 300) gets anchors (0.1, 0.4) to (0.3, 0.8).
  rt.anchorMin        = {at.x / kArtSize.x, 1 - (at.y + size.y) / kArtSize.y};
  rt.anchorMax        = {(at.x + size.x) / kArtSize.x, 1 - at.y / kArtSize.y};
  // No size beyond the anchors, so the part grows and shrinks with the page.
  rt.sizeDelta        = {0, 0};
  rt.anchoredPosition = {0, 0};
}

engine::GameObject* Marker(RectTransform& area, Vec2 at, Vec2 size, Vec2 label, float diameter) {
  RectTransform* marker = RectTransform::Create("Number", &area.gameObject());
  // The label is in page pixels, so the area's corner is taken off first: label (150, 225) in that
  // same part gives (0.25, 0.75). The diameter stays in canvas units, whatever the area's size.
  marker->PlaceAt({(label.x - at.x) / size.x, 1 - (label.y - at.y) / size.y}, {0, 0}, {diameter, diameter});
  marker->pivot = {0.5f, 0.5f};
  AddImage(*marker, engine::Resources::LoadSprite("games/colouring/ui/number"), false);
  RectTransform* rt = RectTransform::Create("Label", &marker->gameObject());
  rt->StretchToParent();
  auto* text          = rt->gameObject().AddComponent<engine::Text>();
  text->fontSize      = diameter * 0.62f;
  text->bold          = true;
  text->wrap          = false;
  text->alignment     = engine::Alignment::MiddleCenter;
  text->color         = kInk;
  // Neither the disc nor its label takes touches, so a tap on the number is left to the area's
  // image.
  text->raycastTarget = false;
  return &marker->gameObject();
}

}  // namespace

engine::GameObject* BuildPicture(const PictureArt& art, engine::GameObject* parent, float markerSize) {
  const std::string folder = ArtFolder(art);
  RectTransform*    root   = RectTransform::Create(art.name, parent);
  root->StretchToParent();
  // Switched off before Draw and the areas are added, so they join an inactive object.
  root->gameObject().SetActive(false);
  auto* draw  = root->gameObject().AddComponent<Draw>();
  draw->sound = engine::Resources::LoadClip(art.sound);
  for (int hex : art.palette) draw->colors.push_back(ManagerPalette::Hex2Color(hex, 1));

  RectTransform* outline = RectTransform::Create("Outline", &root->gameObject());
  outline->StretchToParent();
  auto* page            = outline->gameObject().AddComponent<Area>();
  page->image           = AddImage(*outline, engine::Resources::LoadSprite(folder + "outline"), false);
  // Keeps the outline out of GetFirstAreaPos, which would otherwise meet it first.
  page->paintable       = false;

  int index = 0;
  for (const AreaArt& area : art.areas) {
    std::shared_ptr<engine::Sprite> picture = engine::Resources::LoadSprite(folder + area.image);
    if (!picture) {
      engine::Log::Warning("Colouring: the " + std::string(art.name) + " picture has no area " + area.image);
      // A missing picture costs only its own area; index has not moved, so the names stay
      // consecutive.
      continue;
    }
    // The sprite's pixel size is taken as its size on the page, so the art must be cut at page
    // scale.
    const Vec2     size{float(picture->rect().w), float(picture->rect().h)};
    RectTransform* rt = RectTransform::Create("Area" + std::to_string(index++), &root->gameObject());
    CoverPagePart(*rt, area.at, size);
    auto* component    = rt->gameObject().AddComponent<Area>();
    component->colorId = area.number - 1;
    component->image   = AddImage(*rt, picture, true);
    component->button  = Marker(*rt, area.at, size, area.label, markerSize);
  }
  return &root->gameObject();
}

}  // namespace Areas
