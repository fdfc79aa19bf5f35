#pragma once

#include <com/Export.h>

#include <QLabel>

namespace controls {

// One panel of a StatusBar: a sunken box with a text, a tool tip and a width in twips.
class PLATFORM_EXPORT Panel : public QLabel {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // setText is QLabel's.
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& tip) { setToolTip(tip); }
    int Width() const { return m_widthTwips; }
    void setWidth(int twips);

signals:
    void widthChanged();

private:
    int m_widthTwips = 0;
};

}  // namespace controls
