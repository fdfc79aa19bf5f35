/*
 * These gtest cases check the form controls. They cover StatusBar panels, ProgressBar values and
 * drawn step through a parameterised table, ListBox positions, TextBox Change and Locked
 * behaviour, CheckBox Click, and a Label's caption and colour. A fixture places two command
 * buttons and a text box on a TwipsForm to test Enter and Esc. Raised errors are compared by
 * number, using raisedBy from ErrorNumber.h.
 */
#include "ErrorNumber.h"

#include <controls/CheckBox.h>
#include <controls/CommandButton.h>
#include <controls/Label.h>
#include <controls/ListBox.h>
#include <controls/ProgressBar.h>
#include <controls/StatusBar.h>
#include <controls/TextBox.h>
#include <controls/Twips.h>
#include <controls/TwipsForm.h>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using controlstest::raisedBy;

namespace {

// Panels are numbered from 1, and the third argument to AddPanel sets the tooltip.
TEST(StatusBarTest, PanelsCountFromOneWithTextTipAndWidth)
{
    controls::StatusBar bar;
    bar.resize(600, 20);
    bar.AddPanel("Ready", 3200);
    bar.AddPanel("0", 400, "Files queued for addition of script link.");
    ASSERT_EQ(bar.PanelCount(), 2);
    EXPECT_EQ(bar.Panels(1).Text(), "Ready");
    EXPECT_EQ(bar.Panels(2).ToolTipText(), "Files queued for addition of script link.");
    bar.Panels(2).setText("7");
    EXPECT_EQ(bar.Panels(2).Text(), "7");
    // Panels lie side by side, each as wide as its width in twips.
    EXPECT_EQ(bar.Panels(1).geometry().x(), 0);
    // The second panel starts where the first ends, at the pixel width of 3200 twips.
    EXPECT_EQ(bar.Panels(2).geometry().x(), controls::Twips::toPixelsX(3200));
    EXPECT_EQ(bar.Panels(2).width(), controls::Twips::toPixelsX(400));
    // With two panels, both 0 and 3 lie outside the range and raise 35600.
    for (int bad : {0, 3})
        EXPECT_EQ(raisedBy([&] { bar.Panels(bad); }).number, 35600) << bad;
}

// shownStep runs on a scale of 0 to 10000. For example, 5 in 0..10, 1.5 in 0..3 and 150 in
// 100..200 all give 5000. Value reads back as set even when the bar clamps it, as AboveMax shows:
// 25 reads 25 while the bar shows 10000.
struct ProgressCase {
    const char* name;
    float min, max, value;
    int shownStep;
};

class ProgressBarTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressBarTest, ValueReadsAsSetAndTheBarShowsItClamped)
{
    const ProgressCase& c = GetParam();
    controls::ProgressBar bar;
    bar.setMin(c.min);
    bar.setMax(c.max);
    bar.setValue(c.value);
    EXPECT_EQ(bar.Min(), c.min);
    EXPECT_EQ(bar.Max(), c.max);
    EXPECT_EQ(bar.Value(), c.value);
    EXPECT_EQ(bar.shownStep(), c.shownStep);
}

