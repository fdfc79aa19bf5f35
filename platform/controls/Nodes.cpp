/*
 * Keeps a TreeView's nodes three ways: a vector holding them in order of addition for numbered
 * access, a hash from key to node, and doubly linked sibling lists per parent, with m_top for the
 * top level. Add checks every argument first, then links the node into its sibling list and has
 * the TreeView create the matching widget item. Clear and the destructor detach every node.
 */
#include "Nodes.h"

#include "ControlErrors.h"
#include "TreeView.h"

namespace controls {

using com::ComPtr;

Nodes::Nodes(TreeView& tree) : m_tree(tree) {}

Nodes::~Nodes()
{
    // Nodes held elsewhere outlive the tree; cut them loose so they fail cleanly.
    for (const ComPtr<Node>& node : m_nodes)
        node->detach();
}

Node* Nodes::find(const QString& key) const
{
    // An unknown key yields null, and so does the empty key, since Add never inserts it.
    return m_byKey.value(key, nullptr);
}

ComPtr<Node> Nodes::Add(const QString& key, const QString& text, const QString& image, const QString& selectedImage)
{
    return Add(QString(), tvwLast, key, text, image, selectedImage);
}

ComPtr<Node> Nodes::Add(const QString& relative, int relationship, const QString& key, const QString& text,
                        const QString& image, const QString& selectedImage)
{
    // Every check comes before the first change, so a throwing Add leaves the tree as it was.
    if (relationship < tvwFirst || relationship > tvwChild)
        throw ControlErrors::invalidArgument();
    if (!key.isEmpty() && m_byKey.contains(key))
        throw ControlErrors::keyNotUnique();
    Node* rel = nullptr;
    if (!relative.isEmpty()) {
        rel = find(relative);
        if (!rel)
            throw ControlErrors::elementNotFound();
    }
    m_tree.checkImageKey(image);
    m_tree.checkImageKey(selectedImage);

    // Where the node goes: under which parent, before which sibling (null: at the end).
    Node* parent = nullptr;
    Node* before = nullptr;
    // Without a relative only tvwFirst puts the node before anything; every other relationship,
    // tvwChild included, appends at the top level.
    if (!rel) {
        before = relationship == tvwFirst ? m_top.first : nullptr;
    } else if (relationship == tvwChild) {
        parent = rel;
    } else {
        parent = rel->m_parent;
        const Node::Links& siblings = parent ? parent->m_children : m_top;
        switch (relationship) {
        case tvwFirst: before = siblings.first; break;
        case tvwLast: before = nullptr; break;
        // When rel is the last sibling its m_next is null, so the node is appended.
        case tvwNext: before = rel->m_next; break;
        // Inserting before rel makes the node rel's previous sibling.
        case tvwPrevious: before = rel; break;
        }
    }

    // Count() + 1 is the position the node takes in m_nodes after the push below.
    ComPtr<Node> node(new Node(&m_tree, Count() + 1, key, text, image, selectedImage));
    link(*node, parent, before);
    m_tree.createItem(*node, parent, before);
    m_nodes.push_back(node);
    if (!key.isEmpty())
        m_byKey.insert(key, node.get());
    return node;
}

// Example: with siblings A, B and before set to B, the node's prev becomes A, A's next and B's
// prev point to the node, and count goes to 3; with before null it follows the old last sibling
// and becomes last.
void Nodes::link(Node& node, Node* parent, Node* before)
{
    Node::Links& siblings = parent ? parent->m_children : m_top;
    node.m_parent = parent;
    node.m_next = before;
    node.m_prev = before ? before->m_prev : siblings.last;
    if (node.m_prev)
        node.m_prev->m_next = &node;
    else
        siblings.first = &node;
    if (before)
        before->m_prev = &node;
    else
        siblings.last = &node;
    ++siblings.count;
}

void Nodes::Clear()
{
    // The view's items go first, so none is left holding the address of a detached node.
    m_tree.clearItems();
    for (const ComPtr<Node>& node : m_nodes)
        node->detach();
    m_nodes.clear();
    m_byKey.clear();
    m_top = {};
}

ComPtr<Node> Nodes::Item(int index) const
{
    if (index < 1 || index > Count())
        throw ControlErrors::indexOutOfBounds();
    return m_nodes[size_t(index - 1)];
}

ComPtr<Node> Nodes::Item(const QString& key) const
{
    Node* node = find(key);
    if (!node)
        throw ControlErrors::elementNotFound();
    return ComPtr<Node>(node);
}

}  // namespace controls
