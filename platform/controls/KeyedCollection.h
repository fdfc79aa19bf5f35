#pragma once

#include <com/ComObject.h>
#include <com/Dispatch.h>

#include <QHash>
#include <QString>

#include <vector>

namespace controls {

struct IKeyedCollection : com::IDispatch {
    static constexpr com::Guid iid = "{5E6B1C21-7A43-4B8E-9C0D-2F61A8D3B403}"_guid;
    using Base = com::IDispatch;
};

// The platform's keyed collection: items in order of insertion, numbered from 1, each with an
// optional key. Keys compare without regard to case, as the platform's collection does
// ("A.htm" and "a.htm" are one key). Errors: a key in use fails with 457; a key it does not
// hold, or a number out of range, with 5.
//
// Dispatch: Count (1), Item (DISPID_VALUE, by number or key), Add (2: item [, key]),
// Remove (3: number or key), _NewEnum (DISPID_NEWENUM: an IEnumVariant).
class PLATFORM_EXPORT KeyedCollection final : public com::ComObject<IKeyedCollection> {
public:
    static com::ComPtr<KeyedCollection> create();
    // The collection behind a dispatch value, following a reference; none for Nothing.
    static com::ComPtr<KeyedCollection> from(const com::Variant& value);

    void Add(const com::Variant& item, const QString& key = {});
    int Count() const { return int(m_entries.size()); }
    com::Variant Item(int index) const;
    com::Variant Item(const QString& key) const;
    // A number (any numeric variant) or a key (a string), as a script passes it.
    com::Variant itemByVariant(const com::Variant& indexOrKey) const;
    bool Contains(const QString& key) const;
    void Remove(int index);
    void Remove(const QString& key);
    void removeByVariant(const com::Variant& indexOrKey);
    // The items in order, for C++ callers.
    std::vector<com::Variant> items() const;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    KeyedCollection();
    ~KeyedCollection() override;

    struct Entry {
        com::Variant item;
        QString key;    // as given
        quint64 serial;  // increases in order of insertion, so entries stay sorted by it
    };
    static QString fold(const QString& key) { return key.toCaseFolded(); }
    size_t positionOf(const QString& key) const;  // 5 when absent
    void removeAt(size_t position);

    std::vector<Entry> m_entries;
    QHash<QString, quint64> m_serialByKey;  // folded key -> serial of its entry
    quint64 m_nextSerial = 0;
};

}  // namespace controls