// The last argument names each case after its name field, so the names must be unique and valid
// gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Values, ProgressBarTest,
                         ::testing::Values(ProgressCase{"Zero", 0, 10, 0, 0}, ProgressCase{"Half", 0, 10, 5, 5000},
                                           ProgressCase{"Fraction", 0, 3, 1.5f, 5000},
                                           ProgressCase{"Full", 0, 10, 10, 10000},
                                           ProgressCase{"AboveMax", 0, 10, 25, 10000},
                                           ProgressCase{"BelowMin", 5, 10, 1, 0},
                                           ProgressCase{"EmptyRange", 0, 0, 3, 0},
                                           ProgressCase{"MaxBelowMin", 10, 5, 7, 0},
                                           ProgressCase{"OffsetRange", 100, 200, 150, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListBoxTest, EntriesFromZeroWithErrorsOutOfRange)
{
    controls::ListBox box;
    box.AddItem("a");
    box.AddItem("c");
    // AddItem with an index inserts before that position, so "b" lands between "a" and "c".
    box.AddItem("b", 1);
    ASSERT_EQ(box.ListCount(), 3);
    EXPECT_EQ(box.List(0), "a");
    EXPECT_EQ(box.List(1), "b");
    EXPECT_EQ(box.List(2), "c");
    box.RemoveItem(0);
    EXPECT_EQ(box.ListCount(), 2);
    EXPECT_EQ(box.List(0), "b");
    // With two entries, removing at 2 or -1, reading entry 2 and inserting at 4 each raise error
    // 5; the count checked afterwards shows that none of them changed the list.
    for (auto call : std::vector<std::function<void()>>{[&] { box.RemoveItem(2); }, [&] { box.RemoveItem(-1); },
                                                         [&] { box.List(2); }, [&] { box.AddItem("x", 4); }})
        EXPECT_EQ(raisedBy(call).number, 5);
    EXPECT_EQ(box.ListCount(), 2);
    box.Clear();
    EXPECT_EQ(box.ListCount(), 0);
}

TEST(TextBoxTest, ChangeOnlyWhenTheTextReallyChanges)
{
    controls::TextBox box;
    QSignalSpy changes(&box, &controls::TextBox::Change);
    box.setText("js/a.js");
    // Setting the same text again raises no Change, but clearing to an empty string does count as
    // a change.
    box.setText("js/a.js");
    EXPECT_EQ(changes.count(), 1);
    box.setText("js/b.js");
    EXPECT_EQ(changes.count(), 2);
    box.setText("");
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(box.Text(), "");
}

TEST(TextBoxTest, LockedRefusesTypingButNotCode)
{
    controls::TextBox box;
    box.setLocked(true);
    // Typing while the box is locked leaves it empty, and code can still set the text. After
    // unlocking, typed text is appended after "from code".
    QTest::keyClicks(&box, "typed");
    EXPECT_EQ(box.Text(), "");
    box.setText("from code");
    EXPECT_EQ(box.Text(), "from code");
    box.setLocked(false);
    QTest::keyClicks(&box, "!");
    EXPECT_EQ(box.Text(), "from code!");
}

TEST(CheckBoxTest, ClickIsRaisedForChangesFromCodeAndFromTheUser)
{
    controls::CheckBox box;
    box.setCaption("AutoParse");
    QSignalSpy clicks(&box, &controls::CheckBox::Click);
    // A change made from code raises Click just as a user's click does. click() then toggles the
    // value from 1 to 0, and 3 is out of range and raises 380.
    box.setValue(1);
    EXPECT_EQ(box.Value(), 1);
    EXPECT_EQ(clicks.count(), 1);
    box.setValue(1);  // no change, no click
    EXPECT_EQ(clicks.count(), 1);
    box.click();  // the user's click
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(raisedBy([&] { box.setValue(3); }).number, 380);
}

TEST(LabelTest, CaptionAndColour)
{
    controls::Label label;
    label.setCaption("Script file to link:");
    label.setForeColor(Qt::gray);
    EXPECT_EQ(label.Caption(), "Script file to link:");
    EXPECT_EQ(label.ForeColor(), QColor(Qt::gray));
}

class FormKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form and its children are sized in twips. The form is shown and exposed before any
        // keys are sent, and focus goes to the text box so Return and Escape start there.
        form.setClientSizeTwips(5625, 4500);
        ok = new controls::CommandButton(&form);
        ok->setCaption("OK");
        ok->setDefault(true);
        cancel = new controls::CommandButton(&form);
        cancel->setCaption("Cancel");
        cancel->setCancel(true);
        text = new controls::TextBox(&form);
        form.place(cancel, 2955, 3975, 1215, 405);
        form.place(ok, 4290, 3960, 1215, 405);
        form.place(text, 105, 165, 5295, 345);
        form.show();
        // ASSERT_TRUE in SetUp stops the test if the window is never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        text->setFocus();
    }

    controls::TwipsForm form;
    controls::CommandButton* ok;
    controls::CommandButton* cancel;
    controls::TextBox* text;
};

TEST_F(FormKeysTest, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    QSignalSpy okClicks(ok, &controls::CommandButton::Click);
    QSignalSpy cancelClicks(cancel, &controls::CommandButton::Click);
    // Return in the text box clicks the default button only.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(okClicks.count(), 1);
    EXPECT_EQ(cancelClicks.count(), 0);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks.count(), 1);
    // Esc leaves closing to the button's handler.
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormKeysTest, EscOnADisabledCancelButtonDoesNothing)
{
    QSignalSpy cancelClicks(cancel, &controls::CommandButton::Click);
    // A disabled cancel button ignores Esc, and the form stays open.
    cancel->setEnabled(false);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks.count(), 0);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormKeysTest, ChildrenArePlacedInTwips)
{
    EXPECT_EQ(form.size(), QSize(controls::Twips::toPixelsX(5625), controls::Twips::toPixelsY(4500)));
    // toPixels with four twip values gives the rectangle that geometry() is compared with.
    EXPECT_EQ(ok->geometry(), controls::Twips::toPixels(4290, 3960, 1215, 405));
    // setCancel(true) is what makes this button the form's cancel button.
    EXPECT_EQ(form.cancelButton(), cancel);
}

}  // namespace
