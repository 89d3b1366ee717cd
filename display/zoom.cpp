#include "zoom.h"

bool ZoomFillsHeight(int W, int H, float SW, float SH)
{
    return double(H) / W > double(SH) / SW;
}

ZoomSize ZoomWindowSize(int W, int H, float SW, float SH)
{
    ZoomSize size;
    if (ZoomFillsHeight(W, H, SW, SH)) {
        const double factor = double(SH) / H;
        size.Height = SH;
        size.Width = float(W * factor);
    } else {
        const double factor = double(SW) / W;
        size.Width = SW;
        size.Height = float(H * factor);
    }
    return size;
}

ImagePlacement ZoomImagePlacement(float Wf, float Hf)
{
    return {float(Wf * 0.05), float(Hf * 0.02), float(Wf * 0.9), float(Hf * 0.9)};
}
