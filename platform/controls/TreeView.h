#pragma once

#include "ImageList.h"
#include "Nodes.h"

#include <com/ComPtr.h>

#include <QPointer>
#include <QWidget>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace controls {


// A tree of keyed nodes with optional check boxes and keyed images, over a QTreeWidget.
// Notifications are signals; a node handed to a slot may be kept.
class PLATFORM_EXPORT TreeView : public QWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    controls::Nodes& Nodes() { return *m_nodes; }
    const controls::Nodes& Nodes() const { return *m_nodes; }

    // The current node when it is selected; none otherwise.
    com::ComPtr<Node> SelectedItem() const;
    void setSelectedItem(const com::ComPtr<Node>& node);

    bool CheckBoxes() const { return m_checkBoxes; }
    void setCheckBoxes(bool on);

    // Borrowed; must outlive the nodes that name its keys, or be set to null first.
    ImageList* imageList() const { return m_imageList; }
    void setImageList(ImageList* images);

    QString PathSeparator() const { return m_pathSeparator; }
    void setPathSeparator(const QString& separator) { m_pathSeparator = separator; }

    void Refresh();

    // Extent in twips.
    int Height() const;
    int Width() const;
    void setHeight(int twips);
    void setWidth(int twips);

    // The view itself, for layout and for tests that drive it as a user would.
    QTreeWidget* view() const { return m_view; }
    // Where the node's check box is drawn, in view()->viewport() coordinates; empty while
    // check boxes are off or the node is not shown.
    QRect checkBoxRect(const com::ComPtr<Node>& node) const;

signals:
    // The clicked node is SelectedItem by the time this is raised.
    void NodeClick(const com::ComPtr<controls::Node>& node);
    // Raised only when the user changes a check box.
    void NodeCheck(const com::ComPtr<controls::Node>& node);
    // Button 1 left, 2 right, 4 middle; Shift 1 shift, 2 control, 4 alt; x, y in twips from
    // the control's top left. Passed by reference: a handler may change them for later handlers.
    void MouseDown(int16_t& button, int16_t& shift, float& x, float& y);
    void MouseUp(int16_t& button, int16_t& shift, float& x, float& y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Node;
    friend class controls::Nodes;

    // Widget side of the nodes; the node structure lives in Nodes.
    void checkImageKey(const QString& key) const;
    void createItem(Node& node, Node* parent, Node* before);
    void refreshIcon(Node& node);
    void refreshText(Node& node);
    void refreshChecked(Node& node);
    void refreshExpanded(Node& node);
    void ensureVisible(Node& node);
    bool isSelected(const Node& node) const;
    void select(Node& node, bool selected);
    void clearItems();
    Node* nodeOf(QTreeWidgetItem* item) const;

    void onItemClicked(QTreeWidgetItem* item);
    void onItemChanged(QTreeWidgetItem* item);
    void onExpandedChanged(QTreeWidgetItem* item, bool expanded);

    QTreeWidget* m_view;  // child widget
    std::unique_ptr<controls::Nodes> m_nodes;
    QPointer<ImageList> m_imageList;
    QString m_pathSeparator = QStringLiteral("\\");
    bool m_checkBoxes = false;
    // Set while the control itself changes items, so the view's change signals are not
    // taken for the user's doing.
    int m_updating = 0;
    // The item whose check box the user changed since the last press: its click is no node click.
    QTreeWidgetItem* m_checkedByUser = nullptr;
};

}  // namespace controls
