// Builders of a ready tutorial hand: the pointing picture, an animator with the three looks
// ("Click" taps, "Hold" presses flat, "Release" lifts the finger) and an eased moveCurve.
//
// The hand's object sits on the fingertip: a point given to the hand is where the fingertip
// touches. In the pictures (UI/hand_tap, UI/hand_hold, UI/hand_release, drawn alike) the
// fingertip is kFingertip, a fraction of the picture from its lower-left corner; it is the
// world sprite's pivot and the UI rectangle's pivot, so the press motion (a shrink about that
// point) keeps the fingertip on its spot.
#pragma once
#include <string>

#include "engine/core/math.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
}  // namespace engine

class Hand;

class HandPrefab {
 public:
  // The finger pad, (35, 38) px from the top-left of the 160 px pictures.
  static constexpr engine::Vec2 kFingertip{35.0f / 160, 1 - 38.0f / 160};
  static constexpr int          kWorldSortingOrder = 1000;   // above every game's sprites
  static constexpr float        kWorldSize         = 1.6f;   // world units across the picture
  static constexpr float        kScreenSize        = 160;    // canvas units across the picture

  // A hand among the world's objects (points: world units), under parent or at the top level.
  static Hand* CreateWorld(engine::GameObject* parent = nullptr, float size = kWorldSize,
                           int sortingOrder = kWorldSortingOrder);
  // A hand drawn in the screen-space UI (points: screen pixels) as the last child of parent,
  // any object under a canvas; it never takes touches.
  static Hand* CreateScreen(engine::RectTransform& parent, float size = kScreenSize);

  // Adds the three looks to animator, animating the child at picturePath. unitsPerPixel turns
  // the art's pixels into the child's local units (0.01 in the world, 1 in the UI).
  static void AddLooks(engine::Animator& animator, const std::string& picturePath, float unitsPerPixel);
};
