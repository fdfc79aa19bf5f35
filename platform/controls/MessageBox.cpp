/*
 * Maps the platform's button sets, icons and answers onto QMessageBox. show picks the title, then
 * hands the message either to the process-wide responder, when one is installed, or to showWindow.
 * showWindow runs a modal box and turns the button pressed back into an Answer through
 * buttonAnswers and answerOf.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace controls {

namespace {

// A function-local static, created on first use and empty until setResponder fills it.
MessageBox::Responder& responder()
{
    static MessageBox::Responder r;
    return r;
}

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    MessageBox::Answer answer;
};

// Each standard button the box can return, paired with the Answer it reports.
constexpr ButtonAnswer buttonAnswers[] = {
    {QMessageBox::Ok, MessageBox::OK},       {QMessageBox::Cancel, MessageBox::Cancel},
    {QMessageBox::Abort, MessageBox::Abort}, {QMessageBox::Retry, MessageBox::Retry},
    {QMessageBox::Ignore, MessageBox::Ignore}, {QMessageBox::Yes, MessageBox::Yes},
    {QMessageBox::No, MessageBox::No},
};

QMessageBox::StandardButtons standardButtons(MessageBox::Buttons buttons)
{
    switch (buttons) {
    // OKOnly, and any value outside the enum, fall through to a lone Ok button.
    case MessageBox::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBox::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MessageBox::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBox::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageBox::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageBox::OKOnly: break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Critical: return QMessageBox::Critical;
    case MessageBox::Question: return QMessageBox::Question;
    // Exclamation shows Qt's warning icon.
    case MessageBox::Exclamation: return QMessageBox::Warning;
    case MessageBox::Information: return QMessageBox::Information;
    case MessageBox::NoIcon: break;
    }
    return QMessageBox::NoIcon;
}

// Closing the box without a button (Esc, the close box) answers Cancel where there is one,
// else the only button.
MessageBox::Answer answerOf(QMessageBox::StandardButton clicked, MessageBox::Buttons buttons)
{
    // exec returns the standard button pressed, which is looked up here first.
    for (const ButtonAnswer& ba : buttonAnswers)
        if (ba.button == clicked)
            return ba.answer;
    // Any other return value is answered by button set: No for YesNo, Abort for AbortRetryIgnore,
    // OK for OKOnly, and Cancel for the rest, such as RetryCancel.
    switch (buttons) {
    case MessageBox::OKOnly: return MessageBox::OK;
    case MessageBox::YesNo: return MessageBox::No;
    case MessageBox::AbortRetryIgnore: return MessageBox::Abort;
    default: return MessageBox::Cancel;
    }
}

}  // namespace

MessageBox::Answer MessageBox::show(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? QCoreApplication::applicationName() : title;
    // The responder receives the title already chosen, with its arguments in the order text,
    // title, icon, buttons.
    if (responder())
        return responder()(text, shownTitle, icon, buttons);
    return showWindow(text, buttons, icon, shownTitle);
}

MessageBox::Responder MessageBox::setResponder(Responder r)
{
    // The old responder is handed back so a caller such as MessageBoxRecorder can restore it
    // later.
    return std::exchange(responder(), std::move(r));
}

MessageBox::Answer MessageBox::showWindow(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    // Parented to the active window, so the modal box sits over it.
    QMessageBox box(standardIcon(icon), title, text, standardButtons(buttons), QApplication::activeWindow());
    // Plain text, so markup in the message is shown as typed rather than as rich text.
    box.setTextFormat(Qt::PlainText);
    const int clicked = box.exec();
    return answerOf(QMessageBox::StandardButton(clicked), buttons);
}

}  // namespace controls
