/*
 * Tests a list control whose rows live in a one-based keyed collection that a QTreeWidget mirrors.
 * Adds, inserts, removes and clears must keep the collection's numbering and the visible rows in
 * step. Each test builds on a fixture with two columns and fills rows through addRows, then
 * compares keys() from the collection with shownTexts() from the widget. Failing calls are checked
 * by the number raisedBy reports, and a parameterised suite confirms that each failing call leaves
 * both the collection and the widget as they were. Rows cut loose by Remove or Clear must fail
 * when used, and their keys become free again.
 */
#include "ErrorNumber.h"

#include <controls/ListView.h>
#include <controls/Twips.h>

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using com::ComPtr;
using controls::ListItem;
using controls::ListView;
using controlstest::raisedBy;

namespace {

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Column 0 is 1500 twips wide and column 1 is 3740 twips wide; the width test checks
        // column 0 in pixels through Twips::toPixelsX.
        list.ColumnHeaders().Add("Name", 1500);
        list.ColumnHeaders().Add("Located In", 3740);
    }
    // Rows keyed by URL with the folder as sub-item 1, as the file list holds them.
    void addRows(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            ComPtr<ListItem> row = list.ListItems().Add(0, QStringLiteral("file:///web/%1").arg(name), name);
            row->setSubItems(1, "/");
        }
    }
    QStringList keys() const
    {
        QStringList k;
        // ListItems counts from 1 up to and including Count, unlike the widget's 0-based rows that
        // shownTexts walks.
        for (int i = 1; i <= list.ListItems().Count(); ++i)
            k << list.ListItems().Item(i)->Key().section('/', -1);
        return k;
    }
    QStringList shownTexts() const
    {
        QStringList t;
        for (int i = 0; i < list.view()->topLevelItemCount(); ++i)
            t << list.view()->topLevelItem(i)->text(0);
        return t;
    }

    ListView list;
};

TEST_F(ListViewTest, ColumnsHaveTextAndWidthInTwips)
{
    EXPECT_EQ(list.ColumnHeaders().Count(), 2);
    EXPECT_EQ(list.view()->columnCount(), 2);
    EXPECT_EQ(list.view()->headerItem()->text(1), "Located In");
    EXPECT_EQ(list.view()->columnWidth(0), controls::Twips::toPixelsX(1500));
    // Header numbers start at 1, so Text(1) is the first column, and Text(3) is past the two
    // columns and raises 35600.
    EXPECT_EQ(list.ColumnHeaders().Text(1), "Name");
    EXPECT_EQ(raisedBy([&] { list.ColumnHeaders().Text(3); }).number, 35600);
}

TEST_F(ListViewTest, AddAppendsSoTheItemNumberedCountIsTheNewOne)
{
    addRows({"a.htm", "b.htm"});
    ComPtr<ListItem> c = list.ListItems().Add(0, "file:///web/c.htm", "c.htm");
    EXPECT_EQ(list.ListItems().Count(), 3);
    // Appending makes the new row number Count, here 3. Item by key and Item by number give back
    // the same object.
    EXPECT_TRUE(sameObject(list.ListItems().Item(list.ListItems().Count()), c));
    EXPECT_EQ(c->Index(), 3);
    EXPECT_EQ(shownTexts(), (QStringList{"a.htm", "b.htm", "c.htm"}));
    EXPECT_TRUE(sameObject(list.ListItems().Item("file:///web/b.htm"), list.ListItems().Item(2)));
}

TEST_F(ListViewTest, AddAtAnIndexInsertsAndRenumbers)
{
    addRows({"a.htm", "c.htm"});
    // Adding at 2 puts b before the old second row, so c moves from 2 to 3 in the collection and
    // in the widget.
    ComPtr<ListItem> b = list.ListItems().Add(2, "file:///web/b.htm", "b.htm");
    EXPECT_EQ(keys(), (QStringList{"a.htm", "b.htm", "c.htm"}));
    EXPECT_EQ(shownTexts(), (QStringList{"a.htm", "b.htm", "c.htm"}));
    EXPECT_EQ(list.ListItems().Item("file:///web/c.htm")->Index(), 3);
}

TEST_F(ListViewTest, SubItemOneIsTheSecondColumn)
{
    addRows({"a.htm"});
    ComPtr<ListItem> a = list.ListItems().Item(1);
    // Sub-items count from the second column: SubItems(1) writes widget column 1 and leaves Text,
    // which is column 0, as it was.
    a->setSubItems(1, "/sub/dir");
    EXPECT_EQ(a->SubItems(1), "/sub/dir");
    EXPECT_EQ(list.view()->topLevelItem(0)->text(1), "/sub/dir");
    EXPECT_EQ(a->Text(), "a.htm");
}

TEST_F(ListViewTest, RemoveByNumberRenumbersTheRestAndCutsTheRowLoose)
{
    addRows({"a.htm", "b.htm", "c.htm"});
    ComPtr<ListItem> b = list.ListItems().Item(2);
    // Removing row 2 of three shifts c down to number 2. The held b is cut loose and raises 35605
    // when used.
    list.ListItems().Remove(2);
    EXPECT_EQ(keys(), (QStringList{"a.htm", "c.htm"}));
    EXPECT_EQ(shownTexts(), (QStringList{"a.htm", "c.htm"}));
    EXPECT_EQ(list.ListItems().Item(2)->Index(), 2);
    EXPECT_FALSE(list.ListItems().Contains("file:///web/b.htm"));
    EXPECT_EQ(raisedBy([&] { b->Text(); }).number, 35605);
    // Its key can be used again.
    EXPECT_NO_THROW(list.ListItems().Add(0, "file:///web/b.htm", "b.htm"));
}

