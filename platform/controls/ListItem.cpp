/*
 * Gives a ListView row its automation interface: a ListItem pairs its ListView with the
 * QTreeWidgetItem that shows the row, and exposes text, key, index, selection and sub-item
 * columns. Each member first goes through list(). Once ListItems has cleared m_list, every call
 * therefore throws the control-deleted error instead of touching the row. Named calls reach the
 * members through a static dispatch table: GetIDOfName maps a name to its id, and Invoke runs that
 * entry's lambda, which checks the argument count before calling the member.
 */
#include "ListItem.h"

#include "ColumnHeaders.h"
#include "ControlErrors.h"
#include "ListView.h"

#include <com/DispatchTable.h>

#include <QTreeWidget>

namespace controls {

using com::ComPtr;
using com::InvokeKind;
using com::Variant;

ListItem::ListItem(ListView* list, const QString& key, QTreeWidgetItem* item) : m_list(list), m_item(item), m_key(key) {}

ListItem::~ListItem() = default;

ComPtr<ListItem> ListItem::from(const Variant& value)
{
    // Follows a by-reference variant, then treats the IListItem it holds as the ListItem behind
    // it.
    ComPtr<IListItem> item = value.deref().toObject<IListItem>();
    return ComPtr<ListItem>(static_cast<ListItem*>(item.get()));
}

ListView& ListItem::list() const
{
    if (!m_list)
        throw ControlErrors::controlDeleted();
    return *m_list;
}

QTreeWidgetItem& ListItem::item() const
{
    // Called only for its throw. A removed row has m_list cleared, so this stops any use of
    // m_item.
    list();
    return *m_item;
}

QString ListItem::Key() const
{
    list();
    return m_key;
}

QString ListItem::Text() const
{
    return item().text(0);
}

void ListItem::setText(const QString& text)
{
    item().setText(0, text);
}

int ListItem::Index() const
{
    list();
    return m_index;
}

bool ListItem::Selected() const
{
    return item().isSelected();
}

void ListItem::setSelected(bool selected)
{
    item().setSelected(selected);
}

void ListItem::checkSubItem(int index) const
{
    // Column 0 holds Text, so sub-items run from 1 to the header count less 1. With 4 headers, 1
    // to 3 pass, and 0 or 4 throw.
    if (index < 1 || index >= list().ColumnHeaders().Count())
        throw ControlErrors::invalidPropertyValue();
}

QString ListItem::SubItems(int index) const
{
    checkSubItem(index);
    // checkSubItem has already gone through list(), so m_item is used directly.
    return m_item->text(index);
}

void ListItem::setSubItems(int index, const QString& text)
{
    checkSubItem(index);
    m_item->setText(index, text);
}

void ListItem::EnsureVisible()
{
    list().view()->scrollToItem(&item());
}

namespace {

// Text takes DISPID_VALUE, which makes it the default member. The other ids count up from 1 in the
// order listed.
enum ListItemDispId : com::DispId { IdText = com::DISPID_VALUE, IdKey = 1, IdIndex, IdSelected, IdSubItems, IdEnsureVisible };

using Table = com::DispatchTable<ListItem>;

const Table& dispatchTable()
{
    // Built once on first use and shared by every ListItem.
    static const Table table{
        {IdText, "Text", Table::GetPut,
         [](ListItem& i, InvokeKind k, std::span<Variant> a) {
             if (k == InvokeKind::PropertyPut) {
                 com::requireArgs(a, 1, 1);
                 i.setText(a[0].deref().toString());
                 return Variant();
             }
             com::requireArgs(a, 0, 0);
             return Variant(i.Text());
         }},
        {IdKey, "Key", Table::Get, [](ListItem& i, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(i.Key()); }},
        {IdIndex, "Index", Table::Get,
         [](ListItem& i, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(int32_t(i.Index())); }},
        {IdSelected, "Selected", Table::GetPut,
         [](ListItem& i, InvokeKind k, std::span<Variant> a) {
             if (k == InvokeKind::PropertyPut) {
                 com::requireArgs(a, 1, 1);
                 i.setSelected(a[0].deref().toBool());
                 return Variant();
             }
             com::requireArgs(a, 0, 0);
             return Variant(i.Selected());
         }},
        // SubItems(index) [= text]
        {IdSubItems, "SubItems", Table::GetPut,
         [](ListItem& i, InvokeKind k, std::span<Variant> a) {
             if (k == InvokeKind::PropertyPut) {
                 // A put passes the column number first and the new text last.
                 com::requireArgs(a, 2, 2);
                 i.setSubItems(a[0].deref().toInt32(), a[1].deref().toString());
                 return Variant();
             }
             com::requireArgs(a, 1, 1);
             return Variant(i.SubItems(a[0].deref().toInt32()));
         }},
        {IdEnsureVisible, "EnsureVisible", Table::Method,
         [](ListItem& i, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 0, 0);
             i.EnsureVisible();
             return Variant();
         }},
    };
    return table;
}

}  // namespace

com::DispId ListItem::GetIDOfName(const QString& name)
{
    // Resolves a member name to the id the table gives it.
    return dispatchTable().idOf(name);
}

Variant ListItem::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    return dispatchTable().invoke(*this, id, kind, args);
}

}  // namespace controls
