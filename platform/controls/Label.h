#pragma once

#include <com/Export.h>

#include <QLabel>

namespace controls {

// A caption on a form. Visible, alignment and font are QLabel's own.
class PLATFORM_EXPORT Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    void setForeColor(const QColor& color);
    QColor ForeColor() const;
};

}  // namespace controls
