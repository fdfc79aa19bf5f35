/*
 * Tests a tree control whose nodes live in a one-based collection numbered in order of addition,
 * while a QTreeWidget shows them in tree order. A node is placed by a relative key and a
 * relationship: child, first, last, next or previous. The tests compare sibling walks through
 * FirstSibling and Next with the widget's rows through viewTexts. Other tests cover lookup errors
 * that must add nothing, images from a shared ImageList, checkboxes, and the NodeCheck, NodeClick
 * and mouse signals raised only by user input. Further tests cover extents in twips, and nodes
 * that outlive Clear or their tree and must raise 35605 when used.
 */
#include "ErrorNumber.h"

#include <controls/ImageList.h>
#include <controls/Node.h>
#include <controls/Nodes.h>
#include <controls/TreeView.h>
#include <controls/Twips.h>

#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using com::ComPtr;
using controls::Node;
using controls::Nodes;
using controls::TreeView;
using controlstest::raisedBy;

namespace {

QPixmap square(Qt::GlobalColor color)
{
    // A solid square; the icon test reads its centre pixel to tell which picture the tree is
    // showing.
    QPixmap p(16, 16);
    p.fill(color);
    return p;
}

// Texts of a node's siblings, first to last, walked by FirstSibling/Next.
QStringList siblingTexts(const ComPtr<Node>& node)
{
    QStringList texts;
    // The walk ends when Next gives an empty pointer after the last sibling.
    for (ComPtr<Node> n = node->FirstSibling(); n; n = n->Next())
        texts << n->Text();
    return texts;
}

// The same siblings as the view shows them.
QStringList viewTexts(const TreeView& tree, const ComPtr<Node>& parent)
{
    QStringList texts;
    QTreeWidget* view = tree.view();
    // A null parent means the top level.
    if (!parent) {
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            texts << view->topLevelItem(i)->text(0);
        return texts;
    }
    QTreeWidgetItem* item = nullptr;
    // Finds the parent's widget item by its text, keeping the last match, so it is reliable only
    // while texts are unique, as in these trees.
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        if ((*it)->text(0) == parent->Text())
            item = *it;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        images.Add("Web", square(Qt::blue));
        images.Add("Closed", square(Qt::yellow));
        images.Add("Open", square(Qt::darkYellow));
        images.Add("Page", square(Qt::white));
        // The tree only points at images. images is declared before tree, so it is destroyed after
        // the tree.
        tree.setImageList(&images);
    }

    // A: a1, a2; B
    void addSmallTree()
    {
        // Added in the order A, a1, a2, B, so these are items 1 to 4, and a node a test adds next
        // is item 5.
        tree.Nodes().Add("A", "A");
        tree.Nodes().Add("A", Nodes::tvwChild, "a1", "a1");
        tree.Nodes().Add("A", Nodes::tvwChild, "a2", "a2");
        tree.Nodes().Add("B", "B");
    }

    // Shows the tree so that clicks and rectangles are real.
    void showTree()
    {
        tree.resize(300, 300);
        // Clicks and visualItemRect need a window that is shown and exposed.
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    controls::ImageList images;
    TreeView tree;
};

// relative and relationship are passed to Add. parentKey and siblings say where X must land, with
// the siblings in shown order.
struct AddCase {
    const char* name;
    QString relative;
    int relationship;
    QString parentKey;  // "" for the top level
    QStringList siblings;
};

class TreeViewAddTest : public TreeViewTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(TreeViewAddTest, PutsTheNodeWhereTheRelationshipSays)
{
    addSmallTree();
    const AddCase& c = GetParam();
    ComPtr<Node> x = tree.Nodes().Add(c.relative, c.relationship, "X", "X");

