#pragma once

#include <com/ComObject.h>
#include <com/Dispatch.h>
#include <com/Variant.h>

#include <QString>

class QTreeWidgetItem;

namespace controls {

class TreeView;
class Nodes;

// A node's automation interface. Nodes cross dispatch (as event arguments and as arguments of
// a container's calls); this iid lets the receiver get back to the Node behind an IDispatch.
struct INode : com::IDispatch {
    static constexpr com::Guid iid = "{5E6B1C21-7A43-4B8E-9C0D-2F61A8D3B401}"_guid;
    using Base = com::IDispatch;
};

// One node of a TreeView. The tree holds a reference to each of its nodes; a caller may keep
// its own. After Clear (or when the tree is destroyed) the node is cut loose: every member
// then fails with 35605 instead of touching freed memory.
class PLATFORM_EXPORT Node final : public com::ComObject<INode> {
public:
    // The node behind a dispatch argument, following a by-reference variant; none for Nothing.
    // Throws E_NOINTERFACE for an object that is no node.
    static com::ComPtr<Node> from(const com::Variant& value);

    QString Key() const;
    QString Text() const;
    void setText(const QString& text);
    // Image-list keys as given to Add; "" when none was given.
    QString Image() const;
    void setImage(const QString& key);
    QString SelectedImage() const;
    void setSelectedImage(const QString& key);
    com::Variant Tag() const;
    void setTag(const com::Variant& tag);
    bool Expanded() const;
    void setExpanded(bool expanded);
    // Setting from code never raises NodeCheck.
    bool Checked() const;
    void setChecked(bool checked);
    bool Selected() const;
    void setSelected(bool selected);

    // Navigation; each gives none where there is no such node (Parent of a top node, ...).
    com::ComPtr<Node> Parent() const;
    com::ComPtr<Node> Child() const;  // the first child
    int Children() const;
    com::ComPtr<Node> FirstSibling() const;
    com::ComPtr<Node> LastSibling() const;
    com::ComPtr<Node> Next() const;
    com::ComPtr<Node> Previous() const;
    com::ComPtr<Node> Root() const;  // the top node above this one (itself at the top)

    // Texts from the top node down to this one, joined by the tree's PathSeparator.
    QString FullPath() const;
    // Expands every ancestor and scrolls the tree so the node shows.
    void EnsureVisible();
    // Position in the tree's order of addition, from 1.
    int Index() const;

    // False once the node was cut loose from its tree.
    bool isAlive() const { return m_tree != nullptr; }

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    friend class Nodes;
    friend class TreeView;

    struct Links {
        Node* first = nullptr;
        Node* last = nullptr;
        int count = 0;
    };

    Node(TreeView* tree, int index, const QString& key, const QString& text, const QString& image, const QString& selectedImage);
    ~Node() override;

    TreeView& tree() const;  // throws 35605 once cut loose
    const Links& siblings() const;
    void detach();

    TreeView* m_tree;  // not owned; null once cut loose
    QTreeWidgetItem* m_item = nullptr;  // owned by the tree's view
    // Links to other nodes of the same tree; all of them hold while the tree holds this node.
    Node* m_parent = nullptr;
    Node* m_prev = nullptr;
    Node* m_next = nullptr;
    Links m_children;
    int m_index;
    QString m_key;
    QString m_text;
    QString m_image;
    QString m_selectedImage;
    com::Variant m_tag;
    bool m_checked = false;
    // Kept here as well as in the view: a node may be set expanded before it has children
    // (a copy of a tree sets it right after adding the node), and the view forgets that.
    bool m_expanded = false;
};

}  // namespace controls
