/*
 * Turns pointer events into callbacks on game objects: a raycast finds the topmost hit, its
 * parents are searched for a handler, and the callback goes out through a handle. A press stores a
 * gesture with its targets, moves update it and may turn it into a drag, and the release removes
 * it before the final callbacks. Hover records are kept apart from gestures, because a mouse
 * hovers with nothing pressed. All of this sits in one shared state that handlers may change by
 * calling back in, so what is needed after a callback is copied first.
 */
#include "engine/input/pointer_router.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/input/pointer_handlers.h"
#include "engine/input/world_raycaster.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// One held pointer, from press to release. The down, up and click targets are fixed at the press,
// the drag targets when the threshold is crossed.
struct Gesture {
  int                id = 0;
  Vec2               pressPosition, position;
  Handle<GameObject> pressed;
  Handle<Camera>     pressCamera;
  Handle<GameObject> downTarget, upTarget, clickTarget;
  Handle<GameObject> beginDragTarget, dragTarget, endDragTarget;
  bool               pastThreshold = false;
  bool               dragging      = false;  // a drag handler took it
};

struct Hover {
  int                id = 0;
  Handle<GameObject> over;  // nearest enter handler of the pointer's topmost hit
};

struct RouterState {
  std::vector<Raycaster*> raycasters;  // registration order
  std::vector<Gesture>    gestures;
  std::vector<Hover>      hovers;
  // Empty means not known yet; IsPointerOverUI then raycasts and stores the answer. Presses,
  // releases and moves of a held primary pointer fill it directly.
  std::optional<bool>     overUI;      // under the primary pointer, this frame
};
RouterState    gRouter;
WorldRaycaster gWorldRaycaster;

// Null for an object that is gone, marked destroyed or switched off, so callers need a single
// check.
GameObject* Live(const Handle<GameObject>& h) {
  GameObject* o = h.Get();
  return o && !o->destroyed() && o->activeInHierarchy() ? o : nullptr;
}

template <typename H>
bool HasHandler(const GameObject& o) {
  for (Component* c : o.GetComponents<Component>())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
  return false;
}

template <typename H>
GameObject* Nearest(GameObject* from) {
  // The search starts at the object itself, and a null start gives null. A press on a button's
  // label thus climbs to the button if the label has no handler of its own.
  for (GameObject* o = from; o; o = o->parent())
    if (!o->destroyed() && HasHandler<H>(*o)) return o;
  return nullptr;
}

// Every receiver is looked up again before its call: an earlier one may have destroyed it.
template <typename H>
void Send(const Handle<GameObject>& target, void (H::*callback)(const PointerEvent&), const PointerEvent& e) {
  GameObject* o = Live(target);
  if (!o) return;
  // Receivers are gathered as handles first, since a callback may add or remove components on the
  // object being walked.
  std::vector<Handle<Component>> receivers;
  for (Component* c : o->GetComponents<Component>())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) receivers.emplace_back(c);
  for (auto& h : receivers) {
    Component* c = h.Get();
    // A receiver that an earlier one disabled is skipped too.
    if (!c || c->gameObject().destroyed() || !c->isActiveAndEnabled()) continue;
    (dynamic_cast<H*>(c)->*callback)(e);
  }
}

// The result goes stale once the gesture list grows or shrinks, so callers copy the gesture before
// running handlers.
Gesture* FindGesture(int id) {
  for (auto& g : gRouter.gestures)
    if (g.id == id) return &g;
  return nullptr;
}

PointerEvent EventOf(const Gesture& g, Vec2 delta, GameObject* current) {
  PointerEvent e;
  e.pointerId     = g.id;
  e.position      = g.position;
  e.delta         = delta;
  e.pressPosition = g.pressPosition;
  e.pressed       = g.pressed;
  e.current       = current;
  e.pressCamera   = g.pressCamera;
  e.dragging      = g.dragging;
  return e;
}

// Exits the old object and enters the new one when the pointer's enter handler changed. An
// object switched off or destroyed meanwhile is forgotten without a call.
void Hovering(int id, GameObject* top, const PointerEvent& e) {
  GameObject* now = Nearest<PointerEnterHandler>(top);
  auto it = std::find_if(gRouter.hovers.begin(), gRouter.hovers.end(), [id](const Hover& h) { return h.id == id; });
  if (it == gRouter.hovers.end()) it = gRouter.hovers.insert(gRouter.hovers.end(), Hover{id, nullptr});
  GameObject* before = Live(it->over);
  if (!before) it->over = nullptr;
  if (before == now) return;
  // Stored before the sends: a handler that resets the router or brings in another pointer would
  // leave the iterator dangling.
  it->over = now;
  // Handles, because the exit callback may destroy the object about to be entered.
  Handle<GameObject> left(before), entered(now);
  if (before) Send(left, &PointerExitHandler::OnPointerExit, e);
  if (now) Send(entered, &PointerEnterHandler::OnPointerEnter, e);
}

