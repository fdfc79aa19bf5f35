/*
 * Implements a tree node as a dispatchable object. It holds its own text, images, tag, check and
 * expand state, and is linked to its parent, siblings and children by raw pointers, while the tree
 * keeps the references that keep nodes alive. Most members call tree() first, which throws the
 * control-deleted error once detach has cut the node loose, so a stale reference never follows a
 * dangling link. Setters store the value, then ask the TreeView to refresh the matching part of
 * the view. Named calls go through a static table that maps each name to an id and a lambda, which
 * checks argument counts through putOrGet or requireArgs.
 */
#include "Node.h"

#include "ControlErrors.h"
#include "Nodes.h"
#include "TreeView.h"

#include <com/DispatchTable.h>

#include <QStringList>

namespace controls {

using com::ComPtr;
using com::InvokeKind;
using com::Variant;

Node::Node(TreeView* tree, int index, const QString& key, const QString& text, const QString& image,
           const QString& selectedImage)
    : m_tree(tree), m_index(index), m_key(key), m_text(text), m_image(image), m_selectedImage(selectedImage)
{
}

Node::~Node() = default;

ComPtr<Node> Node::from(const Variant& value)
{
    // Follows a by-reference variant, then treats the INode it holds as the Node behind it.
    ComPtr<INode> node = value.deref().toObject<INode>();
    return ComPtr<Node>(static_cast<Node*>(node.get()));
}

TreeView& Node::tree() const
{
    if (!m_tree)
        throw ControlErrors::controlDeleted();
    return *m_tree;
}

const Node::Links& Node::siblings() const
{
    // A top node has no parent, so its siblings are the tree's top-level list in Nodes. In that
    // case tree() throws for a cut-loose node.
    return m_parent ? m_parent->m_children : tree().Nodes().m_top;
}

void Node::detach()
{
    // Clears every link as well as the tree pointer, so a detached node keeps no pointers into
    // nodes that may be freed.
    m_tree = nullptr;
    m_item = nullptr;
    m_parent = m_prev = m_next = nullptr;
    m_children = {};
}

QString Node::Key() const
{
    // Called only for its throw; the same pattern guards the other getters.
    tree();
    return m_key;
}

QString Node::Text() const
{
    tree();
    return m_text;
}

void Node::setText(const QString& text)
{
    TreeView& t = tree();
    // tree() runs before the assignment, so a cut-loose node throws without changing.
    m_text = text;
    t.refreshText(*this);
}

QString Node::Image() const
{
    tree();
    return m_image;
}

void Node::setImage(const QString& key)
{
    TreeView& t = tree();
    // The key is checked before it is stored, so a rejected key leaves the old image and the view
    // unchanged.
    t.checkImageKey(key);
    m_image = key;
    t.refreshIcon(*this);
}

QString Node::SelectedImage() const
{
    tree();
    return m_selectedImage;
}

void Node::setSelectedImage(const QString& key)
{
    TreeView& t = tree();
    t.checkImageKey(key);
    m_selectedImage = key;
    t.refreshIcon(*this);
}

Variant Node::Tag() const
{
    tree();
    return m_tag;
}

void Node::setTag(const Variant& tag)
{
    tree();
    // Stores the value behind a by-reference variant rather than the reference itself.
    m_tag = tag.deref();
}

bool Node::Expanded() const
{
    tree();
    return m_expanded;
}

void Node::setExpanded(bool expanded)
{
    TreeView& t = tree();
    // The flag is stored even when the node has no children yet; refreshExpanded then applies it
    // to the view.
    m_expanded = expanded;
    t.refreshExpanded(*this);
}

bool Node::Checked() const
{
    tree();
    return m_checked;
}

void Node::setChecked(bool checked)
{
    TreeView& t = tree();
    m_checked = checked;
    t.refreshChecked(*this);
}

bool Node::Selected() const
{
    // The selection state is read from the tree, not kept in the node.
    return tree().isSelected(*this);
}

void Node::setSelected(bool selected)
{
    tree().select(*this, selected);
}

ComPtr<Node> Node::Parent() const
{
    tree();
    return ComPtr<Node>(m_parent);
}

ComPtr<Node> Node::Child() const
{
    tree();
    return ComPtr<Node>(m_children.first);
}

int Node::Children() const
{
    tree();
    return m_children.count;
}

ComPtr<Node> Node::FirstSibling() const
{
    // A cut-loose node has no parent, so siblings() reaches tree() and throws.
    return ComPtr<Node>(siblings().first);
}

ComPtr<Node> Node::LastSibling() const
{
    return ComPtr<Node>(siblings().last);
}

ComPtr<Node> Node::Next() const
{
    tree();
    return ComPtr<Node>(m_next);
}

ComPtr<Node> Node::Previous() const
{
    tree();
    return ComPtr<Node>(m_prev);
}

ComPtr<Node> Node::Root() const
{
    tree();
    // Walks m_parent links up to the node that has none.
    const Node* n = this;
    while (n->m_parent)
        n = n->m_parent;
    // The const_cast is needed because ComPtr takes a non-const pointer; the walk itself changes
    // nothing.
    return ComPtr<Node>(const_cast<Node*>(n));
}

QString Node::FullPath() const
{
    const TreeView& t = tree();
    QStringList texts;
    // Prepends on the way up. For top node A, child B and grandchild C, the list becomes A, B, C
    // before it is joined with PathSeparator.
    for (const Node* n = this; n; n = n->m_parent)
        texts.prepend(n->m_text);
    return texts.join(t.PathSeparator());
}

void Node::EnsureVisible()
{
    tree().ensureVisible(*this);
}

int Node::Index() const
{
    tree();
    return m_index;
}

namespace {

enum NodeDispId : com::DispId {
    IdText = com::DISPID_VALUE,  // Text is the default member
    // The ids that follow count up from 1 in this order. Reordering the list changes the ids that
    // callers resolve.
    IdKey = 1,
    IdImage,
    IdSelectedImage,
    IdTag,
    IdExpanded,
    IdChecked,
    IdSelected,
    IdParent,
    IdChild,
    IdChildren,
    IdFirstSibling,
    IdLastSibling,
    IdNext,
    IdPrevious,
    IdRoot,
    IdFullPath,
    IdEnsureVisible,
    IdIndex,
};

using Table = com::DispatchTable<Node>;

// A put passes the new value last; a get takes no arguments.
Variant putOrGet(InvokeKind kind, std::span<Variant> args, const std::function<Variant()>& get,
                 const std::function<void(const Variant&)>& put)
{
    // PropertyPutRef is accepted too, so Tag, whose entry allows PutRef, can take an object
    // assigned by reference.
    if (kind == InvokeKind::PropertyPut || kind == InvokeKind::PropertyPutRef) {
        com::requireArgs(args, 1, 1);
        // The argument is dereferenced before the put, so setters receive the value behind a
        // by-reference argument.
        put(args[0].deref());
        return {};
    }
    com::requireArgs(args, 0, 0);
    return get();
}

Variant nodeValue(const ComPtr<Node>& node)
{
    return Variant(node);
}

const Table& dispatchTable()
{
    // Built once on first use and shared by every Node.
    static const Table table{
        {IdText, "Text", Table::GetPut,
         [](Node& n, InvokeKind k, std::span<Variant> a) {
             return putOrGet(k, a, [&] { return Variant(n.Text()); }, [&](const Variant& v) { n.setText(v.toString()); });
         }},
        {IdKey, "Key", Table::Get, [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(n.Key()); }},
        {IdImage, "Image", Table::GetPut,
         [](Node& n, InvokeKind k, std::span<Variant> a) {
             return putOrGet(k, a, [&] { return Variant(n.Image()); }, [&](const Variant& v) { n.setImage(v.toString()); });
         }},
        {IdSelectedImage, "SelectedImage", Table::GetPut,
         [](Node& n, InvokeKind k, std::span<Variant> a) {
             return putOrGet(k, a, [&] { return Variant(n.SelectedImage()); },
                             [&](const Variant& v) { n.setSelectedImage(v.toString()); });
         }},
        {IdTag, "Tag", Table::GetPut | Table::PutRef,
         [](Node& n, InvokeKind k, std::span<Variant> a) {
             // The getter returns the stored Variant as it is, rather than building one from a
             // string or flag.
             return putOrGet(k, a, [&] { return n.Tag(); }, [&](const Variant& v) { n.setTag(v); });
         }},
        {IdExpanded, "Expanded", Table::GetPut,
         [](Node& n, InvokeKind k, std::span<Variant> a) {
             return putOrGet(k, a, [&] { return Variant(n.Expanded()); }, [&](const Variant& v) { n.setExpanded(v.toBool()); });
         }},
        {IdChecked, "Checked", Table::GetPut,
         [](Node& n, InvokeKind k, std::span<Variant> a) {
             return putOrGet(k, a, [&] { return Variant(n.Checked()); }, [&](const Variant& v) { n.setChecked(v.toBool()); });
         }},
        {IdSelected, "Selected", Table::GetPut,
         [](Node& n, InvokeKind k, std::span<Variant> a) {
             return putOrGet(k, a, [&] { return Variant(n.Selected()); }, [&](const Variant& v) { n.setSelected(v.toBool()); });
         }},
        {IdParent, "Parent", Table::Get, [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return nodeValue(n.Parent()); }},
        {IdChild, "Child", Table::Get, [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return nodeValue(n.Child()); }},
        {IdChildren, "Children", Table::Get,
         [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(int32_t(n.Children())); }},
        {IdFirstSibling, "FirstSibling", Table::Get,
         [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return nodeValue(n.FirstSibling()); }},
        {IdLastSibling, "LastSibling", Table::Get,
         [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return nodeValue(n.LastSibling()); }},
        {IdNext, "Next", Table::Get, [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return nodeValue(n.Next()); }},
        {IdPrevious, "Previous", Table::Get,
         [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return nodeValue(n.Previous()); }},
        {IdRoot, "Root", Table::Get, [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return nodeValue(n.Root()); }},
        {IdFullPath, "FullPath", Table::Get,
         [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(n.FullPath()); }},
        {IdEnsureVisible, "EnsureVisible", Table::Method,
         [](Node& n, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 0, 0);
             n.EnsureVisible();
             return Variant();
         }},
        {IdIndex, "Index", Table::Get,
         [](Node& n, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(int32_t(n.Index())); }},
    };
    return table;
}

}  // namespace

com::DispId Node::GetIDOfName(const QString& name)
{
    return dispatchTable().idOf(name);
}

Variant Node::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    // Runs the entry registered for id, with this node as its target.
    return dispatchTable().invoke(*this, id, kind, args);
}

}  // namespace controls
