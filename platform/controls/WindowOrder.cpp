#include "WindowOrder.h"

#include <QWidget>
#include <QWindow>

namespace controls {

void WindowOrder::setTopmost(QWidget* window, bool topmost)
{
    QWidget* top = window->window();
    Qt::WindowFlags flags = top->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    if (flags == top->windowFlags())
        return;
    if (QWindow* handle = top->windowHandle()) {
        // setWindowFlags would re-create and hide the window (ending a modal dialog's loop and
        // losing its place); telling the window system directly keeps it as it is.
        top->overrideWindowFlags(flags);
        handle->setFlags(flags);
        return;
    }
    // Not created yet: nothing is shown that could move.
    const QRect geometry = top->geometry();
    const bool placed = top->testAttribute(Qt::WA_Moved) || top->testAttribute(Qt::WA_Resized);
    top->setWindowFlags(flags);
    if (placed)
        top->setGeometry(geometry);
}

bool WindowOrder::isTopmost(const QWidget* window)
{
    const QWidget* top = window->window();
    return top->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void SetWindowZOrder(QWidget* window, int place)
{
    if (!window || (place != HWND_TOPMOST && place != HWND_NOTOPMOST))
        return;
    WindowOrder::setTopmost(window, place == HWND_TOPMOST);
}

}  // namespace controls
