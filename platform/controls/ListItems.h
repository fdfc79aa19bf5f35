#pragma once

#include "ListItem.h"

#include <com/ComPtr.h>

#include <QHash>

#include <vector>

namespace controls {

class ListView;

// The keyed rows of a ListView, numbered from 1 in list order. Owned by its ListView.
class PLATFORM_EXPORT ListItems {
public:
    // index 0 appends, so the item numbered Count is the new one; 1..Count+1 inserts there
    // (35600 otherwise). A key in use fails with 35602; an empty key adds a row without one.
    com::ComPtr<ListItem> Add(int index, const QString& key, const QString& text);
    int Count() const { return int(m_items.size()); }
    // By number from 1 (35600 out of range) or by key (35601 when no row has it).
    com::ComPtr<ListItem> Item(int index) const;
    com::ComPtr<ListItem> Item(const QString& key) const;
    bool Contains(const QString& key) const { return m_byKey.contains(key); }
    void Remove(int index);
    void Remove(const QString& key);
    void Clear();

    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

    ListItems(const ListItems&) = delete;
    ListItems& operator=(const ListItems&) = delete;
    ~ListItems();

private:
    friend class ListView;
    explicit ListItems(ListView& list);
    void renumberFrom(size_t position);

    ListView& m_list;
    std::vector<com::ComPtr<ListItem>> m_items;  // the list's references, in list order
    QHash<QString, ListItem*> m_byKey;
};

}  // namespace controls
