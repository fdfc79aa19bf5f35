#pragma once

#include "host/CommandBars.h"

#include "com/ComObject.h"
#include "com/EventSource.h"

#include <QPointer>

class QAction;
class QMenu;

namespace host {

// A control of the host's command bars over one menu action: a popup (an action that opens a
// QMenu) or a button (a plain QAction). The wrapper holds the action weakly; its tag, parameter
// and Click sinks live with the action (MenuBarControlState), so any wrapper of the same
// action is as good as another. Calls on a control whose action is gone throw.
class MenuBarControl final : public com::ComObject<CommandBarControl, com::IEventSource> {
public:
    static ComPtr<MenuBarControl> wrap(QAction* action);

    // The menu action was triggered by the user: raises Click; a sink's error is shown, not thrown.
    static void clickedByUser(QAction* action);

    QAction* action() const { return m_action; }

    // CommandBarControl
    int32_t Type() override;
    QString Caption() override;
    void SetCaption(const QString& caption) override;
    QString Tag() override;
    void SetTag(const QString& tag) override;
    QString Parameter() override;
    void SetParameter(const QString& parameter) override;
    bool Temporary() override;
    ComPtr<CommandBarControls> Controls() override;
    void Execute() override;
    void Delete() override;

    // IEventSource: a button's Click (CommandBarButtonEvents).
    int Advise(const com::Guid& sourceIid, ComPtr<com::IDispatch> sink) override;
    void Unadvise(int cookie) override;

    // IDispatch
    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    explicit MenuBarControl(QAction* action);
    template <class T, class... A>
    friend ComPtr<T> com::makeObject(A&&...);

    QAction* liveAction() const;  // throws when the action is gone or deleted
    QMenu* popupMenu() const;     // null for a button
    // Click(Ctrl, CancelDefault) to the sinks; returns CancelDefault as the sinks left it.
    bool raiseClick();

    QPointer<QAction> m_action;
};

}  // namespace host
