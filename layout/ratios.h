// How the real screen differs from the 1334 x 750 reference the scenes are laid out for,
// measured once at start-up.
#pragma once

namespace engine {
class Transform;
}

class Ratios {
 public:
  static inline float editorX = 1334;  // reference width in pixels
  static inline float editorY = 750;   // reference height in pixels
  static inline float ratioX  = 1;     // screen width / editorX
  static inline float ratioY  = 1;     // screen height / editorY
  static inline float ratio   = 1334.0f / 750.0f;  // screen width / screen height

  static void  Initialize();    // from the current screen size; not followed afterwards
  static float Ratio() { return ratio; }
  static float BiggestRatio() { return ratioX > ratioY ? ratioX : ratioY; }  // ratioY when equal
  static void  SetElementScale(engine::Transform& t);  // multiplies its local scale by ratioY
};
