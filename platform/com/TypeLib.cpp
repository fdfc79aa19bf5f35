/*
 * Looks up entries of a compiled type library description by linear search: interfaces by
 * case-insensitive name, classes by exact CLSID, and dispatch members by case-insensitive name.
 * Found entries are returned as pointers into the library's vectors.
 */
#include "TypeLib.h"

#include "DispatchTable.h"

#include <algorithm>

namespace com {

// Names in a type library compare without regard to case, as late binding does.

const InterfaceInfo* TypeLibInfo::findInterface(const QString& name) const
{
    auto it = std::find_if(interfaces.cbegin(), interfaces.cend(),
                           [&](const InterfaceInfo& i) { return i.name.compare(name, Qt::CaseInsensitive) == 0; });
    return it == interfaces.cend() ? nullptr : &*it;
}

const ClassInfo* TypeLibInfo::findClass(const Guid& clsid) const
{
    auto it = std::find_if(classes.cbegin(), classes.cend(), [&](const ClassInfo& c) { return c.clsid == clsid; });
    return it == classes.cend() ? nullptr : &*it;
}

DispId findMemberId(const InterfaceInfo& info, const QString& name)
{
    auto it = std::find_if(info.members.cbegin(), info.members.cend(),
                           [&](const MemberInfo& m) { return m.name.compare(name, Qt::CaseInsensitive) == 0; });
    // A missing member throws instead of returning null, and the error carries the name the caller
    // asked for.
    if (it == info.members.cend())
        throw unknownName(name);
    return it->id;
}

}  // namespace com