void Lifted(int id, const PointerEvent& e) {
  auto it = std::find_if(gRouter.hovers.begin(), gRouter.hovers.end(), [id](const Hover& h) { return h.id == id; });
  if (it == gRouter.hovers.end()) return;
  Handle<GameObject> left = it->over;
  // With the record gone, the next event of this pointer enters afresh, as when a mouse moves on
  // after a click.
  gRouter.hovers.erase(it);
  Send(left, &PointerExitHandler::OnPointerExit, e);
}

void NoteOverUI(bool primary, const std::vector<RaycastHit>& hits) {
  // Only the front hit decides; UI further down the list does not count.
  if (primary) gRouter.overUI = !hits.empty() && hits.front().ui;
}

void Press(Vec2 screen, int id, bool primary) {
  std::vector<RaycastHit> hits = PointerRouter::RaycastAll(screen);
  NoteOverUI(primary, hits);
  GameObject* top = hits.empty() ? nullptr : hits.front().object;

  Gesture g;
  g.id            = id;
  g.pressPosition = g.position = screen;
  g.pressed       = top;
  g.pressCamera   = hits.empty() ? nullptr : hits.front().camera;
  g.downTarget    = Nearest<PointerDownHandler>(top);
  g.upTarget      = Nearest<PointerUpHandler>(top);
  g.clickTarget   = Nearest<PointerClickHandler>(top);
  // Stored before any callback, so pressed() is already true inside the handlers.
  gRouter.gestures.push_back(g);

  PointerEvent e = EventOf(g, {}, top);
  // Enter goes out before down, so a finger landing on an object is over it before it presses it.
  Hovering(id, top, e);
  Send(g.downTarget, &PointerDownHandler::OnPointerDown, e);
}

void Move(Vec2 screen, int id, bool primary) {
  Gesture* found = FindGesture(id);
  if (!found) {
    if (primary) gRouter.overUI.reset();  // a hovering mouse: asked for when needed
    std::vector<RaycastHit> hits = PointerRouter::RaycastAll(screen);
    PointerEvent            e;
    e.pointerId = id;
    e.position  = screen;
    e.current   = hits.empty() ? nullptr : hits.front().object;
    Hovering(id, e.current.Get(), e);
    return;
  }
  // Taken before the position is overwritten: from (100, 50) to (104, 53) the delta is (4, 3).
  Vec2 delta      = screen - found->position;
  found->position = screen;
  bool beginNow   = false;
  // Distance is measured from the press, not from the last move, so slow drift adds up: ten
  // one-pixel steps in one direction reach a threshold of 10. The flag lets this block run once
  // per gesture.
  if (!found->pastThreshold &&
      Vec2::Distance(screen, found->pressPosition) >= PointerRouter::dragThreshold()) {
    found->pastThreshold   = true;
    // Drag targets are sought from the pressed object, not from what is under the pointer now. If
    // it is gone, all three stay empty and no drag begins.
    GameObject* from       = Live(found->pressed);
    found->beginDragTarget = Nearest<BeginDragHandler>(from);
    found->dragTarget      = Nearest<DragHandler>(from);
    found->endDragTarget   = Nearest<EndDragHandler>(from);
    // Past the threshold with no drag handler found, this stays false, so the release can still
    // click.
    found->dragging        = found->beginDragTarget || found->dragTarget || found->endDragTarget;
    beginNow               = found->dragging;
  }
  Gesture g = *found;  // handlers may start or end gestures

  std::vector<RaycastHit> hits = PointerRouter::RaycastAll(screen);
  NoteOverUI(primary, hits);
  PointerEvent e = EventOf(g, delta, hits.empty() ? nullptr : hits.front().object);
  Hovering(id, e.current.Get(), e);
  // The move that starts a drag sends both callbacks with the same event, whose delta covers just
  // this last step, not the way from the press.
  if (beginNow) Send(g.beginDragTarget, &BeginDragHandler::OnBeginDrag, e);
  if (g.dragging) Send(g.dragTarget, &DragHandler::OnDrag, e);
}

