/*
 * Exposes one QAction of the host menus to dispatch callers as a command bar control.
 * dispatchTable maps eight names and ids to the accessors, and every accessor goes through
 * liveAction, which throws once the action is destroyed or marked deleted. Per-action data, the
 * Click sinks and the deleted and executing flags live in MenuBarControlState. Click reaches the
 * sinks by two paths: Execute raises it and then triggers the action with executing set, while
 * clickedByUser returns early while executing is set, so one Execute raises Click only once.
 */
#include "MenuBarControl.h"

#include "MenuBarControlState.h"
#include "MenuBarControls.h"

#include "com/DispatchTable.h"

#include <QAction>
#include <QMenu>
#include "controls/MessageBox.h"

namespace host {

namespace {
using Table = com::DispatchTable<MenuBarControl>;
using com::Variant;

com::Error controlGone()
{
    // Thrown by every accessor once the action has been destroyed or deleted.
    return com::Error(com::E_FAIL, QStringLiteral("The command bar control no longer exists."));
}

// A sink that fails on a click made by the user has no caller to report to: the user reads it.
void showClickError(const QString& caption, const QString& description)
{
    controls::MessageBox::show(QStringLiteral("The command \"%1\" failed.\n\n%2").arg(caption, description),
                               controls::MessageBox::OKOnly, controls::MessageBox::Critical, QStringLiteral("webeditor"));
}

const Table& dispatchTable()
{
    // Built once, on the first lookup.
    static const Table table{
        {1, "Caption", Table::GetPut, [](MenuBarControl& c, com::InvokeKind k, std::span<Variant> a) {
             // A put sets the value from its argument; every other kind of call reads it.
             if (k == com::InvokeKind::PropertyPut) {
                 com::requireArgs(a, 1, 1);
                 c.SetCaption(a[0].toString());
                 return Variant();
             }
             return Variant(c.Caption());
         }},
        {2, "Tag", Table::GetPut, [](MenuBarControl& c, com::InvokeKind k, std::span<Variant> a) {
             if (k == com::InvokeKind::PropertyPut) {
                 com::requireArgs(a, 1, 1);
                 c.SetTag(a[0].toString());
                 return Variant();
             }
             return Variant(c.Tag());
         }},
        {3, "Parameter", Table::GetPut, [](MenuBarControl& c, com::InvokeKind k, std::span<Variant> a) {
             if (k == com::InvokeKind::PropertyPut) {
                 com::requireArgs(a, 1, 1);
                 c.SetParameter(a[0].toString());
                 return Variant();
             }
             return Variant(c.Parameter());
         }},
        {4, "Type", Table::Get, [](MenuBarControl& c, com::InvokeKind, std::span<Variant>) { return Variant(c.Type()); }},
        {5, "Controls", Table::Get, [](MenuBarControl& c, com::InvokeKind, std::span<Variant>) { return Variant(c.Controls()); }},
        {6, "Execute", Table::Method, [](MenuBarControl& c, com::InvokeKind, std::span<Variant>) { c.Execute(); return Variant(); }},
        {7, "Delete", Table::Method, [](MenuBarControl& c, com::InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 0, 1);  // Temporary, accepted and ignored: nothing is kept
             c.Delete();
             return Variant();
         }},
        {8, "Temporary", Table::Get, [](MenuBarControl& c, com::InvokeKind, std::span<Variant>) { return Variant(c.Temporary()); }},
    };
    return table;
}
}  // namespace

MenuBarControl::MenuBarControl(QAction* action) : m_action(action) {}

ComPtr<MenuBarControl> MenuBarControl::wrap(QAction* action)
{
    return com::makeObject<MenuBarControl>(action);
}

QAction* MenuBarControl::liveAction() const
{
    // m_action is a QPointer, so it turns null when the QAction is destroyed. The deleted flag
    // covers the time between Delete and the deleteLater that destroys it.
    if (!m_action || MenuBarControlState::of(m_action)->deleted)
        throw controlGone();
    return m_action;
}

QMenu* MenuBarControl::popupMenu() const
{
    // Null for a plain action, which is what makes the control a button.
    return QMenu::menuInAction(liveAction());
}

int32_t MenuBarControl::Type()
{
    return popupMenu() ? msoControlPopup : msoControlButton;
}

QString MenuBarControl::Caption()
{
    return liveAction()->text();
}

void MenuBarControl::SetCaption(const QString& caption)
{
    // Qt and the command bars mark the mnemonic alike ("&Orvex Add-ins").
    if (QMenu* menu = popupMenu())
        menu->setTitle(caption);
    else
        liveAction()->setText(caption);
}

