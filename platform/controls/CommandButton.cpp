/*
 * Raises Click each time the underlying push button reports a click.
 */
#include "CommandButton.h"

namespace controls {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

}  // namespace controls
