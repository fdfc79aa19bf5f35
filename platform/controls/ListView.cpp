/*
 * A QWidget holding a QTreeWidget set up as a flat report list, with ColumnHeaders and ListItems
 * built over that view. ListItems creates the rows and tags each one with its ListItem under
 * RowRole. itemOf reads that tag back, which is how clicks and selection queries become ListItem
 * references. Focus reaching the inner view is reported as GotFocus through an event filter.
 */
#include "ListView.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace controls {

using com::ComPtr;

ListView::ListView(QWidget* parent)
    : QWidget(parent), m_view(new QTreeWidget(this)), m_columns(new controls::ColumnHeaders(*m_view)),
      m_items(new controls::ListItems(*this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Report view: rows without a tree's indentation, full-row selection, no sorting.
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->header()->setStretchLastSection(false);
    m_view->headerItem()->setText(0, QString());
    m_view->installEventFilter(this);
    // Focus given to the ListView passes on to the tree, where the event filter sees it.
    setFocusProxy(m_view);

    connect(m_view, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) {
        if (ListItem* item = itemOf(row))
            emit ItemClick(ComPtr<ListItem>(item));
    });
}

ListView::~ListView()
{
    delete m_view;  // first, so no signal of the view reaches a half-destroyed list
    m_view = nullptr;
    // Destroying ListItems cuts every remaining ListItem loose, so references that callers keep
    // then throw instead of reaching the deleted view.
    m_items.reset();
}

ListItem* ListView::itemOf(QTreeWidgetItem* row) const
{
    // Reads back the address that ListItems::Add stored under RowRole; a null row gives null.
    return row ? reinterpret_cast<ListItem*>(row->data(0, RowRole).value<quintptr>()) : nullptr;
}

ComPtr<ListItem> ListView::SelectedItem() const
{
    QTreeWidgetItem* current = m_view->currentItem();
    // The current row can be unselected, for example after a Control-click with MultiSelect on. In
    // that case the first selected row is used, or none.
    if (current && current->isSelected())
        return ComPtr<ListItem>(itemOf(current));
    const QList<QTreeWidgetItem*> selected = m_view->selectedItems();
    return ComPtr<ListItem>(selected.isEmpty() ? nullptr : itemOf(selected.first()));
}

void ListView::setSelectedItem(const ComPtr<ListItem>& item)
{
    if (!item) {
        m_view->clearSelection();
        return;
    }
    // item() throws for a row already removed from its list.
    m_view->setCurrentItem(&item->item());
}

bool ListView::MultiSelect() const
{
    return m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ListView::setMultiSelect(bool on)
{
    m_view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListView::eventFilter(QObject* watched, QEvent* event)
{
    // Only FocusIn on the inner tree raises GotFocus. The base class's result is returned, so the
    // event still reaches the tree.
    if (m_view && watched == m_view && event->type() == QEvent::FocusIn)
        emit GotFocus();
    return QWidget::eventFilter(watched, event);
}

}  // namespace controls