QString MenuBarControl::Tag()
{
    return MenuBarControlState::of(liveAction())->tag;
}

void MenuBarControl::SetTag(const QString& tag)
{
    MenuBarControlState::of(liveAction())->tag = tag;
}

QString MenuBarControl::Parameter()
{
    return MenuBarControlState::of(liveAction())->parameter;
}

void MenuBarControl::SetParameter(const QString& parameter)
{
    MenuBarControlState::of(liveAction())->parameter = parameter;
}

bool MenuBarControl::Temporary()
{
    return MenuBarControlState::of(liveAction())->temporary;
}

ComPtr<CommandBarControls> MenuBarControl::Controls()
{
    QMenu* menu = popupMenu();
    // Only a popup has child controls.
    if (!menu)
        throw com::controlError(438, QStringLiteral("Object doesn't support this property or method: a button has no Controls"));
    return MenuBarControls::over(menu);
}

bool MenuBarControl::raiseClick()
{
    MenuBarControlState* state = MenuBarControlState::of(liveAction());
    Variant cancelDefault(false);
    // CancelDefault is passed by reference so a sink can set it; this wrapper is the Ctrl
    // argument.
    Variant args[2] = {Variant(ComPtr<CommandBarControl>(this)), Variant::byRef(&cancelDefault)};
    state->clickSinks.raise(CommandBarButtonEvents::Click, args);
    return cancelDefault.toBool();
}

void MenuBarControl::Execute()
{
    if (popupMenu())
        return;  // a popup has nothing to run
    QAction* action = liveAction();
    // A disabled button raises no Click and runs nothing.
    if (!action->isEnabled())
        throw com::controlError(5, QStringLiteral("Invalid procedure call or argument: the control is disabled"));
    const bool cancelDefault = raiseClick();
    // A sink may have destroyed the action during Click, which leaves m_action null.
    if (cancelDefault || !m_action)
        return;
    // The action's own behaviour (File > Exit, ...) without raising Click a second time.
    QPointer<MenuBarControlState> state = MenuBarControlState::of(action);
    // While this is set, clickedByUser ignores the trigger below, so the sinks hear only the Click
    // already raised.
    state->executing = true;
    action->trigger();
    if (state)  // the action's behaviour may have closed the window and its menus
        state->executing = false;
}

void MenuBarControl::clickedByUser(QAction* action)
{
    MenuBarControlState* state = MenuBarControlState::of(action);
    // Returns for Execute's own trigger and for a control already deleted. The CancelDefault
    // result is unused here.
    if (state->executing || state->deleted)
        return;
    ComPtr<MenuBarControl> self = wrap(action);
    try {
        self->raiseClick();
    } catch (const com::Error& e) {
        // Mnemonic markers are removed for the message, so "&File" is shown as "File".
        showClickError(QString(action->text()).remove(QLatin1Char('&')), e.description());
    }
}

void MenuBarControl::Delete()
{
    QAction* action = liveAction();
    // Set first, so every wrapper's liveAction throws from now on, even before the objects are
    // gone.
    MenuBarControlState::of(action)->deleted = true;
    QMenu* menu = QMenu::menuInAction(action);
    // Out of every menu now, so Count and Item see it gone; the objects go when the event loop
    // next runs, since the user's own click may still be on the stack.
    for (QObject* container : action->associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(container))
            widget->removeAction(action);
    }
    // A popup is removed by deleting its menu, which owns the action that opens it.
    if (menu)
        menu->deleteLater();
    else
        action->deleteLater();
}

int MenuBarControl::Advise(const com::Guid& sourceIid, ComPtr<com::IDispatch> sink)
{
    // A popup's Advise fails, so only buttons can have Click sinks.
    if (popupMenu())
        throw com::Error(com::E_NOINTERFACE, QStringLiteral("A popup control raises no events."));
    return MenuBarControlState::of(liveAction())->clickSinks.advise(sourceIid, std::move(sink));
}

void MenuBarControl::Unadvise(int cookie)
{
    // Skips liveAction, so a control marked deleted can still be unadvised; once the action is
    // destroyed this does nothing.
    if (m_action)
        MenuBarControlState::of(m_action)->clickSinks.unadvise(cookie);
}

com::DispId MenuBarControl::GetIDOfName(const QString& name)
{
    return dispatchTable().idOf(name);
}

com::Variant MenuBarControl::Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    return dispatchTable().invoke(*this, id, kind, args);
}

}  // namespace host
