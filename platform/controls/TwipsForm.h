#pragma once

#include <com/Export.h>

#include <QDialog>

namespace controls {

class CommandButton;

// Base of the add-in's dialogs: sized and laid out in twips, with the platform's border styles.
// Enter presses the default CommandButton (QDialog's own rule); Esc presses the visible,
// enabled CommandButton marked Cancel, and does nothing more (the button's handler decides
// whether the form closes).
class PLATFORM_EXPORT TwipsForm : public QDialog {
    Q_OBJECT
public:
    enum class Border {
        FixedDialog,      // title, close box, no minimise or maximise, fixed size
        FixedToolWindow,  // the same as a tool window: small title, not in the task bar
    };

    explicit TwipsForm(QWidget* owner = nullptr, Border border = Border::FixedDialog);

    // The client area, fixed.
    void setClientSizeTwips(int width, int height);
    // Makes child a child of the form and gives it the rectangle (twips, client coordinates).
    void place(QWidget* child, int left, int top, int width, int height);
    // Centres the window on its owner (or on the screen without one).
    void centerOnOwner();
    void centerOnScreen();

    CommandButton* cancelButton() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace controls
