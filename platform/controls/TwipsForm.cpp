/*
 * Sizes and lays out a QDialog in twips, converted to pixels through Twips. It centres the dialog
 * on its owner's window or on the primary screen, and it sends Esc to the CommandButton whose
 * Cancel() is true instead of letting QDialog reject. The border style picks the window flags
 * once, at construction.
 */
#include "TwipsForm.h"

#include "CommandButton.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace controls {

namespace {

Qt::WindowFlags flagsFor(TwipsForm::Border border)
{
    // CustomizeWindowHint with only these hints leaves out the minimise and maximise buttons.
    Qt::WindowFlags flags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    return flags | (border == TwipsForm::Border::FixedToolWindow ? Qt::Tool : Qt::Dialog);
}

}  // namespace

TwipsForm::TwipsForm(QWidget* owner, Border border) : QDialog(owner, flagsFor(border)) {}

void TwipsForm::setClientSizeTwips(int width, int height)
{
    setFixedSize(Twips::toPixelsX(width), Twips::toPixelsY(height));
}

void TwipsForm::place(QWidget* child, int left, int top, int width, int height)
{
    // Qt's setParent hides the widget, so a child already on the form is not re-parented.
    if (child->parentWidget() != this)
        child->setParent(this);
    child->setGeometry(Twips::toPixels(left, top, width, height));
}

void TwipsForm::centerOnOwner()
{
    QWidget* owner = parentWidget();
    if (!owner) {
        centerOnScreen();
        return;
    }
    // The owner's top-level frame is used so that an owner which is itself a child widget still
    // centres the form on the whole window.
    const QRect area = owner->window()->frameGeometry();
    move(area.center() - rect().center());
}

void TwipsForm::centerOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    move(screen->availableGeometry().center() - rect().center());
}

CommandButton* TwipsForm::cancelButton() const
{
    for (CommandButton* button : findChildren<CommandButton*>())
        if (button->Cancel())
            return button;
    return nullptr;
}

void TwipsForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc belongs to the Cancel button; without one it does nothing (QDialog would reject).
        CommandButton* cancel = cancelButton();
        if (cancel && cancel->isVisible() && cancel->isEnabled())
            cancel->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace controls
