/*
 * Checks that SetWindowZOrder moves a widget's top-level window into and out of the always-on-top
 * band without hiding, moving or resizing it. The band is seen two ways: through
 * WindowOrder::isTopmost and through the window handle's stay-on-top flag. The cases cover a shown
 * window and a hidden one whose state must carry over to its later show. They also cover a modal
 * dialog whose exec loop must survive the change, places other than the two constants, a null
 * widget, and a child widget that stands for its window.
 */
#include <controls/TwipsForm.h>
#include <controls/WindowOrder.h>

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using controls::HWND_NOTOPMOST;
using controls::HWND_TOPMOST;
using controls::SetWindowZOrder;
using controls::WindowOrder;

namespace {

TEST(WindowOrderTest, ShownWindowEntersAndLeavesTheBandInPlace)
{
    QDialog dialog;
    dialog.setGeometry(120, 90, 300, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect before = dialog.geometry();

    SetWindowZOrder(&dialog, HWND_TOPMOST);
    EXPECT_TRUE(WindowOrder::isTopmost(&dialog));
    EXPECT_TRUE(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());
    // In Qt, changing window flags on a shown widget hides it, so these checks confirm the widget
    // is shown again in the same place.
    EXPECT_EQ(dialog.geometry(), before);

    SetWindowZOrder(&dialog, HWND_NOTOPMOST);
    EXPECT_FALSE(WindowOrder::isTopmost(&dialog));
    EXPECT_FALSE(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.geometry(), before);
}

TEST(WindowOrderTest, HiddenWindowKeepsItsPlaceAndShowsInTheBand)
{
    QDialog dialog;
    dialog.setGeometry(40, 50, 200, 100);
    // Called while the dialog is hidden, the state is recorded without showing or moving it, and
    // it turns into the stay-on-top flag once the dialog is shown.
    SetWindowZOrder(&dialog, HWND_TOPMOST);
    EXPECT_TRUE(WindowOrder::isTopmost(&dialog));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.geometry(), QRect(40, 50, 200, 100));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(WindowOrderTest, AModalDialogKeepsRunningWhenItsPlaceChanges)
{
    controls::TwipsForm dialog;
    dialog.setClientSizeTwips(3000, 2000);
    bool stillVisible = false;
    // The zero-delay timer fires inside exec's event loop, so both changes happen while the dialog
    // runs modally, and done(42) then ends exec with that code.
    QTimer::singleShot(0, [&] {
        SetWindowZOrder(&dialog, HWND_TOPMOST);
        SetWindowZOrder(&dialog, HWND_NOTOPMOST);
        stillVisible = dialog.isVisible();
        dialog.done(42);
    });
    EXPECT_EQ(dialog.exec(), 42);
    EXPECT_TRUE(stillVisible);
}

TEST(WindowOrderTest, OtherPlacesAndNoWindowAreIgnored)
{
    QDialog dialog;
    // Neither 0, 1 nor -3 is one of the two constants, so each call must leave the dialog outside
    // the band.
    for (int place : {0, 1, -3})
        SetWindowZOrder(&dialog, place);
    EXPECT_FALSE(WindowOrder::isTopmost(&dialog));
    // A null widget must be ignored rather than crash.
    SetWindowZOrder(nullptr, HWND_TOPMOST);
}

TEST(WindowOrderTest, AChildWidgetNamesItsWindow)
{
    QDialog dialog;
    QWidget child(&dialog);
    SetWindowZOrder(&child, HWND_TOPMOST);
    EXPECT_TRUE(WindowOrder::isTopmost(&dialog));
}

}  // namespace
