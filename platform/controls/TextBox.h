#pragma once

#include <com/Export.h>

#include <QLineEdit>

namespace controls {

// A one-line text box. Change is raised whenever the text becomes different, by the user or
// by code, and never for a write of the same text.
class PLATFORM_EXPORT TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // setText is QLineEdit's.
    // Locked: the user cannot type, code still can write.
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    void setBackColor(const QColor& color);

signals:
    void Change();

private:
    QString m_last;
};

}  // namespace controls
