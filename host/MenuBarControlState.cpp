#include "MenuBarControlState.h"

#include "MenuBarControl.h"

#include <QAction>

namespace host {

MenuBarControlState::MenuBarControlState(QAction* action) : QObject(action)
{
    // A click by the user reaches the sinks the same way as Execute.
    connect(action, &QAction::triggered, this, [action] { MenuBarControl::clickedByUser(action); });
}

MenuBarControlState* MenuBarControlState::of(QAction* action)
{
    if (auto* state = action->findChild<MenuBarControlState*>(QString(), Qt::FindDirectChildrenOnly))
        return state;
    return new MenuBarControlState(action);  // owned by the action
}

}  // namespace host
