/*
 * Chooses between two fixed ratios, so Ratios::Initialize must have run first.
 */
#include "layout/background_fitter.h"

#include "layout/ratios.h"

void BackgroundFitter::Start() { aspectRatio = Ratios::ratio < 1.34f ? 2.0f : 1.33f; }
