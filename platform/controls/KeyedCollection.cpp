/*
 * Implements the keyed collection as a vector of entries in insertion order plus a hash from
 * case-folded key to the entry's serial. Serials only grow, so the vector stays sorted by serial
 * after removals, and a key lookup is a hash probe followed by a binary search. Script calls reach
 * the same methods through a static dispatch table.
 */
#include "KeyedCollection.h"

#include "ControlErrors.h"
#include "VariantEnumerator.h"

#include <com/DispatchTable.h>

#include <algorithm>

namespace controls {

using com::ComPtr;
using com::InvokeKind;
using com::Variant;

KeyedCollection::KeyedCollection() = default;
KeyedCollection::~KeyedCollection() = default;

ComPtr<KeyedCollection> KeyedCollection::create()
{
    return ComPtr<KeyedCollection>(new KeyedCollection());
}

ComPtr<KeyedCollection> KeyedCollection::from(const Variant& value)
{
    // Follows a reference and queries for IKeyedCollection; the result is cast down to this class,
    // so the object behind the value must be a KeyedCollection.
    ComPtr<IKeyedCollection> c = value.deref().toObject<IKeyedCollection>();
    return ComPtr<KeyedCollection>(static_cast<KeyedCollection*>(c.get()));
}

void KeyedCollection::Add(const Variant& item, const QString& key)
{
    if (!key.isEmpty()) {
        // Keys are folded before the duplicate test, so "README" after "readme" throws 457.
        const QString folded = fold(key);
        if (m_serialByKey.contains(folded))
            throw ControlErrors::duplicateCollectionKey();
        m_serialByKey.insert(folded, m_nextSerial);
    }
    // The item is stored dereferenced, so a by-reference argument keeps the variable's current
    // value, not the reference. A serial is used up even for an unkeyed item.
    m_entries.push_back({item.deref(), key, m_nextSerial++});
}

Variant KeyedCollection::Item(int index) const
{
    if (index < 1 || index > Count())
        throw ControlErrors::invalidArgument();
    return m_entries[size_t(index - 1)].item;
}

// Entries are sorted by serial, so a key's entry is found by binary search; removing by key
// stays cheap in a collection of thousands of paths.
size_t KeyedCollection::positionOf(const QString& key) const
{
    auto found = m_serialByKey.constFind(fold(key));
    // An empty key always fails with 5.
    if (key.isEmpty() || found == m_serialByKey.cend())
        throw ControlErrors::invalidArgument();
    // For example, serials 0, 1 and 2 with 1 removed leave the entries [0, 2], and the key with
    // serial 2 lands at position 1.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), *found,
                               [](const Entry& e, quint64 serial) { return e.serial < serial; });
    return size_t(it - m_entries.begin());
}

Variant KeyedCollection::Item(const QString& key) const
{
    return m_entries[positionOf(key)].item;
}

Variant KeyedCollection::itemByVariant(const Variant& indexOrKey) const
{
    const Variant& v = indexOrKey.deref();
    // Only a string counts as a key. Any other value goes through toInt32, so 2.5 rounds to 2,
    // while the string "3" is looked up as a key, not a number.
    if (v.type() == com::VarType::String)
        return Item(v.toString());
    return Item(v.toInt32());
}

bool KeyedCollection::Contains(const QString& key) const
{
    return !key.isEmpty() && m_serialByKey.contains(fold(key));
}

void KeyedCollection::removeAt(size_t position)
{
    // Removing the hash entry before erasing keeps the hash and the vector in step. Erase keeps
    // the other entries in order, so they stay sorted by serial.
    if (!m_entries[position].key.isEmpty())
        m_serialByKey.remove(fold(m_entries[position].key));
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(position));
}

void KeyedCollection::Remove(int index)
{
    if (index < 1 || index > Count())
        throw ControlErrors::invalidArgument();
    removeAt(size_t(index - 1));
}

void KeyedCollection::Remove(const QString& key)
{
    removeAt(positionOf(key));
}

void KeyedCollection::removeByVariant(const Variant& indexOrKey)
{
    const Variant& v = indexOrKey.deref();
    if (v.type() == com::VarType::String)
        Remove(v.toString());
    else
        Remove(v.toInt32());
}

std::vector<Variant> KeyedCollection::items() const
{
    std::vector<Variant> out;
    out.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        out.push_back(e.item);
    return out;
}

namespace {

enum CollectionDispId : com::DispId { IdItem = com::DISPID_VALUE, IdCount = 1, IdAdd = 2, IdRemove = 3, IdNewEnum = com::DISPID_NEWENUM };

using Table = com::DispatchTable<KeyedCollection>;

const Table& dispatchTable()
{
    // A function-local static: the table is built once, on the first call.
    static const Table table{
        {IdItem, "Item", Table::Get,
         [](KeyedCollection& c, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 1, 1);
             return c.itemByVariant(a[0]);
         }},
        {IdCount, "Count", Table::Get,
         [](KeyedCollection& c, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 0, 0);
             return Variant(int32_t(c.Count()));
         }},
        {IdAdd, "Add", Table::Method,
         [](KeyedCollection& c, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 1, 2);
             // A second argument that is Empty after deref adds the item without a key.
             const bool keyed = a.size() == 2 && !a[1].deref().isEmpty();
             c.Add(a[0], keyed ? a[1].deref().toString() : QString());
             return Variant();
         }},
        {IdRemove, "Remove", Table::Method,
         [](KeyedCollection& c, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 1, 1);
             c.removeByVariant(a[0]);
             return Variant();
         }},
        {IdNewEnum, "_NewEnum", Table::Get | Table::Method,
         [](KeyedCollection& c, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 0, 0);
             // The enumerator is given the items as a vector copied at this call.
             return Variant(VariantEnumerator::create(c.items()));
         }},
    };
    return table;
}

}  // namespace

com::DispId KeyedCollection::GetIDOfName(const QString& name)
{
    return dispatchTable().idOf(name);
}

Variant KeyedCollection::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    return dispatchTable().invoke(*this, id, kind, args);
}

}  // namespace controls
