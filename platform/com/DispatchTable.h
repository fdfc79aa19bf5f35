#pragma once

#include "Dispatch.h"

#include <QHash>

#include <functional>
#include <initializer_list>
#include <vector>

namespace com {

// What an argument list may hold; a member checks its count with requireArgs.
PLATFORM_EXPORT void requireArgs(std::span<Variant> args, size_t min, size_t max);
PLATFORM_EXPORT Error memberNotFound(DispId id);
PLATFORM_EXPORT Error unknownName(const QString& name);

// The dispatch side of an object: one entry per member, shared by every instance of a class.
//
//   static const DispatchTable<Folder> table{
//       {1, "Url", DispatchTable<Folder>::Get, [](Folder& f, InvokeKind, std::span<Variant>) { return Variant(f.Url()); }},
//   };
//   DispId GetIDOfName(const QString& n) override { return table.idOf(n); }
//   Variant Invoke(DispId id, InvokeKind k, std::span<Variant> a) override { return table.invoke(*this, id, k, a); }
template <class T>
class DispatchTable {
public:
    enum Kinds : int {
        Method = int(InvokeKind::Method),
        Get = int(InvokeKind::PropertyGet),
        Put = int(InvokeKind::PropertyPut),
        PutRef = int(InvokeKind::PropertyPutRef),
        GetPut = Get | Put,
    };
    using Handler = std::function<Variant(T&, InvokeKind, std::span<Variant>)>;
    struct Entry {
        DispId id;
        QString name;
        int kinds;
        Handler handler;
    };

    DispatchTable(std::initializer_list<Entry> entries) : m_entries(entries)
    {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            m_byName.insert(m_entries[i].name.toLower(), i);
            m_byId.insert(m_entries[i].id, i);
        }
    }

    DispId idOf(const QString& name) const
    {
        auto it = m_byName.constFind(name.toLower());
        if (it == m_byName.cend())
            throw unknownName(name);
        return m_entries[*it].id;
    }

    Variant invoke(T& self, DispId id, InvokeKind kind, std::span<Variant> args) const
    {
        auto it = m_byId.constFind(id);
        if (it == m_byId.cend())
            throw memberNotFound(id);
        const Entry& e = m_entries[*it];
        // A property get may be called as a method (VB's obj.Prop(args) syntax).
        int k = int(kind);
        if (!(e.kinds & k) && !(kind == InvokeKind::Method && (e.kinds & Get)) &&
            !(kind == InvokeKind::PropertyGet && (e.kinds & Method)))
            throw memberNotFound(id);
        return e.handler(self, kind, args);
    }

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    QHash<QString, size_t> m_byName;
    QHash<DispId, size_t> m_byId;
};

}  // namespace com
