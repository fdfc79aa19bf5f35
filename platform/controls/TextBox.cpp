/*
 * A QLineEdit that raises Change only when the text differs from the last text it saw, kept in
 * m_last.
 */
#include "TextBox.h"

namespace controls {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == m_last)
            return;
        m_last = text;
        emit Change();
    });
}

void TextBox::setBackColor(const QColor& color)
{
    // Base is the palette role a line edit fills its field with.
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

}  // namespace controls
