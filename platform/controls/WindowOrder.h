#pragma once

#include <com/Export.h>

class QWidget;

namespace controls {

constexpr int HWND_TOPMOST = -1;
constexpr int HWND_NOTOPMOST = -2;

// The topmost band of windows. A window enters or leaves it without moving, sizing, hiding or
// showing: a shown window stays shown (a modal dialog keeps running).
class PLATFORM_EXPORT WindowOrder {
public:
    static void setTopmost(QWidget* window, bool topmost);
    static bool isTopmost(const QWidget* window);
};

// HWND_TOPMOST or HWND_NOTOPMOST for the window of `window`; any other place, or no window,
// is ignored, as the window call's result is.
PLATFORM_EXPORT void SetWindowZOrder(QWidget* window, int place);

}  // namespace controls
