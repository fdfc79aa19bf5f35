/*
 * A sunken plain-text label; setWidth stores twips and raises widthChanged so its owner lays
 * panels out again.
 */
#include "Panel.h"

namespace controls {

Panel::Panel(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    setIndent(2);
}

void Panel::setWidth(int twips)
{
    m_widthTwips = twips;
    emit widthChanged();
}

}  // namespace controls