    ComPtr<Node> parent = x->Parent();
    // A top-level node has no Parent, so it is compared as an empty key.
    EXPECT_EQ(parent ? parent->Key() : QString(), c.parentKey);
    EXPECT_EQ(siblingTexts(x), c.siblings);
    EXPECT_EQ(viewTexts(tree, parent), c.siblings);
    // Whatever its place among siblings, the node is numbered in order of addition.
    EXPECT_EQ(x->Index(), 5);
    EXPECT_TRUE(sameObject(tree.Nodes().Item(5), x));
}

// An empty relative places X at the top level: tvwChild appends after B and tvwFirst puts it
// before A. tvwFirst, tvwLast, tvwNext and tvwPrevious act among the relative's siblings, so
// tvwFirst from a2 lands first under A. tvwChild on the leaf a1 makes X its only child.
INSTANTIATE_TEST_SUITE_P(
    Relationships, TreeViewAddTest,
    ::testing::Values(AddCase{"ChildIsLastChild", "A", Nodes::tvwChild, "A", {"a1", "a2", "X"}},
                      AddCase{"ChildOfALeaf", "a1", Nodes::tvwChild, "a1", {"X"}},
                      AddCase{"NoRelativeIsLastTopNode", "", Nodes::tvwChild, "", {"A", "B", "X"}},
                      AddCase{"NoRelativeFirst", "", Nodes::tvwFirst, "", {"X", "A", "B"}},
                      AddCase{"FirstSibling", "a2", Nodes::tvwFirst, "A", {"X", "a1", "a2"}},
                      AddCase{"LastSibling", "a1", Nodes::tvwLast, "A", {"a1", "a2", "X"}},
                      AddCase{"NextSibling", "a1", Nodes::tvwNext, "A", {"a1", "X", "a2"}},
                      AddCase{"PreviousSibling", "a2", Nodes::tvwPrevious, "A", {"a1", "X", "a2"}},
                      AddCase{"NextOfTopNode", "A", Nodes::tvwNext, "", {"A", "X", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeViewTest, ItemsCountFromOneInOrderOfAdditionAndByKey)
{
    addSmallTree();
    // a0 shows before a1 in the widget, but it is numbered 5, after B, because numbers follow the
    // order of addition.
    tree.Nodes().Add("a1", Nodes::tvwPrevious, "a0", "a0");
    ASSERT_EQ(tree.Nodes().Count(), 5);
    const QStringList expected{"A", "a1", "a2", "B", "a0"};
    QStringList byNumber, byEnumeration;
    for (int i = 1; i <= tree.Nodes().Count(); ++i) {
        byNumber << tree.Nodes().Item(i)->Key();
        EXPECT_EQ(tree.Nodes().Item(i)->Index(), i);
    }
    // Range-for over Nodes gives the same addition order as Item(1) to Item(Count).
    for (const ComPtr<Node>& n : tree.Nodes())
        byEnumeration << n->Key();
    EXPECT_EQ(byNumber, expected);
    EXPECT_EQ(byEnumeration, expected);
    EXPECT_TRUE(sameObject(tree.Nodes().Item("a2"), tree.Nodes().Item(3)));
}

// One failing call, with the number and the exact description it must raise; name becomes the
// test's name suffix.
struct ErrorCase {
    const char* name;
    std::function<void(TreeView&)> call;
    int number;
    const char* description;
};

class TreeViewErrorTest : public TreeViewTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TreeViewErrorTest, FailsWithTheControlsNumberAndAddsNothing)
{
    addSmallTree();
    const ErrorCase& c = GetParam();
    // Each case runs against the small tree and must leave Count at 4 and the widget with its two
    // top rows.
    const auto raised = raisedBy([&] { c.call(tree); });
    EXPECT_EQ(raised.number, c.number);
    EXPECT_EQ(raised.description, QString::fromUtf8(c.description));
    EXPECT_EQ(tree.Nodes().Count(), 4);
    EXPECT_EQ(tree.view()->topLevelItemCount(), 2);
}

// Keys are unique across the whole tree, so a1 clashes even when added under B. Relative keys are
// case-sensitive, so "a" does not find a1 or A. An unknown image key or selected-image key fails
// before anything is added. Relationship 7 matches none of the known relationships and raises 5.
// Items run from 1 to 4, so 0 and 5 are out of bounds, and key "b" differs in case from B.
INSTANTIATE_TEST_SUITE_P(
    Errors, TreeViewErrorTest,
    ::testing::Values(
        ErrorCase{"DuplicateKeyTop", [](TreeView& t) { t.Nodes().Add("A", "again"); }, 35602, "Key is not unique in collection"},
        ErrorCase{"DuplicateKeyAsChild", [](TreeView& t) { t.Nodes().Add("B", Nodes::tvwChild, "a1", "x"); }, 35602,
                  "Key is not unique in collection"},
        ErrorCase{"RelativeNamesNoNode", [](TreeView& t) { t.Nodes().Add("nope", Nodes::tvwChild, "x", "x"); }, 35601,
                  "Element not found"},
        ErrorCase{"RelativeDiffersInCase", [](TreeView& t) { t.Nodes().Add("a", Nodes::tvwChild, "x", "x"); }, 35601,
                  "Element not found"},
        ErrorCase{"UnknownImageKey", [](TreeView& t) { t.Nodes().Add("x", "x", "Nope"); }, 35601, "Element not found"},
        ErrorCase{"UnknownSelectedImageKey", [](TreeView& t) { t.Nodes().Add("x", "x", "Page", "Nope"); }, 35601,
                  "Element not found"},
        ErrorCase{"ImageWithoutImageList",
                  [](TreeView& t) {
                      // With the image list cleared, naming any image raises 35613, even though
                      // Page exists in the fixture's list.
                      t.setImageList(nullptr);
                      t.Nodes().Add("x", "x", "Page");
                  },
                  35613, "ImageList must be initialized before it can be used"},
        ErrorCase{"UnknownRelationship", [](TreeView& t) { t.Nodes().Add("A", 7, "x", "x"); }, 5,
                  "Invalid procedure call or argument"},
        ErrorCase{"ItemZero", [](TreeView& t) { t.Nodes().Item(0); }, 35600, "Index out of bounds"},
        ErrorCase{"ItemPastCount", [](TreeView& t) { t.Nodes().Item(5); }, 35600, "Index out of bounds"},
        ErrorCase{"ItemByMissingKey", [](TreeView& t) { t.Nodes().Item("b"); }, 35601, "Element not found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeViewTest, NavigationFollowsTheShapeOfTheTree)
{
    addSmallTree();
    ComPtr<Node> a = tree.Nodes().Item("A"), a1 = tree.Nodes().Item("a1"), a2 = tree.Nodes().Item("a2"),
                 b = tree.Nodes().Item("B");
    // A top-level node has no parent and a leaf has no child. FirstSibling and LastSibling also
    // work among top-level nodes, and Root climbs to the top-level ancestor.
    EXPECT_FALSE(a->Parent());
    EXPECT_TRUE(sameObject(a1->Parent(), a));
    EXPECT_TRUE(sameObject(a->Child(), a1));
    EXPECT_FALSE(a1->Child());
    EXPECT_EQ(a->Children(), 2);
    EXPECT_EQ(b->Children(), 0);
    EXPECT_TRUE(sameObject(a1->Next(), a2));
    EXPECT_FALSE(a2->Next());
    EXPECT_TRUE(sameObject(a2->Previous(), a1));
    EXPECT_TRUE(sameObject(a2->FirstSibling(), a1));
    EXPECT_TRUE(sameObject(a1->LastSibling(), a2));
    EXPECT_TRUE(sameObject(b->FirstSibling(), a));
    EXPECT_TRUE(sameObject(a->LastSibling(), b));
    EXPECT_TRUE(sameObject(a2->Root(), a));
}

TEST_F(TreeViewTest, FullPathJoinsTextsFromTheTopBySeparator)
{
    // ROOT is top-level with the URL as its text, so every FullPath below it starts with that URL.
    tree.Nodes().Add("ROOT", "file:///srv/web", "Web", "Web");
    tree.Nodes().Add("ROOT", Nodes::tvwChild, "f", "images", "Closed", "Open");
    ComPtr<Node> leaf = tree.Nodes().Add("f", Nodes::tvwChild, "p", "logo.htm", "Page", "Page");
    EXPECT_EQ(tree.PathSeparator(), "\\");
    // The separator starts as a backslash. Changing it changes every FullPath read afterwards, and
    // a top node's path is just its own text.
    EXPECT_EQ(leaf->FullPath(), "file:///srv/web\\images\\logo.htm");
    EXPECT_EQ(tree.Nodes().Item("ROOT")->FullPath(), "file:///srv/web");
    tree.setPathSeparator("/");
    EXPECT_EQ(leaf->FullPath(), "file:///srv/web/images/logo.htm");
}

TEST_F(TreeViewTest, ImagesAreGivenBackAsKeysAndShownAsIcons)
{
    ComPtr<Node> folder = tree.Nodes().Add("f", "f", "Closed", "Open");
    ComPtr<Node> plain = tree.Nodes().Add("p", "p");
    // The image getters give back the keys passed to Add. A node with no image gives an empty key
    // and shows no icon.
    EXPECT_EQ(folder->Image(), "Closed");
    EXPECT_EQ(folder->SelectedImage(), "Open");
    EXPECT_EQ(plain->Image(), "");
    EXPECT_FALSE(tree.view()->topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(tree.view()->topLevelItem(1)->icon(0).isNull());
    // The icon shows the image list's pictures: yellow normally, dark yellow when selected.
    const QIcon icon = tree.view()->topLevelItem(0)->icon(0);
    EXPECT_EQ(icon.pixmap(16, 16, QIcon::Normal).toImage().pixelColor(8, 8), QColor(Qt::yellow));
    EXPECT_EQ(icon.pixmap(16, 16, QIcon::Selected).toImage().pixelColor(8, 8), QColor(Qt::darkYellow));
}

TEST_F(TreeViewTest, TagKeepsAnyValue)
{
    ComPtr<Node> n = tree.Nodes().Add("n", "n");
    // A new node's Tag is an empty variant.
    EXPECT_TRUE(n->Tag().isEmpty());
    n->setTag(com::Variant("Home page"));
    EXPECT_EQ(n->Tag().toString(), "Home page");
}

TEST_F(TreeViewTest, ExpandedSetBeforeChildrenHoldsOnceChildrenCome)
{
    // A copy of a tree sets a node expanded right after adding it, before its children exist.
    ComPtr<Node> parent = tree.Nodes().Add("P", "P");
    // Expanded is kept on the node while it has no children, so the widget row is open once c
    // arrives, and clearing it closes the row.
    parent->setExpanded(true);
    tree.Nodes().Add("P", Nodes::tvwChild, "c", "c");
    EXPECT_TRUE(parent->Expanded());
    EXPECT_TRUE(tree.view()->topLevelItem(0)->isExpanded());
    parent->setExpanded(false);
    EXPECT_FALSE(tree.view()->topLevelItem(0)->isExpanded());
}

TEST_F(TreeViewTest, EnsureVisibleOpensEveryAncestor)
{
    tree.Nodes().Add("A", "A");
    tree.Nodes().Add("A", Nodes::tvwChild, "B", "B");
    ComPtr<Node> c = tree.Nodes().Add("B", Nodes::tvwChild, "C", "C");
    // EnsureVisible expands A and B, the ancestors of C, but not C itself.
    c->EnsureVisible();
    EXPECT_TRUE(tree.Nodes().Item("A")->Expanded());
    EXPECT_TRUE(tree.Nodes().Item("B")->Expanded());
    EXPECT_FALSE(c->Expanded());
}

TEST_F(TreeViewTest, CheckBoxesShowTheNodesStateOnlyWhileSwitchedOn)
{
    addSmallTree();
    ComPtr<Node> a1 = tree.Nodes().Item("a1");
    QTreeWidgetItem* item = tree.view()->topLevelItem(0)->child(0);
    // With boxes off, the item has no check-state data at all. The node's own Checked survives
    // turning the boxes off and on again.
    EXPECT_FALSE(item->data(0, Qt::CheckStateRole).isValid());
    tree.setCheckBoxes(true);
    EXPECT_EQ(item->checkState(0), Qt::Unchecked);
    a1->setChecked(true);
    EXPECT_EQ(item->checkState(0), Qt::Checked);
    tree.setCheckBoxes(false);
    EXPECT_FALSE(item->data(0, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(a1->Checked());
    // Nodes added while the boxes are on get one too.
    tree.setCheckBoxes(true);
    // b1, added while the boxes are on, gets an unchecked box straight away.
    tree.Nodes().Add("B", Nodes::tvwChild, "b1", "b1");
    EXPECT_EQ(tree.view()->topLevelItem(1)->child(0)->checkState(0), Qt::Unchecked);
}

TEST_F(TreeViewTest, CheckedFromCodeRaisesNoNodeCheck)
{
    addSmallTree();
    tree.setCheckBoxes(true);
    QSignalSpy checks(&tree, &TreeView::NodeCheck);
    // Setting Checked from code on every node, then clearing one, raises no NodeCheck.
    for (const ComPtr<Node>& n : tree.Nodes())
        n->setChecked(true);
    tree.Nodes().Item("a1")->setChecked(false);
    EXPECT_EQ(checks.count(), 0);
}

TEST_F(TreeViewTest, UserClickOnCheckBoxRaisesNodeCheckOnceAndNoNodeClick)
{
    addSmallTree();
    tree.setCheckBoxes(true);
    showTree();
    ComPtr<Node> a = tree.Nodes().Item("A");
    std::vector<QString> checked;
    int clicks = 0;
    // A handler that sets other nodes from code, as check propagation does, raises nothing more.
    QObject::connect(&tree, &TreeView::NodeCheck, [&](const ComPtr<Node>& n) {
        // Records the key with + or - for the state after the click, then copies that state to
        // each child from code.
        checked.push_back(n->Key() + (n->Checked() ? "+" : "-"));
        for (ComPtr<Node> c = n->Child(); c; c = c->Next())
            c->setChecked(n->Checked());
    });
    QObject::connect(&tree, &TreeView::NodeClick, [&](const ComPtr<Node>&) { ++clicks; });

    // The box of A is used in viewport coordinates by the click below; an empty rectangle would
    // mean there is no box to click.
    const QRect box = tree.checkBoxRect(a);
    ASSERT_FALSE(box.isEmpty());
    QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {}, box.center());
    // One click gives exactly one NodeCheck, for A, checks a1 through the handler, and raises no
    // NodeClick.
    EXPECT_EQ(checked, std::vector<QString>{"A+"});
    EXPECT_TRUE(a->Checked());
    EXPECT_TRUE(tree.Nodes().Item("a1")->Checked());
    EXPECT_EQ(clicks, 0);

    // A second click unchecks A, and the handler then unchecks a2.
    QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(checked, (std::vector<QString>{"A+", "A-"}));
    EXPECT_FALSE(tree.Nodes().Item("a2")->Checked());
}

TEST_F(TreeViewTest, SpaceOnTheCurrentNodeIsAUserCheck)
{
    addSmallTree();
    tree.setCheckBoxes(true);
    showTree();
    ComPtr<Node> b = tree.Nodes().Item("B");
    // B is made current so that Space toggles it, and exactly one NodeCheck must follow, as for a
    // click.
    tree.setSelectedItem(b);
    QSignalSpy checks(&tree, &TreeView::NodeCheck);
    QTest::keyClick(tree.view(), Qt::Key_Space);
    ASSERT_EQ(checks.count(), 1);
    EXPECT_TRUE(b->Checked());
}

TEST_F(TreeViewTest, SelectedItemIsTheClickedNodeWhenNodeClickIsRaised)
{
    addSmallTree();
    showTree();
    // A must be expanded for a2's row to have a rectangle to click.
    tree.Nodes().Item("A")->setExpanded(true);
    ComPtr<Node> a2 = tree.Nodes().Item("a2");
    EXPECT_FALSE(tree.SelectedItem());
    ComPtr<Node> selectedAtClick, clicked;
    // The handler samples SelectedItem during NodeClick, so the selection must already have moved
    // before the signal is sent.
    QObject::connect(&tree, &TreeView::NodeClick, [&](const ComPtr<Node>& n) {
        clicked = n;
        selectedAtClick = tree.SelectedItem();
    });
    // Child 1 of the first top row is a2.
    const QRect r = tree.view()->visualItemRect(tree.view()->topLevelItem(0)->child(1));
    QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(sameObject(clicked, a2));
    EXPECT_TRUE(sameObject(selectedAtClick, a2));
    EXPECT_TRUE(a2->Selected());
}

TEST_F(TreeViewTest, MouseDownAndUpReportButtonShiftAndTwipsByReference)
{
    addSmallTree();
    showTree();
    struct Seen {
        int16_t button, shift;
        float x, y;
    };
    std::vector<Seen> downs, ups;
    // Arguments arrive by reference, so a change one handler makes is seen by handlers connected
    // after it. The second handler stores the 99 into the same record.
    QObject::connect(&tree, &TreeView::MouseDown, [&](int16_t& b, int16_t& s, float& x, float& y) {
        downs.push_back({b, s, x, y});
        b = 99;  // a later handler sees the change
    });
    QObject::connect(&tree, &TreeView::MouseDown, [&](int16_t& b, int16_t&, float&, float&) { downs.back().button = b; });
    QObject::connect(&tree, &TreeView::MouseUp, [&](int16_t& b, int16_t& s, float& x, float& y) { ups.push_back({b, s, x, y}); });

    const QPoint at(20, 10);
    // A right click with Shift and Ctrl is expected to arrive as button 2 and shift 3.
    QTest::mouseClick(tree.view()->viewport(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, at);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].button, 99);
    EXPECT_EQ(ups[0].button, 2);
    EXPECT_EQ(ups[0].shift, 3);
    // The coordinates are twips relative to the tree, not its viewport, so the point is mapped to
    // the tree before conversion.
    const QPoint inTree = tree.view()->viewport()->mapTo(&tree, at);
    EXPECT_EQ(ups[0].x, float(controls::Twips::fromPixelsX(inTree.x())));
    EXPECT_EQ(ups[0].y, float(controls::Twips::fromPixelsY(inTree.y())));
}

TEST_F(TreeViewTest, NodeHeldAfterClearFailsInsteadOfCrashing)
{
    addSmallTree();
    // a1 is held past Clear. isAlive then reports false, and each call below raises 35605.
    ComPtr<Node> a1 = tree.Nodes().Item("a1");
    tree.Nodes().Clear();
    EXPECT_EQ(tree.Nodes().Count(), 0);
    EXPECT_EQ(tree.view()->topLevelItemCount(), 0);
    EXPECT_FALSE(a1->isAlive());
    for (auto call : std::vector<std::function<void()>>{
             [&] { a1->Text(); }, [&] { a1->Parent(); }, [&] { a1->FullPath(); }, [&] { a1->setChecked(true); },
             [&] { a1->FirstSibling(); }, [&] { a1->EnsureVisible(); }})
        EXPECT_EQ(raisedBy(call).number, 35605);
    // The keys are free again.
    EXPECT_NO_THROW(tree.Nodes().Add("a1", "again"));
}

TEST(TreeViewLifetime, NodeOutlivesItsTree)
{
    ComPtr<Node> kept;
    {
        // The tree is destroyed at the end of this block while kept still holds a reference to the
        // node.
        TreeView tree;
        tree.Nodes().Add("k", "k");
        kept = tree.Nodes().Item("k");
    }
    EXPECT_EQ(raisedBy([&] { kept->Key(); }).number, 35605);
}

TEST_F(TreeViewTest, ThousandsOfNodesAddedByRelativeKeyKeepTheirShape)
{
    // A web's shape: 20 folders, 10 subfolders each, 10 files in each subfolder.
    tree.Nodes().Add("ROOT", "http://host/web", "Web", "Web");
    for (int f = 0; f < 20; ++f) {
        const QString folder = QStringLiteral("http://host/web/f%1").arg(f);
        tree.Nodes().Add("ROOT", Nodes::tvwChild, folder, QStringLiteral("f%1").arg(f), "Closed", "Open");
        for (int s = 0; s < 10; ++s) {
            const QString sub = folder + QStringLiteral("/s%1").arg(s);
            tree.Nodes().Add(folder, Nodes::tvwChild, sub, QStringLiteral("s%1").arg(s), "Closed", "Open");
            for (int p = 0; p < 10; ++p)
                tree.Nodes().Add(sub, Nodes::tvwChild, sub + QStringLiteral("/p%1.htm").arg(p), QStringLiteral("p%1.htm").arg(p),
                                 "Page", "Page");
        }
    }
    // 1 root, 20 folders, 20×10 subfolders and 200×10 pages make 2221 nodes.
    ASSERT_EQ(tree.Nodes().Count(), 1 + 20 + 200 + 2000);
    EXPECT_EQ(tree.Nodes().Item("ROOT")->Children(), 20);
    // Every node after the first hangs under the node whose key is its own key less its last
    // segment, and comes after it in order of addition.
    tree.setPathSeparator("/");
    for (int i = 2; i <= tree.Nodes().Count(); ++i) {
        ComPtr<Node> n = tree.Nodes().Item(i);
        ComPtr<Node> parent = n->Parent();
        ASSERT_TRUE(parent);
        const QString expectedParent = n->Key().section('/', 0, -2);
        ASSERT_EQ(parent->Key(), expectedParent == "http://host/web" ? QString("ROOT") : expectedParent) << n->Key().toStdString();
        ASSERT_LT(parent->Index(), n->Index());
        ASSERT_EQ(n->FullPath(), n->Key());
    }
    ComPtr<Node> last = tree.Nodes().Item("http://host/web/f19/s9/p9.htm");
    // The last page added is the last item, number 2221, and its subfolder holds 10 pages.
    EXPECT_EQ(last->Index(), tree.Nodes().Count());
    EXPECT_EQ(last->Parent()->Children(), 10);
}

TEST_F(TreeViewTest, ExtentIsInTwips)
{
    // 2880 and 1440 twips become the widget's size through Twips::toPixelsX and toPixelsY, while
    // Width and Height give back the twips as set.
    tree.setWidth(2880);
    tree.setHeight(1440);
    EXPECT_EQ(tree.width(), controls::Twips::toPixelsX(2880));
    EXPECT_EQ(tree.height(), controls::Twips::toPixelsY(1440));
    EXPECT_EQ(tree.Width(), 2880);
    EXPECT_EQ(tree.Height(), 1440);
}

}  // namespace
