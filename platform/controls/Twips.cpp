#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace controls {

namespace {

// Without a screen (a tool that never opens a window) the classic 96 DPI holds.
qreal dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

qreal dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

int Twips::toPixelsX(int twips)
{
    return int(std::lround(twips * dpiX() / PerInch));
}

int Twips::toPixelsY(int twips)
{
    return int(std::lround(twips * dpiY() / PerInch));
}

int Twips::fromPixelsX(int pixels)
{
    return int(std::lround(pixels * PerInch / dpiX()));
}

int Twips::fromPixelsY(int pixels)
{
    return int(std::lround(pixels * PerInch / dpiY()));
}

QRect Twips::toPixels(int left, int top, int width, int height)
{
    return QRect(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

}  // namespace controls
