/*
 * Exposes the actions of a QMenuBar or QMenu as a script-callable control collection, reached
 * through Invoke, which routes each dispatch id to Item, Count or Add via a static table. Every
 * member re-reads the live container's actions and skips separators, so positions match what the
 * menu shows at that moment. Add creates a plain action or a submenu owned by the container,
 * inserts it, records its parameter and temporary flag in the action's MenuBarControlState, and
 * returns a wrapper; Item wraps an action already there.
 */
#include "MenuBarControls.h"

#include "MenuBarControl.h"
#include "MenuBarControlState.h"

#include "com/DispatchTable.h"

#include <QAction>
#include <QMenu>

namespace host {

namespace {
using Table = com::DispatchTable<MenuBarControls>;
using com::Variant;

com::Error invalidArgument(const QString& why)
{
    return com::controlError(5, QStringLiteral("Invalid procedure call or argument: %1").arg(why));
}

// Item and Add take their arguments positionally; a missing one is Empty.
Variant argAt(std::span<Variant> a, size_t i)
{
    // A trailing argument the caller leaves out reads as Empty, which Add treats as that
    // argument's default.
    return i < a.size() ? a[i].deref() : Variant();
}

const Table& dispatchTable()
{
    static const Table table{
        {com::DISPID_VALUE, "Item", Table::Get, [](MenuBarControls& c, com::InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 1, 1);
             return Variant(c.Item(a[0].deref()));
         }},
        {1, "Count", Table::Get, [](MenuBarControls& c, com::InvokeKind, std::span<Variant>) { return Variant(c.Count()); }},
        {2, "Add", Table::Method, [](MenuBarControls& c, com::InvokeKind, std::span<Variant> a) {
             // Add accepts zero to five arguments, in the order type, id, parameter, before,
             // temporary.
             com::requireArgs(a, 0, 5);
             return Variant(c.Add(argAt(a, 0), argAt(a, 1), argAt(a, 2), argAt(a, 3), argAt(a, 4)));
         }},
    };
    return table;
}

// Example: "&Tools && More" drops the mnemonic marker and keeps the literal ampersand, giving
// "Tools & More"; the placeholder character holds each "&&" while the single ampersands are
// removed.
QString withoutMnemonic(QString caption)
{
    // "&&" is a literal ampersand; a single "&" only marks the mnemonic.
    caption.replace(QLatin1String("&&"), QString(QChar(0xFFFF)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0xFFFF), QLatin1Char('&'));
    return caption;
}
}  // namespace

MenuBarControls::MenuBarControls(QWidget* container) : m_container(container) {}

ComPtr<MenuBarControls> MenuBarControls::over(QWidget* container)
{
    return com::makeObject<MenuBarControls>(container);
}

QWidget* MenuBarControls::liveContainer() const
{
    if (!m_container)
        throw com::Error(com::E_FAIL, QStringLiteral("The command bar no longer exists."));
    return m_container;
}

QList<QAction*> MenuBarControls::controlActions() const
{
    QList<QAction*> result;
    for (QAction* action : liveContainer()->actions()) {
        if (!action->isSeparator())
            result.append(action);
    }
    return result;
}

int32_t MenuBarControls::Count()
{
    return int32_t(controlActions().size());
}

ComPtr<CommandBarControl> MenuBarControls::Item(const com::Variant& index)
{
    const QList<QAction*> actions = controlActions();
    // A string index looks a control up by caption, ignoring case and mnemonic markers, and the
    // first match wins; any other index is taken as a 1-based number.
    if (index.deref().type() == com::VarType::String) {
        const QString caption = index.toString();
        for (QAction* action : actions) {
            if (withoutMnemonic(action->text()).compare(caption, Qt::CaseInsensitive) == 0)
                return MenuBarControl::wrap(action);
        }
        throw invalidArgument(QStringLiteral("no control \"%1\"").arg(caption));
    }
    const int32_t n = index.toInt32();
    // Example: with three controls, 1 to 3 are valid and 0 or 4 throw.
    if (n < 1 || n > actions.size())
        throw invalidArgument(QStringLiteral("no control number %1").arg(n));
    return MenuBarControl::wrap(actions[n - 1]);
}

QAction* MenuBarControls::newControlAction(int type)
{
    QWidget* container = liveContainer();
    if (type == msoControlPopup) {
        auto* menu = new QMenu(container);  // owned by the container; its action goes with it
        return menu->menuAction();
    }
    return new QAction(container);  // owned by the container
}

ComPtr<CommandBarControl> MenuBarControls::Add(const com::Variant& type, const com::Variant& id, const com::Variant& parameter,
                                               const com::Variant& before, const com::Variant& temporary)
{
    // A missing type means a button; only buttons and popups can be added.
    const int controlType = type.isEmpty() ? msoControlButton : type.toInt32();
    if (controlType != msoControlButton && controlType != msoControlPopup)
        throw invalidArgument(QStringLiteral("control type %1 is not supported").arg(controlType));
    // id names a built-in command to copy; the editor has none to offer, so any id adds a custom control.
    const QList<QAction*> actions = controlActions();
    QAction* beforeAction = nullptr;
    if (!before.isEmpty()) {
        const int32_t position = before.toInt32();
        // before is 1-based and may be one past the last control. Example: with three controls, 1
        // inserts ahead of the first, and 4 leaves beforeAction null, so insertAction appends at
        // the end.
        if (position < 1 || position > actions.size() + 1)
            throw invalidArgument(QStringLiteral("no position %1 among %2 controls").arg(position).arg(actions.size()));
        beforeAction = position <= actions.size() ? actions[position - 1] : nullptr;
    }
    QAction* action = newControlAction(controlType);
    liveContainer()->insertAction(beforeAction, action);
    // The first call creates the state as a child of the new action, so the parameter and flag go
    // wherever the action goes.
    MenuBarControlState* state = MenuBarControlState::of(action);
    state->parameter = parameter.isEmpty() ? QString() : parameter.toString();
    state->temporary = temporary.isEmpty() ? false : temporary.toBool();
    return MenuBarControl::wrap(action);
}

com::DispId MenuBarControls::GetIDOfName(const QString& name)
{
    return dispatchTable().idOf(name);
}

com::Variant MenuBarControls::Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    return dispatchTable().invoke(*this, id, kind, args);
}

}  // namespace host
