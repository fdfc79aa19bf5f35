#pragma once

#include "Node.h"

#include <com/ComPtr.h>

#include <QHash>
#include <QString>

#include <vector>

namespace controls {

class TreeView;

// The keyed nodes of one TreeView, numbered from 1 in order of addition (so a parent always
// precedes its children). Owned by its TreeView.
class PLATFORM_EXPORT Nodes {
public:
    // Where Add puts the new node relative to the node keyed `relative`.
    enum Relationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

    // With an empty relative the node becomes the last top node (the first for tvwFirst);
    // tvwChild makes it the last child of the relative. Errors: 35602 for a key in use,
    // 35601 for a relative or image key that names nothing, 35613 for an image without an
    // image list, 5 for an unknown relationship. An empty key adds a node without a key.
    com::ComPtr<Node> Add(const QString& relative, int relationship, const QString& key, const QString& text,
                          const QString& image = {}, const QString& selectedImage = {});
    // A new last top node.
    com::ComPtr<Node> Add(const QString& key, const QString& text, const QString& image = {},
                          const QString& selectedImage = {});

    void Clear();
    int Count() const { return int(m_nodes.size()); }
    // By number from 1 (35600 out of range) or by key (35601 when no node has it).
    com::ComPtr<Node> Item(int index) const;
    com::ComPtr<Node> Item(const QString& key) const;
    bool Contains(const QString& key) const { return m_byKey.contains(key); }

    // Enumeration in order of addition.
    auto begin() const { return m_nodes.cbegin(); }
    auto end() const { return m_nodes.cend(); }

    Nodes(const Nodes&) = delete;
    Nodes& operator=(const Nodes&) = delete;
    // Cuts every node loose, so that nodes held elsewhere fail cleanly from then on.
    ~Nodes();

private:
    friend class TreeView;
    friend class Node;

    explicit Nodes(TreeView& tree);

    Node* find(const QString& key) const;
    // Puts node into the sibling list of parent (null: the top level) before `before`
    // (null: at the end).
    void link(Node& node, Node* parent, Node* before);

    TreeView& m_tree;
    std::vector<com::ComPtr<Node>> m_nodes;  // the tree's references, in order of addition
    QHash<QString, Node*> m_byKey;           // a hash, so adding under a parent stays cheap in big trees
    Node::Links m_top;
};

}  // namespace controls
