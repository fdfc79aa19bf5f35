#pragma once

#include <QString>
#include <QVariant>

namespace com {

// A QString made from QStringLiteral points into the read-only data of the module that made
// it. Whatever the platform keeps beyond a call (registry values, bag keys, error texts) may
// outlive that module once freeUnusedLibraries unloads it, so it keeps a copy of its own.
inline QString ownedCopy(const QString& s)
{
    return s.isNull() ? QString() : QString(s.unicode(), s.size());
}

inline QVariant ownedCopy(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QString)
        return QVariant(ownedCopy(v.toString()));
    if (v.metaType().id() == QMetaType::QStringList) {
        QStringList list;
        for (const QString& s : v.toStringList())
            list << ownedCopy(s);
        return QVariant(list);
    }
    return v;
}

}  // namespace com
