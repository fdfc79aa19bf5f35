#pragma once

#include <com/Export.h>

#include <QRect>

namespace controls {

// Twips <-> pixels at the primary screen's logical resolution (1440 twips an inch), the unit
// in which forms and controls are laid out; the platform's own conversion, under the names
// the controls use.
class PLATFORM_EXPORT Twips {
public:
    static constexpr int PerInch = 1440;

    static int toPixelsX(int twips);
    static int toPixelsY(int twips);
    static int fromPixelsX(int pixels);
    static int fromPixelsY(int pixels);
    static QRect toPixels(int left, int top, int width, int height);
};

}  // namespace controls
