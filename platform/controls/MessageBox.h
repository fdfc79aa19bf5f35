#pragma once

#include <com/Export.h>

#include <QString>

#include <functional>

namespace controls {

// Message boxes with the platform's button sets, icons and answers. Normally a real modal
// QMessageBox; with a responder installed (tests, a console front end) the responder answers
// instead and no window is shown.
class PLATFORM_EXPORT MessageBox {
public:
    enum Buttons { OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
    enum Icon { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
    enum Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

    using Responder = std::function<Answer(const QString& text, const QString& title, Icon icon, Buttons buttons)>;

    // An empty title shows the application's name.
    static Answer show(const QString& text, Buttons buttons = OKOnly, Icon icon = NoIcon, const QString& title = {});

    // Process-wide; returns the responder it replaces. An empty function restores real boxes.
    static Responder setResponder(Responder responder);

private:
    static Answer showWindow(const QString& text, Buttons buttons, Icon icon, const QString& title);
};

}  // namespace controls
