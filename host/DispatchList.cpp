#include "DispatchList.h"

#include "com/DispatchTable.h"

namespace host {

using com::DispatchTable;
using com::InvokeKind;
using com::Variant;

// A read-only dispatch collection over a list of named items: Count returns the number of items,
// and Item picks one by number or by name.
com::ComPtr<DispatchList> DispatchList::create(std::vector<Entry> entries)
{
    return com::ComPtr<DispatchList>(new DispatchList(std::move(entries)));
}

com::ComPtr<com::IDispatch> DispatchList::Item(const Variant& index) const
{
    // The argument is dereferenced first, so a variant passed by reference is read for its value.
    const Variant& v = index.deref();
    if (v.type() == com::VarType::String) {
        const QString name = v.toString();
        // Names compare exactly, case included, and the first entry with that name wins.
        for (const Entry& e : m_entries)
            if (e.name == name)
                return e.item;
        throw com::controlError(5, QStringLiteral("The collection has no item named %1").arg(name));
    }
    // Any index that is not a string goes through toInt32; the first item is 0, and anything
    // outside 0 to Count()-1 raises error 9.
    const int32_t i = v.toInt32();
    if (i < 0 || i >= Count())
        throw com::controlError(9, QStringLiteral("Subscript out of range: %1 (the collection has %2 items)").arg(i).arg(Count()));
    return m_entries[size_t(i)].item;
}

com::DispId DispatchList::GetIDOfName(const QString& name)
{
    static const QString count = QStringLiteral("count");
    static const QString item = QStringLiteral("item");
    // Member names match without regard to case; "item" is the default member, so the collection
    // can be called with an index directly.
    const QString n = name.toLower();
    if (n == count)
        return 1;
    if (n == item)
        return com::DISPID_VALUE;
    throw com::unknownName(name);
}

Variant DispatchList::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    // Count and Item can be read as properties or called as methods; any other kind of call is
    // refused.
    if (kind != InvokeKind::PropertyGet && kind != InvokeKind::Method)
        throw com::memberNotFound(id);
    if (id == 1) {
        com::requireArgs(args, 0, 0);
        return Variant(Count());
    }
    if (id == com::DISPID_VALUE) {
        com::requireArgs(args, 1, 1);
        return Variant(Item(args[0]));
    }
    throw com::memberNotFound(id);
}

}  // namespace host
