#pragma once

#include <com/Export.h>

#include <QCheckBox>

namespace controls {

// A check box whose Value is 0 (cleared), 1 (ticked) or 2 (greyed). Click is raised whenever
// the value changes, by the user or by code, as the forms' handlers expect.
class PLATFORM_EXPORT CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    int Value() const;
    // 380 for a value other than 0, 1, 2.
    void setValue(int value);

signals:
    void Click();
};

}  // namespace controls
