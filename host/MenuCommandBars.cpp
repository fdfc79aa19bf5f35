/*
 * Serves scripts a command-bar collection holding only the menu bar: Count is fixed at 1, and each
 * successful Item lookup hands out a new MenuCommandBar over the same QMenuBar.
 */
#include "MenuCommandBars.h"

#include "MenuCommandBar.h"

#include "com/DispatchTable.h"

namespace host {

namespace {
using Table = com::DispatchTable<MenuCommandBars>;
using com::Variant;

const Table& dispatchTable()
{
    static const Table table{
        {com::DISPID_VALUE, "Item", Table::Get, [](MenuCommandBars& b, com::InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 1, 1);
             return Variant(b.Item(a[0].deref()));
         }},
        {1, "Count", Table::Get, [](MenuCommandBars& b, com::InvokeKind, std::span<Variant>) { return Variant(b.Count()); }},
    };
    return table;
}
}  // namespace

MenuCommandBars::MenuCommandBars(QMenuBar* menuBar) : m_menuBar(menuBar) {}

ComPtr<MenuCommandBars> MenuCommandBars::over(QMenuBar* menuBar)
{
    return com::makeObject<MenuCommandBars>(menuBar);
}

int32_t MenuCommandBars::Count()
{
    return 1;
}

ComPtr<CommandBar> MenuCommandBars::Item(const com::Variant& index)
{
    // A string matches the bar name ignoring case; any other index must convert to 1. Example:
    // Item("menu bar") and Item(1) succeed, while Item(2) throws naming the number, and a string
    // miss quotes the name in the message.
    const bool byName = index.deref().type() == com::VarType::String;
    const bool found = byName ? index.toString().compare(QLatin1String(MenuCommandBar::BarName), Qt::CaseInsensitive) == 0
                              : index.toInt32() == 1;
    if (!found)
        throw com::controlError(5, QStringLiteral("Invalid procedure call or argument: no command bar %1")
                                       .arg(byName ? QStringLiteral("\"%1\"").arg(index.toString()) : index.toString()));
    // m_menuBar is not checked here; a bar made after the menu bar is gone fails only when its
    // Controls is asked for.
    return MenuCommandBar::over(m_menuBar);
}

com::DispId MenuCommandBars::GetIDOfName(const QString& name)
{
    return dispatchTable().idOf(name);
}

com::Variant MenuCommandBars::Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    return dispatchTable().invoke(*this, id, kind, args);
}

}  // namespace host
