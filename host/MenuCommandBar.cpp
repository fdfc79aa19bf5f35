/*
 * Presents the window's menu bar as one named command bar to scripts, through a two-entry dispatch
 * table. Controls builds a new MenuBarControls collection over the bar on each call.
 */
#include "MenuCommandBar.h"

#include "MenuBarControls.h"

#include "com/DispatchTable.h"

namespace host {

namespace {
using Table = com::DispatchTable<MenuCommandBar>;
using com::Variant;

const Table& dispatchTable()
{
    static const Table table{
        {1, "Name", Table::Get, [](MenuCommandBar& b, com::InvokeKind, std::span<Variant>) { return Variant(b.Name()); }},
        {2, "Controls", Table::Get, [](MenuCommandBar& b, com::InvokeKind, std::span<Variant>) { return Variant(b.Controls()); }},
    };
    return table;
}
}  // namespace

MenuCommandBar::MenuCommandBar(QMenuBar* menuBar) : m_menuBar(menuBar) {}

ComPtr<MenuCommandBar> MenuCommandBar::over(QMenuBar* menuBar)
{
    return com::makeObject<MenuCommandBar>(menuBar);
}

QString MenuCommandBar::Name()
{
    return QString::fromLatin1(BarName);
}

ComPtr<CommandBarControls> MenuCommandBar::Controls()
{
    // The QPointer turns null when the window destroys its menu bar, so a bar object a script kept
    // fails here once the bar is gone.
    if (!m_menuBar)
        throw com::Error(com::E_FAIL, QStringLiteral("The menu bar no longer exists."));
    return MenuBarControls::over(m_menuBar);
}

com::DispId MenuCommandBar::GetIDOfName(const QString& name)
{
    return dispatchTable().idOf(name);
}

com::Variant MenuCommandBar::Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    return dispatchTable().invoke(*this, id, kind, args);
}

}  // namespace host
