/*
 * Shows the nodes of its Nodes collection in a QTreeWidget, one item per node with the node's
 * address stored in the item, and turns the view's signals into NodeClick, NodeCheck, MouseDown
 * and MouseUp. The private create, refresh and select methods mirror node state into the items
 * under an Updating guard, so the change signals those edits cause are ignored. A user's
 * expanding, collapsing and checking flow back into the nodes. m_checkedByUser ties a check-box
 * change to the click that follows it, so that click raises no NodeClick.
 */
#include "TreeView.h"

#include "ControlErrors.h"
#include "ImageList.h"
#include "Twips.h"

#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace controls {

using com::ComPtr;

namespace {

// Kept above Qt::UserRole, so it clashes with none of Qt's own roles.
constexpr int NodeRole = Qt::UserRole + 1;

// A button not listed, such as a back button, gives 0.
int16_t buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The bits combine: Shift with Control gives 3.
int16_t shiftCode(Qt::KeyboardModifiers modifiers)
{
    int16_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

// Guards a change made by the control itself.
class Updating {
public:
    // A counter rather than a flag, so nested guards, such as refreshIcon's inside createItem's,
    // leave it nonzero until the outermost one ends.
    explicit Updating(int& counter) : m_counter(counter) { ++m_counter; }
    ~Updating() { --m_counter; }

private:
    int& m_counter;
};

}  // namespace

TreeView::TreeView(QWidget* parent) : QWidget(parent), m_view(new QTreeWidget(this)), m_nodes(new controls::Nodes(*this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setColumnCount(1);
    m_view->header()->hide();
    m_view->setUniformRowHeights(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setIconSize(QSize(ImageList::ImageSize, ImageList::ImageSize));
    // The filter sees presses on the viewport, where the items are drawn, before the view handles
    // them.
    m_view->viewport()->installEventFilter(this);
    // Focus given to the TreeView passes on to the view.
    setFocusProxy(m_view);

    connect(m_view, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { onItemClicked(item); });
    connect(m_view, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { onItemChanged(item); });
    connect(m_view, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { onExpandedChanged(item, true); });
    connect(m_view, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { onExpandedChanged(item, false); });
}

TreeView::~TreeView()
{
    // The view goes first, so none of its signals reaches a half-destroyed tree; then the
    // nodes are cut loose.
    delete m_view;
    m_view = nullptr;
    m_nodes.reset();
}

Node* TreeView::nodeOf(QTreeWidgetItem* item) const
{
    // Reads back the address createItem stored; an item without it yields null.
    return item ? reinterpret_cast<Node*>(item->data(0, NodeRole).value<quintptr>()) : nullptr;
}

// With no selected current item, the first selected item is returned; single selection allows at
// most one, and none gives a null pointer.
ComPtr<Node> TreeView::SelectedItem() const
{
    QTreeWidgetItem* current = m_view->currentItem();
    if (current && current->isSelected())
        return ComPtr<Node>(nodeOf(current));
    const QList<QTreeWidgetItem*> selected = m_view->selectedItems();
    return ComPtr<Node>(selected.isEmpty() ? nullptr : nodeOf(selected.first()));
}

void TreeView::setSelectedItem(const ComPtr<Node>& node)
{
    if (!node) {
        m_view->clearSelection();
        return;
    }
    // A node of another tree has no item in this view.
    if (node->m_tree != this)
        throw ControlErrors::invalidArgument();
    // Making the item current also selects it, since the view uses single selection.
    select(*node, true);
}

void TreeView::setCheckBoxes(bool on)
{
    m_checkBoxes = on;
    // Under the guard, the check states set below raise no NodeCheck.
    Updating guard(m_updating);
    for (const ComPtr<Node>& node : *m_nodes) {
        QTreeWidgetItem* item = node->m_item;
        // Turning check boxes off also drops the check-state data, or the indicator would still be
        // drawn; turning them on restores each node's remembered m_checked.
        item->setFlags(on ? item->flags() | Qt::ItemIsUserCheckable : item->flags() & ~Qt::ItemIsUserCheckable);
        if (on)
            item->setCheckState(0, node->m_checked ? Qt::Checked : Qt::Unchecked);
        else
            item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

// m_imageList is a QPointer, so it reads null once the list is destroyed; every icon is rebuilt
// from the new list.
void TreeView::setImageList(ImageList* images)
{
    m_imageList = images;
    for (const ComPtr<Node>& node : *m_nodes)
        refreshIcon(*node);
}

void TreeView::Refresh()
{
    m_view->viewport()->update();
    update();
}

int TreeView::Height() const
{
    return Twips::fromPixelsY(height());
}

int TreeView::Width() const
{
    return Twips::fromPixelsX(width());
}

void TreeView::setHeight(int twips)
{
    resize(width(), Twips::toPixelsY(twips));
}

void TreeView::setWidth(int twips)
{
    resize(Twips::toPixelsX(twips), height());
}

QRect TreeView::checkBoxRect(const ComPtr<Node>& node) const
{
    if (!m_checkBoxes || !node || node->m_tree != this)
        return {};
    QTreeWidgetItem* item = node->m_item;
    const QRect itemRect = m_view->visualItemRect(item);
    // An item inside a collapsed parent has an empty rect, and so has no check box to hit.
    if (itemRect.isEmpty())
        return {};
    // The same layout the item delegate uses when it hit-tests a click on the check box.
    QStyleOptionViewItem option;
    option.initFrom(m_view);
    option.rect = itemRect;
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    option.icon = item->icon(0);
    if (!option.icon.isNull())
        option.features |= QStyleOptionViewItem::HasDecoration;
    option.decorationSize = m_view->iconSize();
    option.checkState = item->checkState(0);
    return m_view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, m_view);
}

// A key given while no list is set fails as not initialized before any lookup.
void TreeView::checkImageKey(const QString& key) const
{
    if (key.isEmpty())
        return;
    if (!m_imageList)
        throw ControlErrors::imageListNotInitialized();
    if (!m_imageList->Contains(key))
        throw ControlErrors::elementNotFound();
}

void TreeView::createItem(Node& node, Node* parent, Node* before)
{
    // Guarded so that setting up and inserting the item raises no NodeCheck.
    Updating guard(m_updating);
    auto* item = new QTreeWidgetItem();  // owned by the view once inserted
    // Only the address is stored, so the item holds no reference to the node; nodeOf turns it back
    // into a pointer.
    item->setData(0, NodeRole, QVariant::fromValue(quintptr(&node)));
    item->setText(0, node.m_text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_checkBoxes) {
        flags |= Qt::ItemIsUserCheckable;
        item->setCheckState(0, Qt::Unchecked);
    }
    item->setFlags(flags);
    node.m_item = item;
    refreshIcon(node);

    if (parent) {
        QTreeWidgetItem* parentItem = parent->m_item;
        // before is a sibling under the same parent, so its row is where the new item goes,
        // pushing before down; null appends.
        parentItem->insertChild(before ? parentItem->indexOfChild(before->m_item) : parentItem->childCount(), item);
        // The view could not open a node without children; do it now that it has one.
        if (parent->m_expanded && !parentItem->isExpanded())
            parentItem->setExpanded(true);
    } else {
        // The same placement among the top-level items.
        m_view->insertTopLevelItem(before ? m_view->indexOfTopLevelItem(before->m_item) : m_view->topLevelItemCount(), item);
    }
}

void TreeView::refreshIcon(Node& node)
{
    // A node not yet given an item has nothing to show.
    if (!node.m_item)
        return;
    Updating guard(m_updating);
    QIcon icon;
    // A key the list does not contain leaves the icon empty.
    if (m_imageList && m_imageList->Contains(node.m_image)) {
        const QPixmap normal = m_imageList->Picture(node.m_image);
        icon.addPixmap(normal, QIcon::Normal);
        // Without a selected image the selected node keeps its own picture.
        const bool hasSelected = m_imageList->Contains(node.m_selectedImage);
        icon.addPixmap(hasSelected ? m_imageList->Picture(node.m_selectedImage) : normal, QIcon::Selected);
    }
    node.m_item->setIcon(0, icon);
}

void TreeView::refreshText(Node& node)
{
    Updating guard(m_updating);
    node.m_item->setText(0, node.m_text);
}

void TreeView::refreshChecked(Node& node)
{
    // While check boxes are off the state is kept only in m_checked; setCheckBoxes shows it when
    // they are turned on.
    if (!m_checkBoxes)
        return;
    Updating guard(m_updating);
    node.m_item->setCheckState(0, node.m_checked ? Qt::Checked : Qt::Unchecked);
}

void TreeView::refreshExpanded(Node& node)
{
    Updating guard(m_updating);
    node.m_item->setExpanded(node.m_expanded);
}

void TreeView::ensureVisible(Node& node)
{
    // Each ancestor is opened and records that in m_expanded, from the parent outward, before the
    // view scrolls.
    for (Node* ancestor = node.m_parent; ancestor; ancestor = ancestor->m_parent) {
        ancestor->m_expanded = true;
        refreshExpanded(*ancestor);
    }
    m_view->scrollToItem(node.m_item);
}

bool TreeView::isSelected(const Node& node) const
{
    return node.m_item->isSelected();
}

// Deselecting leaves the current item in place, so SelectedItem then finds nothing selected.
void TreeView::select(Node& node, bool selected)
{
    if (selected)
        m_view->setCurrentItem(node.m_item);
    else
        node.m_item->setSelected(false);
}

void TreeView::clearItems()
{
    Updating guard(m_updating);
    // The remembered item is about to be deleted by clear.
    m_checkedByUser = nullptr;
    m_view->clear();
}

void TreeView::onItemClicked(QTreeWidgetItem* item)
{
    Node* node = nodeOf(item);
    // A click on the check box is the check's business, not a node click.
    if (!node || item == m_checkedByUser)
        return;
    // Making the item current before NodeClick is what makes it SelectedItem in the handler; the
    // check avoids setting it again.
    if (m_view->currentItem() != item)
        m_view->setCurrentItem(item);
    emit NodeClick(ComPtr<Node>(node));
}

void TreeView::onItemChanged(QTreeWidgetItem* item)
{
    // itemChanged also fires for text and icon edits; m_updating screens out the control's own,
    // and the comparison below screens out the rest.
    if (m_updating || !m_checkBoxes)
        return;
    Node* node = nodeOf(item);
    if (!node)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    // Only a real change of check state differs from m_checked.
    if (checked == node->m_checked)
        return;
    node->m_checked = checked;
    // Remembered so that the click this press ends in is not taken for a node click.
    m_checkedByUser = item;
    emit NodeCheck(ComPtr<Node>(node));
}

void TreeView::onExpandedChanged(QTreeWidgetItem* item, bool expanded)
{
    // Kept in step so createItem can reopen a parent the user expanded once it gets its first
    // child.
    if (Node* node = nodeOf(item))
        node->m_expanded = expanded;
}

bool TreeView::eventFilter(QObject* watched, QEvent* event)
{
    // m_view is checked first because the destructor sets it to null.
    if (m_view && watched == m_view->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Mapped to the TreeView, so x and y count from the control's top left rather than the
        // viewport's.
        const QPoint at = m_view->viewport()->mapTo(this, mouse->position().toPoint());
        int16_t button = buttonCode(mouse->button());
        int16_t shift = shiftCode(mouse->modifiers());
        float x = float(Twips::fromPixelsX(at.x()));
        float y = float(Twips::fromPixelsY(at.y()));
        if (event->type() == QEvent::MouseButtonPress) {
            // A new press starts afresh, so a check change from an earlier one cannot swallow this
            // click.
            m_checkedByUser = nullptr;
            emit MouseDown(button, shift, x, y);
        } else {
            emit MouseUp(button, shift, x, y);
        }
    }
    // The event is not consumed here, so the view still selects, checks and expands.
    return QWidget::eventFilter(watched, event);
}

}  // namespace controls
