/*
 * Keeps the running objects of the process as a vector of entries, each identified by a cookie
 * from a counter that starts at 1. Lookups run newest first, so a later registration of a class
 * hides an earlier one until it is revoked. Lookup by name parses a braced class id; otherwise it
 * matches ProgIDs case-insensitively and, failing that, asks the registry for the ProgID's class.
 */
#include "RunningObjectTable.h"

#include "Activation.h"
#include "OwnedString.h"

#include <algorithm>

namespace com {

RunningObjectTable& RunningObjectTable::instance()
{
    static RunningObjectTable table;
    return table;
}

int RunningObjectTable::registerObject(const Guid& clsid, const QString& progId, ComPtr<IUnknown> object)
{
    if (!object)
        throw Error(E_POINTER, QStringLiteral("Object variable not set"));
    // m_next only grows, so a revoked cookie is never handed out again.
    const int cookie = m_next++;
    m_entries.push_back(Entry{cookie, clsid, ownedCopy(progId), std::move(object)});
    return cookie;
}

void RunningObjectTable::revoke(int cookie)
{
    // Released outside the table: the object's destructor may call back into it.
    ComPtr<IUnknown> released;
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [cookie](const Entry& e) { return e.cookie == cookie; });
    if (it == m_entries.end())
        return;
    released = std::move(it->object);
    m_entries.erase(it);
}

ComPtr<IUnknown> RunningObjectTable::find(const Guid& clsid) const
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->clsid == clsid)
            return it->object;
    }
    return {};
}

ComPtr<IUnknown> RunningObjectTable::find(const QString& name) const
{
    Guid clsid;
    if (name.trimmed().startsWith(QLatin1Char('{')))
        return Guid::tryParse(name, clsid) ? find(clsid) : ComPtr<IUnknown>();
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (!it->progId.isEmpty() && it->progId.compare(name, Qt::CaseInsensitive) == 0)
            return it->object;
    }
    // Registered by class id only: the registry knows the ProgID's class.
    try {
        return find(classIdFromProgId(name));
    } catch (const Error&) {
        // An unknown ProgID makes classIdFromProgId throw, and that is reported here as no running
        // object.
        return {};
    }
}

}  // namespace com
