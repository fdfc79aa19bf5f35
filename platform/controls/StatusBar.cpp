/*
 * Lays panels left to right, each at the sum of the pixel widths before it and at the bar's full
 * height. The layout is redone when a panel's width changes, a panel is added or the bar is
 * resized.
 */
#include "StatusBar.h"

#include "ControlErrors.h"
#include "Twips.h"

namespace controls {

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {}

Panel& StatusBar::AddPanel(const QString& text, int widthTwips, const QString& toolTip)
{
    auto* panel = new Panel(this);
    panel->setText(text);
    panel->setToolTipText(toolTip);
    panel->setWidth(widthTwips);
    connect(panel, &Panel::widthChanged, this, &StatusBar::layoutPanels);
    m_panels.push_back(panel);
    panel->show();
    layoutPanels();
    return *panel;
}

Panel& StatusBar::Panels(int index) const
{
    if (index < 1 || index > PanelCount())
        throw ControlErrors::indexOutOfBounds();
    return *m_panels[size_t(index - 1)];
}

// The height follows the bar, so every panel is placed again.
void StatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanels();
}

void StatusBar::layoutPanels()
{
    int x = 0;
    for (Panel* panel : m_panels) {
        const int w = Twips::toPixelsX(panel->Width());
        panel->setGeometry(x, 0, w, height());
        x += w;
    }
}

}  // namespace controls
