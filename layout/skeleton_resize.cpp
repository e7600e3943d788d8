/*
 * Scales by Ratios::ratioY, so Ratios::Initialize must have run first.
 */
#include "layout/skeleton_resize.h"

#include "layout/ratios.h"

void SkeletonResize::Start() { Ratios::SetElementScale(transform()); }
