/*
 * Gives AddInInstance to late-bound callers: a table built once maps ids 1 to 3 and the names
 * ProgId, Description and Connect to the matching getters, and GetIDOfName and Invoke forward to
 * it. Sinks advised to the instance are held in m_sinks, and raiseDisconnection sends them
 * OnDisconnection.
 */
#include "AddInInstance.h"

#include "com/DispatchTable.h"

namespace host {

namespace {
using Table = com::DispatchTable<AddInInstance>;
using com::Variant;

const Table& dispatchTable()
{
    // A function-local static, built on first use and shared by every instance.
    static const Table table{
        {1, "ProgId", Table::Get, [](AddInInstance& a, com::InvokeKind, std::span<Variant>) { return Variant(a.ProgId()); }},
        {2, "Description", Table::Get, [](AddInInstance& a, com::InvokeKind, std::span<Variant>) { return Variant(a.Description()); }},
        {3, "Connect", Table::Get, [](AddInInstance& a, com::InvokeKind, std::span<Variant>) { return Variant(a.Connect()); }},
    };
    return table;
}
}  // namespace

AddInInstance::AddInInstance(const QString& progId, const QString& description)
    : m_progId(progId), m_description(description)
{
}

ComPtr<AddInInstance> AddInInstance::make(const QString& progId, const QString& description)
{
    return com::makeObject<AddInInstance>(progId, description);
}

void AddInInstance::raiseDisconnection(int removeMode)
{
    // The remove mode travels as the one 32-bit integer argument of OnDisconnection.
    Variant args[1] = {Variant(int32_t(removeMode))};
    m_sinks.raise(AddInInstanceEvents::OnDisconnection, args);
}

int AddInInstance::Advise(const com::Guid& sourceIid, ComPtr<com::IDispatch> sink)
{
    return m_sinks.advise(sourceIid, std::move(sink));
}

void AddInInstance::Unadvise(int cookie)
{
    m_sinks.unadvise(cookie);
}

com::DispId AddInInstance::GetIDOfName(const QString& name)
{
    return dispatchTable().idOf(name);
}

com::Variant AddInInstance::Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    return dispatchTable().invoke(*this, id, kind, args);
}

}  // namespace host
