/*
 * Holds the screen size for the whole program, starting at the reference size; Set() raises zero
 * or negative sides to 1.
 */
#include "engine/platform/screen.h"

namespace engine {
namespace {
int gWidth  = Screen::kReferenceWidth;
int gHeight = Screen::kReferenceHeight;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::Set(int width, int height) {
  gWidth  = width > 0 ? width : 1;
  gHeight = height > 0 ? height : 1;
}

}  // namespace engine
