#pragma once

#include "host/CommandBars.h"

#include <QObject>
#include <QString>

class QAction;

namespace host {

// What the command-bar model keeps about one menu action: its tag, parameter, temporary flag and
// the sinks of its Click event. It lives as a child of the action, so it dies with the action
// however the action goes (Delete, its menu or the window closing), and every wrapper object
// handed out for the same action sees the same state.
class MenuBarControlState final : public QObject {
    Q_OBJECT
public:
    // The state of action, made on first use. action must not be null.
    static MenuBarControlState* of(QAction* action);

    QString tag;
    QString parameter;
    bool temporary = false;
    // Set by Delete: the action may linger until the event loop deletes it.
    bool deleted = false;
    // Set while Execute runs the action's own behaviour, whose Click the sinks already had.
    bool executing = false;
    com::EventSinks clickSinks{CommandBarButtonEvents::iid};

private:
    explicit MenuBarControlState(QAction* action);
};

}  // namespace host