void Release(Vec2 screen, int id, bool primary) {
  Gesture* found = FindGesture(id);
  if (!found) return;
  // A release away from the last move moved there first: it may start a drag.
  if (!(found->position == screen)) Move(screen, id, primary);
  // Looked up again because handlers run by Move may have ended the gesture or shifted the list's
  // storage.
  found = FindGesture(id);
  if (!found) return;
  Gesture g = *found;
  // Removed before the callbacks, so pressed() is already false inside them.
  std::erase_if(gRouter.gestures, [id](const Gesture& x) { return x.id == id; });

  std::vector<RaycastHit> hits = PointerRouter::RaycastAll(screen);
  NoteOverUI(primary, hits);
  GameObject*  over = hits.empty() ? nullptr : hits.front().object;
  // Found before OnPointerUp runs, since that handler may hide or destroy things. Handlers are
  // compared, not hit objects, so a press on a button's icon and a release on its label still
  // click the button.
  GameObject*  clickOver = Nearest<PointerClickHandler>(over);
  PointerEvent e    = EventOf(g, {}, over);

  Send(g.upTarget, &PointerUpHandler::OnPointerUp, e);
  if (g.dragging) {
    Send(g.endDragTarget, &EndDragHandler::OnEndDrag, e);
  } else if (clickOver && g.clickTarget == clickOver) {
    Send(g.clickTarget, &PointerClickHandler::OnPointerClick, e);
  }
  Lifted(id, e);
}

}  // namespace

float PointerRouter::dragThreshold() {
  // At twice the reference height the threshold is 20 pixels.
  return kDragThreshold * float(Screen::height()) / float(Screen::kReferenceHeight);
}

void PointerRouter::AddRaycaster(Raycaster* raycaster) {
  if (!raycaster) return;
  // Adding a raycaster again moves it to the end, where it counts as the latest registered.
  RemoveRaycaster(raycaster);
  gRouter.raycasters.push_back(raycaster);
}

void PointerRouter::RemoveRaycaster(Raycaster* raycaster) { std::erase(gRouter.raycasters, raycaster); }

std::vector<RaycastHit> PointerRouter::RaycastAll(Vec2 screen) {
  struct Ranked {
    RaycastHit hit;
    int        order;  // registration order of its raycaster; the world's is first
  };
  std::vector<Ranked>     ranked;
  std::vector<RaycastHit> scratch;
  auto collect = [&](Raycaster* r, int order) {
    // Emptied for each raycaster, so every hit is stamped with the priority and UI flag of the one
    // that produced it.
    scratch.clear();
    r->Raycast(screen, scratch);
    for (RaycastHit& h : scratch) {
      if (!h.object || h.object->destroyed() || !h.object->activeInHierarchy()) continue;
      h.priority  = r->priority();
      h.ui        = r->isUI();
      h.raycaster = r;
      ranked.push_back({h, order});
    }
  };
  collect(&gWorldRaycaster, 0);
  for (std::size_t i = 0; i < gRouter.raycasters.size(); ++i) collect(gRouter.raycasters[i], int(i) + 1);

  // Keys are compared only at equal priority: a hit with priority 1 and key -3 comes before one
  // with priority 0 and key 5. Being stable, the sort keeps a raycaster's own order for equal
  // keys.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.hit.priority != b.hit.priority) return a.hit.priority > b.hit.priority;
    if (a.hit.sortKey != b.hit.sortKey) return a.hit.sortKey > b.hit.sortKey;
    return a.order > b.order;
  });
  std::vector<RaycastHit> out;
  out.reserve(ranked.size());
  for (const Ranked& r : ranked) out.push_back(r.hit);
  return out;
}

GameObject* PointerRouter::ObjectAt(Vec2 screen) {
  std::vector<RaycastHit> hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front().object;
}

bool PointerRouter::IsPointOverUI(Vec2 screen) {
  std::vector<RaycastHit> hits = RaycastAll(screen);
  return !hits.empty() && hits.front().ui;
}

bool PointerRouter::IsPointerOverUI() {
  // Before the first pointer event there is no position to ask about.
  if (!Input::pointerKnown()) return false;
  if (!gRouter.overUI) gRouter.overUI = IsPointOverUI(Input::pointerPosition());
  return *gRouter.overUI;
}

bool PointerRouter::pressed(int pointerId) { return FindGesture(pointerId) != nullptr; }

void PointerRouter::Route(PointerPhase phase, Vec2 screen, int pointerId, bool primary) {
  switch (phase) {
    case PointerPhase::Down:
      // A second down from a held pointer counts as a move, so one id never has two gestures.
      if (FindGesture(pointerId)) return Move(screen, pointerId, primary);
      return Press(screen, pointerId, primary);
    case PointerPhase::Move: return Move(screen, pointerId, primary);
    case PointerPhase::Up: return Release(screen, pointerId, primary);
  }
}

void PointerRouter::EndFrame() { gRouter.overUI.reset(); }

void PointerRouter::Reset() {
  gRouter.gestures.clear();
  // Hovers go without exit callbacks too, so the next event over an object enters it again.
  gRouter.hovers.clear();
  gRouter.overUI.reset();
}

}  // namespace engine
