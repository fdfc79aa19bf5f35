/*
 * A QLabel preset for plain-text captions that wrap and sit at the top left, with the text colour
 * held in the palette's WindowText role.
 */
#include "Label.h"

namespace controls {

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setForeColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor Label::ForeColor() const
{
    return palette().color(QPalette::WindowText);
}

}  // namespace controls
