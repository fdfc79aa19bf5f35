#pragma once

#include <com/Export.h>

#include <QPushButton>

namespace controls {

// A push button. Default: Enter on its form presses it (QPushButton's default role in a
// dialog). Cancel: Esc on its form presses it (TwipsForm looks for it).
class PLATFORM_EXPORT CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Enabled() const { return isEnabled(); }
    bool Default() const { return isDefault(); }
    bool Cancel() const { return m_cancel; }
    void setCancel(bool cancel) { m_cancel = cancel; }

signals:
    void Click();

private:
    bool m_cancel = false;
};

}  // namespace controls