// One failing call: name becomes the test's name suffix, call acts on the fixture's list, and
// number is the error it must raise.
struct ListErrorCase {
    const char* name;
    std::function<void(ListView&)> call;
    int number;
};

class ListViewErrorTest : public ListViewTest, public ::testing::WithParamInterface<ListErrorCase> {};

TEST_P(ListViewErrorTest, FailsWithTheControlsNumberAndChangesNothing)
{
    // Each case runs against rows a.htm and b.htm, and the keys and widget rows must be unchanged
    // afterwards.
    addRows({"a.htm", "b.htm"});
    EXPECT_EQ(raisedBy([&] { GetParam().call(list); }).number, GetParam().number);
    EXPECT_EQ(keys(), (QStringList{"a.htm", "b.htm"}));
    EXPECT_EQ(list.view()->topLevelItemCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ListViewErrorTest,
    ::testing::Values(ListErrorCase{"DuplicateKey", [](ListView& l) { l.ListItems().Add(0, "file:///web/a.htm", "x"); }, 35602},
                      ListErrorCase{"AddPastTheEnd", [](ListView& l) { l.ListItems().Add(4, "k", "x"); }, 35600},
                      ListErrorCase{"ItemZero", [](ListView& l) { l.ListItems().Item(0); }, 35600},
                      ListErrorCase{"ItemMissingKey", [](ListView& l) { l.ListItems().Item("file:///web/A.htm"); }, 35601},
                      ListErrorCase{"RemovePastCount", [](ListView& l) { l.ListItems().Remove(3); }, 35600},
                      ListErrorCase{"SubItemZero", [](ListView& l) { l.ListItems().Item(1)->SubItems(0); }, 380},
                      ListErrorCase{"SubItemPastColumns", [](ListView& l) { l.ListItems().Item(1)->setSubItems(2, "x"); }, 380}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewTest, SelectedItemIsNoneWhileNothingIsSelected)
{
    // SelectedItem is null with no rows, and also with rows when none is selected; it follows
    // setSelected in both directions.
    EXPECT_FALSE(list.SelectedItem());
    addRows({"a.htm", "b.htm"});
    EXPECT_FALSE(list.SelectedItem());
    list.ListItems().Item(2)->setSelected(true);
    ASSERT_TRUE(list.SelectedItem());
    EXPECT_EQ(list.SelectedItem()->Index(), 2);
    list.ListItems().Item(2)->setSelected(false);
    EXPECT_FALSE(list.SelectedItem());
}

TEST_F(ListViewTest, MultiSelectKeepsSeveralRowsSelected)
{
    addRows({"a.htm", "b.htm", "c.htm"});
    // With MultiSelect on, selecting row 3 leaves row 1 selected.
    list.setMultiSelect(true);
    list.ListItems().Item(1)->setSelected(true);
    list.ListItems().Item(3)->setSelected(true);
    EXPECT_TRUE(list.ListItems().Item(1)->Selected());
    EXPECT_FALSE(list.ListItems().Item(2)->Selected());
    EXPECT_TRUE(list.ListItems().Item(3)->Selected());
}

TEST_F(ListViewTest, ClickRaisesItemClickWithTheRowAndFocusRaisesGotFocus)
{
    addRows({"a.htm", "b.htm"});
    list.resize(400, 200);
    // The view must be shown and exposed before visualItemRect and the simulated click hit a real
    // row.
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy focus(&list, &ListView::GotFocus);
    ComPtr<ListItem> clicked;
    QObject::connect(&list, &ListView::ItemClick, [&](const ComPtr<ListItem>& item) { clicked = item; });
    // Widget row 1 is item number 2, so ItemClick must deliver Index 2, and that row also becomes
    // SelectedItem.
    const QRect r = list.view()->visualItemRect(list.view()->topLevelItem(1));
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_TRUE(clicked);
    EXPECT_EQ(clicked->Index(), 2);
    EXPECT_TRUE(sameObject(list.SelectedItem(), clicked));
    // Focus is cleared and the spy emptied first so that only the later setFocus counts. The
    // window must be active for the focus to take, which gives exactly one GotFocus.
    list.view()->clearFocus();
    focus.clear();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.view()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(focus.count(), 1);
}

TEST_F(ListViewTest, ClearEmptiesTheListAndCutsRowsLoose)
{
    addRows({"a.htm"});
    ComPtr<ListItem> a = list.ListItems().Item(1);
    // Clear empties both the collection and the widget and cuts every held row loose, so calling
    // Selected on a then raises 35605.
    list.ListItems().Clear();
    EXPECT_EQ(list.ListItems().Count(), 0);
    EXPECT_EQ(list.view()->topLevelItemCount(), 0);
    EXPECT_EQ(raisedBy([&] { a->Selected(); }).number, 35605);
}

TEST_F(ListViewTest, RowsCrossDispatchWithTheirSubItems)
{
    addRows({"a.htm"});
    // The row crosses as IDispatch. The SubItems put passes the sub-item number and then the
    // value, and the get passes the number as an extra argument.
    ComPtr<com::IDispatch> row = list.ListItems().Item(1).as<com::IDispatch>();
    ASSERT_TRUE(row);
    com::Variant args[2] = {com::Variant(int32_t(1)), com::Variant("/x")};
    row->Invoke(row->GetIDOfName("SubItems"), com::InvokeKind::PropertyPut, args);
    EXPECT_EQ(com::getProperty(row.get(), "SubItems", int32_t(1)).toString(), "/x");
    EXPECT_EQ(com::getProperty(row.get(), "Key").toString(), "file:///web/a.htm");
}

}  // namespace
