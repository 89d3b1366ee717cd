#pragma once

#include "imageplacement.h"

// The outer size of the zoom window, in the screen's unit.
struct ZoomSize
{
    float Width = 0;
    float Height = 0;

    friend bool operator==(const ZoomSize &, const ZoomSize &) = default;
};

// Whether a picture of intrinsic size `W` x `H` is relatively taller than the screen of size
// `SW` x `SH`, so that the zoom window fills the screen's height rather than its width.
[[nodiscard]] bool ZoomFillsHeight(int W, int H, float SW, float SH);

// The zoom window's outer size for a picture of intrinsic size `W` x `H` (both non-zero) on a
// screen of `SW` x `SH`: the picture's aspect ratio, filling the screen's height or its width.
// A picture smaller than the screen is enlarged as well.
[[nodiscard]] ZoomSize ZoomWindowSize(int W, int H, float SW, float SH);

// Where the zoomed image goes in a window of outer size `Wf` x `Hf`: the same fraction of both
// dimensions, so that it keeps the window's aspect ratio.
[[nodiscard]] ImagePlacement ZoomImagePlacement(float Wf, float Hf);
