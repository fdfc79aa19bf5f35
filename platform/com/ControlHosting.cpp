/*
 * Hosts one control for a container. It converts between twips and pixels at the primary screen's
 * logical resolution, and a ControlSite creates a control by ProgID, places its widget and later
 * takes it out again. The site hands itself to the control, so each holds a reference to the other
 * until close runs.
 */
#include "ControlHosting.h"

#include "Activation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace com {

namespace {

constexpr double TwipsPerInch = 1440.0;

// Logical resolution of the primary screen; 96 dpi when there is no screen at all.
double dpiX()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

// Rounds half away from zero, so at 96 dpi 1440 twips give 96 pixels and 10 pixels give 150 twips.
int scale(int value, double factor) { return int(std::lround(value * factor)); }

}  // namespace

int twipsToPixelsX(int twips) { return scale(twips, dpiX() / TwipsPerInch); }
int twipsToPixelsY(int twips) { return scale(twips, dpiY() / TwipsPerInch); }
int pixelsToTwipsX(int pixels) { return scale(pixels, TwipsPerInch / dpiX()); }
int pixelsToTwipsY(int pixels) { return scale(pixels, TwipsPerInch / dpiY()); }

ControlSite::ControlSite(QWidget* container, bool userMode) : m_container(container), m_userMode(userMode) {}

ComPtr<IDispatch> ControlSite::createControl(const QString& progId, int left, int top, int width, int height, IPropertyBag* bag)
{
    ComPtr<IControl> control = createObject(progId).query<IControl>();
    // Both queries run before anything is stored, so an object lacking either interface throws and
    // leaves the site unchanged.
    ComPtr<IDispatch> dispatch = control.query<IDispatch>();
    m_control = control;
    // From here the control holds a reference to this site, and close breaks that cycle.
    control->SetSite(ComPtr<IControlSite>(this));
    if (bag)
        control->ReadProperties(bag);
    else
        control->InitProperties();
    if (QWidget* w = control->Widget()) {
        w->setParent(m_container);
        w->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
        w->show();
    }
    // Resize gets the extent in twips, while the widget above got pixels.
    control->Resize(width, height);
    return dispatch;
}

void ControlSite::close()
{
    // Moving the pointer out first empties m_control, so a second close returns at once; the local
    // keeps the control alive until SetSite returns.
    ComPtr<IControl> control = std::move(m_control);
    if (!control)
        return;
    if (QWidget* w = control->Widget()) {
        w->hide();
        w->setParent(nullptr);
    }
    control->SetSite(nullptr);
}

void ControlSite::OnPropertyChanged(const QString& name)
{
    if (propertyChanged)
        propertyChanged(name);
}

}  // namespace com
