// The UI's own plumbing shared by its files: walking a canvas's tree for drawing and hits, the
// layout pass, and the tap-name locator. Internal to the engine.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Graphic;
class RectTransform;
}  // namespace engine

namespace engine::detail {

struct UiItem {
  Graphic* graphic;
  float    alpha;           // CanvasGroup alphas above, multiplied
  bool     blocksRaycasts;  // no CanvasGroup above turns touches off
  bool     clipped;         // a RectMask2D above clips it to clip
  Rect     clip;            // screen pixels
};

// The graphics under root in drawing order, with what their groups and masks make of them.
void CollectUiItems(GameObject& root, std::vector<UiItem>& out);
// Fitters, layout groups and placement, from root down.
void LayoutUiTree(RectTransform& root);
// Adds the UI's way of finding a named object's screen point, once.
void EnsureUiLocator();

Rect IntersectRects(Rect a, Rect b);  // empty (w, h 0) when they do not meet

}  // namespace engine::detail
