/*
 * Builds a form with a checkable tree, a two-column list, a four-panel status bar and a progress
 * bar, each placed in twips. The form is grabbed and saved as a PNG in a screenshots folder next
 * to the binaries. The image list is filled and set on the tree before any node names its keys.
 * The last check ties the progress bar's position to the status bar's fourth panel.
 */
#include <controls/ImageList.h>
#include <controls/ListView.h>
#include <controls/ProgressBar.h>
#include <controls/StatusBar.h>
#include <controls/TreeView.h>
#include <controls/TwipsForm.h>

#include <support/TestPaths.h>

#include <QDir>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using com::ComPtr;
using controls::Nodes;

namespace {

QPixmap icon(const QColor& fill, const QColor& mark)
{
    // A 16 by 16 icon on a transparent background: a black-edged box in the fill colour with a 5
    // by 5 mark inside, so each image key gets a distinct picture.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setBrush(fill);
    painter.setPen(Qt::black);
    painter.drawRect(1, 3, 13, 11);
    painter.fillRect(5, 6, 5, 5, mark);
    return p;
}

// A small form with every list control the dialogs use, saved where a developer can look at it.
TEST(ScreenshotTest, FormWithTreeListStatusAndProgress)
{
    controls::TwipsForm form;
    form.setWindowTitle("Controls");
    // The client area is 7020 by 4290 twips. The status bar, placed at y 3990 with height 300,
    // ends exactly at the bottom edge.
    form.setClientSizeTwips(7020, 4290);

    controls::ImageList images;
    images.Add("Web", icon(QColor(70, 130, 220), Qt::green));
    images.Add("Closed", icon(QColor(240, 200, 60), QColor(240, 200, 60)));
    images.Add("Open", icon(QColor(250, 220, 120), Qt::white));
    images.Add("Page", icon(Qt::white, Qt::blue));
    images.Add("Script", icon(Qt::white, Qt::darkYellow));

    auto* tree = new controls::TreeView;
    tree->setImageList(&images);
    tree->setCheckBoxes(true);
    form.place(tree, 120, 120, 3000, 3000);
    // With no relationship, ROOT becomes a top-level node. Later adds name ROOT or js as the
    // relative to hang children under them.
    tree->Nodes().Add("ROOT", "file:///srv/web", "Web", "Web");
    tree->Nodes().Add("ROOT", Nodes::tvwChild, "js", "js", "Closed", "Open");
    tree->Nodes().Add("js", Nodes::tvwChild, "js/a.js", "a.js", "Script", "Script");
    tree->Nodes().Add("ROOT", Nodes::tvwChild, "index.htm", "index.htm", "Page", "Page");
    // Add returns the new node, so about can be checked at once.
    ComPtr<controls::Node> about = tree->Nodes().Add("ROOT", Nodes::tvwChild, "about.htm", "about.htm", "Page", "Page");
    about->setChecked(true);
    tree->Nodes().Item("ROOT")->setExpanded(true);
    tree->Nodes().Item("js")->setExpanded(true);

    auto* list = new controls::ListView;
    form.place(list, 3240, 120, 3660, 3000);
    list->ColumnHeaders().Add("Name", 1500);
    list->ColumnHeaders().Add("Located In", 2000);
    list->ListItems().Add(0, "file:///srv/web/index.htm", "index.htm")->setSubItems(1, "/");
    list->ListItems().Add(0, "file:///srv/web/docs/a.htm", "a.htm")->setSubItems(1, "/docs");

    auto* status = new controls::StatusBar;
    form.place(status, 0, 3990, 7020, 300);
    status->AddPanel("Ready", 3200);
    status->AddPanel("1", 400, "Files queued for addition of script link.");
    status->AddPanel("0", 400, "Files queued for removal of script link.");
    status->AddPanel(" ", 3100);
    auto* progress = new controls::ProgressBar;
    // The bar spans x 4095 to 7005 twips and starts at y 4035, inside the status bar's strip. The
    // four panel widths are 3200, 400, 400 and 3100.
    form.place(progress, 4095, 4035, 2910, 255);
    progress->setMax(10);
    progress->setValue(4);

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QPixmap shot = form.grab();
    ASSERT_FALSE(shot.isNull());
    const QString dir = testsupport::binDir() + "/../screenshots";
    // mkpath creates the folder if it is missing. save reports failure only by returning false,
    // which is why its result is checked.
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/controls_form.png"));
    // The progress bar stands over the fourth panel, as the main dialog lays it out.
    EXPECT_TRUE(status->Panels(4).geometry().translated(status->pos()).intersects(progress->geometry()));
}

}  // namespace
