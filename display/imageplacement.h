#pragma once

// Position and size of an image control in its window, in pixels. The values stay fractional;
// the control rounds them only to place its widget.
struct ImagePlacement
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    friend bool operator==(const ImagePlacement &, const ImagePlacement &) = default;
};
