/*
 * Implements the platform's property bag as a vector of name/value items kept in order of first
 * writing, with names matched case-insensitively through find. Write compares the dereferenced
 * value with its default by the automation runtime's equality, so a value equal to its default
 * removes the item instead of being stored, and Read falls back to the default for names not held.
 * toMap and fromMap convert the items to and from a QVariantMap through the two variant
 * converters, and fromMap narrows wider integers on the way in.
 */
#include "PropertyBag.h"

#include "OwnedString.h"

#include <QMetaType>

#include <algorithm>

namespace com {

namespace {

bool isNumeric(VarType t)
{
    return t == VarType::Int16 || t == VarType::Int32 || t == VarType::Single || t == VarType::Double || t == VarType::Bool;
}

// Equality as the automation runtime compares values: a 32-bit 0 equals a 16-bit 0 default,
// True equals -1, Empty equals "" and 0; strings compare exactly.
bool sameValue(const Variant& a, const Variant& b)
{
    const VarType ta = a.type(), tb = b.type();
    if (ta == VarType::Empty || tb == VarType::Empty) {
        const Variant& other = ta == VarType::Empty ? b : a;
        const VarType t = other.type();
        // Example: Empty against a 16-bit 0 gives true through the numeric branch; Empty against
        // "x" gives false.
        return t == VarType::Empty || (t == VarType::String && other.toString().isEmpty()) ||
               (isNumeric(t) && other.toDouble() == 0);
    }
    if (isNumeric(ta) && isNumeric(tb))
        return a.toDouble() == b.toDouble();
    if (ta == VarType::String && tb == VarType::String)
        return a.toString() == b.toString();
    // Any other pair, such as a string against a number, falls to Variant's own equality.
    return a == b;
}

QVariant toQVariant(const Variant& v)
{
    switch (v.type()) {
    case VarType::Int16: return QVariant::fromValue<qint16>(v.toInt16());
    case VarType::Int32: return QVariant(v.toInt32());
    case VarType::Single: return QVariant(v.toSingle());
    case VarType::Double: return QVariant(v.toDouble());
    case VarType::Bool: return QVariant(v.toBool());
    case VarType::String: return QVariant(v.toString());
    // Empty and every type not listed become an invalid QVariant, which fromQVariant turns back
    // into Empty.
    default: return QVariant();
    }
}

Variant fromQVariant(const QVariant& q)
{
    switch (q.metaType().id()) {
    case QMetaType::UnknownType: return Variant();
    case QMetaType::Short: return Variant(int16_t(q.value<qint16>()));
    case QMetaType::Int: return Variant(int32_t(q.toInt()));
    case QMetaType::Float: return Variant(q.toFloat());
    case QMetaType::Double: return Variant(q.toDouble());
    case QMetaType::Bool: return Variant(q.toBool());
    case QMetaType::QString: return Variant(q.toString());
    default: break;
    }
    // Wider integers from other stores: a 32-bit integer when they fit, else a double.
    bool ok = false;
    const qlonglong n = q.toLongLong(&ok);
    // Example: a qint64 of 7 becomes Int32 7, while 5000000000 exceeds INT32_MAX and comes back as
    // the Double 5e9; only what converts to neither is kept as text.
    if (ok && n >= INT32_MIN && n <= INT32_MAX)
        return Variant(int32_t(n));
    const double d = q.toDouble(&ok);
    if (ok)
        return Variant(d);
    return Variant(q.toString());
}

}  // namespace

PropertyBag::Item* PropertyBag::find(const QString& name)
{
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [&](const Item& i) { return i.name.compare(name, Qt::CaseInsensitive) == 0; });
    // The pointer points into m_items, so any push_back or erase on the vector invalidates it.
    return it == m_items.end() ? nullptr : &*it;
}

Variant PropertyBag::Read(const QString& name, const Variant& defaultValue)
{
    const Item* item = find(name);
    return item ? item->value : defaultValue.deref();
}

void PropertyBag::Write(const QString& name, const Variant& value, const Variant& defaultValue)
{
    const Variant& v = value.deref();
    if (v.isObject())
        throw Error(DISP_E_TYPEMISMATCH, QStringLiteral("Type mismatch: the property \"%1\" cannot hold an object.").arg(name));
    // Both sides are dereferenced, so a by-reference value or default is compared by its target.
    if (sameValue(v, defaultValue.deref())) {
        // Removing the item makes later Reads return whatever default the caller passes then.
        std::erase_if(m_items, [&](const Item& i) { return i.name.compare(name, Qt::CaseInsensitive) == 0; });
        return;
    }
    // Strings are copied so that the bag does not keep pointing into a module that may be
    // unloaded.
    const Variant owned = v.type() == VarType::String ? Variant(ownedCopy(v.toString())) : v;
    if (Item* item = find(name))
        item->value = owned;
    else
        m_items.push_back(Item{ownedCopy(name), owned});
}

bool PropertyBag::contains(const QString& name) const
{
    return const_cast<PropertyBag*>(this)->find(name) != nullptr;
}

QStringList PropertyBag::keys() const
{
    QStringList r;
    for (const Item& i : m_items)
        r << i.name;
    return r;
}

QVariantMap PropertyBag::toMap() const
{
    QVariantMap map;
    for (const Item& i : m_items)
        map.insert(i.name, toQVariant(i.value));
    return map;
}

ComPtr<PropertyBag> PropertyBag::fromMap(const QVariantMap& map)
{
    ComPtr<PropertyBag> bag = makeObject<PropertyBag>();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Map keys that differ only in case collapse into one item. Example: "Caption" sorts
        // before "caption", so the value of "caption" wins under the name "Caption".
        if (Item* item = bag->find(it.key()))
            item->value = fromQVariant(it.value());
        else
            bag->m_items.push_back(Item{it.key(), fromQVariant(it.value())});
    }
    return bag;
}

}  // namespace com
