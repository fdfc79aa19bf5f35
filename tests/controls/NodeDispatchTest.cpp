/*
 * Tests tree nodes through their IDispatch face: reading and writing properties by name, the
 * default member, relatives returned as objects, and getting a node back with Node::from. Each
 * test works on a tree with top node ROOT and its children a and b, and reaches a node's dispatch
 * through dispatchOf. Errors from a node, such as one cut loose by Clear, must reach the dispatch
 * caller with their number and description.
 */
#include "ErrorNumber.h"

#include <controls/KeyedCollection.h>
#include <controls/Node.h>
#include <controls/TreeView.h>

#include <com/Dispatch.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

using com::ComPtr;
using com::Variant;
using controls::Node;
using controls::Nodes;
using controls::TreeView;
using controlstest::raisedBy;

namespace {

class NodeDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.Nodes().Add("ROOT", "web");
        tree.Nodes().Add("ROOT", Nodes::tvwChild, "a", "a.htm");
        tree.Nodes().Add("ROOT", Nodes::tvwChild, "b", "b.htm");
    }
    // Item raises for an unknown key. The node found is handed back through its IDispatch
    // interface.
    ComPtr<com::IDispatch> dispatchOf(const QString& key) { return tree.Nodes().Item(key).as<com::IDispatch>(); }

    TreeView tree;
};

TEST_F(NodeDispatchTest, PropertiesReadByNameMatchTheNode)
{
    ComPtr<com::IDispatch> a = dispatchOf("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(com::getProperty(a.get(), "Key").toString(), "a");
    // Member names match regardless of case, so "text" reads Text.
    EXPECT_EQ(com::getProperty(a.get(), "text").toString(), "a.htm");
    // FullPath joins ROOT's text "web" and "a.htm" with the default backslash separator. Index is
    // 2 because a was the second node added.
    EXPECT_EQ(com::getProperty(a.get(), "FullPath").toString(), "web\\a.htm");
    EXPECT_EQ(com::getProperty(a.get(), "Index").toInt32(), 2);
    EXPECT_EQ(com::getProperty(a.get(), "Children").toInt32(), 0);
    // The default member is the text.
    EXPECT_EQ(a->Invoke(com::DISPID_VALUE, com::InvokeKind::PropertyGet, {}).toString(), "a.htm");
}

TEST_F(NodeDispatchTest, RelativesCrossAsNodesOrNothing)
{
    ComPtr<com::IDispatch> a = dispatchOf("a");
    // ROOT's Parent still crosses as an object variant, but Node::from finds no node in it. a has
    // no child, so Node::from on Child gives nothing.
    Variant parent = com::getProperty(a.get(), "Parent");
    ASSERT_TRUE(parent.isObject());
    EXPECT_EQ(Node::from(parent)->Key(), "ROOT");
    Variant grandParent = com::getProperty(Node::from(parent).as<com::IDispatch>().get(), "Parent");
    EXPECT_TRUE(grandParent.isObject());
    EXPECT_FALSE(Node::from(grandParent));
    EXPECT_EQ(Node::from(com::getProperty(a.get(), "Next"))->Key(), "b");
    EXPECT_FALSE(Node::from(com::getProperty(a.get(), "Child")));
}

TEST_F(NodeDispatchTest, NodeComesBackFromAByReferenceArgument)
{
    // Node::from looks through a by-reference variant to the node held in the variant it points
    // at.
    Variant held(tree.Nodes().Item("b"));
    Variant ref = Variant::byRef(&held);
    ComPtr<Node> back = Node::from(ref);
    ASSERT_TRUE(back);
    EXPECT_TRUE(sameObject(back, tree.Nodes().Item("b")));
}

TEST_F(NodeDispatchTest, AnObjectThatIsNoNodeIsRefused)
{
    // A keyed collection is an object but not a node, so Node::from raises E_NOINTERFACE instead
    // of returning nothing.
    Variant other(controls::KeyedCollection::create());
    EXPECT_EQ(raisedBy([&] { Node::from(other); }).number, com::E_NOINTERFACE);
}

TEST_F(NodeDispatchTest, PutsThroughDispatchChangeTheNodeWithoutNodeCheck)
{
    tree.setCheckBoxes(true);
    QSignalSpy checks(&tree, &TreeView::NodeCheck);
    ComPtr<com::IDispatch> a = dispatchOf("a");
    // Puts go straight to the node: Checked set this way raises no NodeCheck, and it reads back as
    // a Bool variant.
    com::setProperty(a.get(), "Checked", Variant(true));
    com::setProperty(a.get(), "Tag", Variant("Title A"));
    com::setProperty(a.get(), "Expanded", Variant(true));
    EXPECT_TRUE(tree.Nodes().Item("a")->Checked());
    EXPECT_EQ(tree.Nodes().Item("a")->Tag().toString(), "Title A");
    EXPECT_EQ(com::getProperty(a.get(), "Checked").type(), com::VarType::Bool);
    EXPECT_EQ(checks.count(), 0);
}

TEST_F(NodeDispatchTest, ReadOnlyMembersRefuseAPut)
{
    ComPtr<com::IDispatch> a = dispatchOf("a");
    // Key has no put, so the put fails as member not found. An unknown name fails earlier, at name
    // lookup.
    EXPECT_EQ(raisedBy([&] { com::setProperty(a.get(), "Key", Variant("x")); }).number, com::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(raisedBy([&] { com::getProperty(a.get(), "NoSuchMember"); }).number, com::DISP_E_UNKNOWNNAME);
}

TEST_F(NodeDispatchTest, ACutLooseNodeReportsTheErrorToItsDispatchCaller)
{
    ComPtr<com::IDispatch> a = dispatchOf("a");
    // Clear cuts a loose. Reading Text through dispatch then raises 35605 with its description.
    tree.Nodes().Clear();
    const auto raised = raisedBy([&] { com::getProperty(a.get(), "Text"); });
    EXPECT_EQ(raised.number, 35605);
    EXPECT_EQ(raised.description, "Control has been deleted");
}

}  // namespace
