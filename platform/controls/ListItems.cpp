/*
 * Keeps a ListView's rows in three forms that must agree. The first is the vector of references in
 * list order. The second is a non-owning hash from key to item, for keyed rows only. The third is
 * each item's m_index, which renumberFrom rewrites from the first changed position after every
 * insert or removal. Remove, Clear and the destructor cut items loose by clearing m_list, so
 * references that callers still hold fail instead of reaching the view.
 */
#include "ListItems.h"

#include "ControlErrors.h"
#include "ListView.h"

#include <QTreeWidget>

namespace controls {

using com::ComPtr;

ListItems::ListItems(ListView& list) : m_list(list) {}

ListItems::~ListItems()
{
    for (const ComPtr<ListItem>& item : m_items)
        item->m_list = nullptr;
}

ComPtr<ListItem> ListItems::Add(int index, const QString& key, const QString& text)
{
    // Both checks run before anything is created, so a failed Add leaves the list unchanged.
    if (index < 0 || index > Count() + 1)
        throw ControlErrors::indexOutOfBounds();
    if (!key.isEmpty() && m_byKey.contains(key))
        throw ControlErrors::keyNotUnique();
    // Index 0 goes to the end; index n otherwise lands at position n - 1. For example, index 2 in
    // a list of 3 lands at position 1, and the old rows 2 and 3 become 3 and 4.
    const size_t position = index == 0 ? m_items.size() : size_t(index - 1);

    auto* row = new QTreeWidgetItem();  // owned by the view once inserted
    row->setText(0, text);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    ComPtr<ListItem> item(new ListItem(&m_list, key, row));
    // Stores the item's address on the row so ListView::itemOf can map a clicked row back to its
    // ListItem.
    row->setData(0, ListView::RowRole, QVariant::fromValue(quintptr(item.get())));
    m_list.view()->insertTopLevelItem(int(position), row);

    m_items.insert(m_items.begin() + std::ptrdiff_t(position), item);
    if (!key.isEmpty())
        m_byKey.insert(key, item.get());
    renumberFrom(position);
    return item;
}

void ListItems::renumberFrom(size_t position)
{
    for (size_t i = position; i < m_items.size(); ++i)
        m_items[i]->m_index = int(i + 1);
}

ComPtr<ListItem> ListItems::Item(int index) const
{
    if (index < 1 || index > Count())
        throw ControlErrors::indexOutOfBounds();
    return m_items[size_t(index - 1)];
}

ComPtr<ListItem> ListItems::Item(const QString& key) const
{
    ListItem* item = m_byKey.value(key, nullptr);
    if (!item)
        throw ControlErrors::elementNotFound();
    return ComPtr<ListItem>(item);
}

void ListItems::Remove(int index)
{
    // Item validates the number and holds a reference to the row while it is unlinked.
    ComPtr<ListItem> item = Item(index);
    const size_t position = size_t(index - 1);
    m_byKey.remove(item->m_key);
    m_items.erase(m_items.begin() + std::ptrdiff_t(position));
    delete item->m_item;  // takes the row out of the view
    item->m_item = nullptr;
    item->m_list = nullptr;
    renumberFrom(position);
}

void ListItems::Remove(const QString& key)
{
    // Item(key) throws when no row has the key. The row's current m_index then drives the removal
    // by number.
    Remove(Item(key)->m_index);
}

void ListItems::Clear()
{
    // The view deletes its rows, so each item's m_item is cleared along with m_list.
    m_list.view()->clear();
    for (const ComPtr<ListItem>& item : m_items) {
        item->m_list = nullptr;
        item->m_item = nullptr;
    }
    m_items.clear();
    m_byKey.clear();
}

}  // namespace controls
