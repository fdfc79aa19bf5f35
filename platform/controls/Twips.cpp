#include "Twips.h"

#include <com/ControlHosting.h>

namespace controls {

// One conversion for the whole platform: the control site places hosted controls with the same.
int Twips::toPixelsX(int twips)
{
    return com::twipsToPixelsX(twips);
}

int Twips::toPixelsY(int twips)
{
    return com::twipsToPixelsY(twips);
}

int Twips::fromPixelsX(int pixels)
{
    return com::pixelsToTwipsX(pixels);
}

int Twips::fromPixelsY(int pixels)
{
    return com::pixelsToTwipsY(pixels);
}

QRect Twips::toPixels(int left, int top, int width, int height)
{
    return QRect(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

}  // namespace controls
