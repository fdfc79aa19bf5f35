/*
 * Runs a whole EditorSession with test add-ins registered, checking how they are connected,
 * reported, given commands under Tools and disconnected. Each test registers entries through
 * TestAddIn before building the session and then calls start. The session gets either a Reported
 * collector or the default message-box reporter. The tests then read the AddInManager entries, the
 * Qt submenus under Tools and the calls the add-in recorded. Disconnection is checked only after
 * shutdown, since that is when the add-in hears of it. The last tests also check the window's web
 * tree and open-pages list, and they save screenshots under the build tree.
 */
#include "SampleWeb.h"
#include "TestAddIn.h"

#include "EditorSession.h"
#include "MenuBarControl.h"

#include "support/TestPaths.h"

#include "host/HostFolder.h"
#include "host/HostWeb.h"

#include "com/Activation.h"
#include "com/EventSource.h"
#include "com/Registry.h"

#include "controls/MessageBoxRecorder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

using com::ComPtr;
using com::Variant;
using namespace host;

namespace {

// Formats a pointer as 0x followed by unpadded lowercase hex, to match the app= text the add-in
// records in its OnConnection call.
QString pointerText(const void* p)
{
    return QStringLiteral("0x%1").arg(quintptr(p), 0, 16);
}

// The actions of the popups under Tools, by the popup's title.
QList<QMenu*> toolsPopups(EditorWindow& window)
{
    // Only actions that carry a submenu count, so plain commands directly under Tools are skipped.
    QList<QMenu*> popups;
    for (QAction* a : window.toolsMenu()->actions()) {
        if (QMenu* m = QMenu::menuInAction(a))
            popups.append(m);
    }
    return popups;
}

// Compares the full text, mnemonic ampersands included, and returns the first match or null when
// no action matches.
QAction* actionCaptioned(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

// Keeps only the second argument of each report, so tests can count failures and compare each one
// with an entry's errorString.
struct Reported {
    QStringList texts;
    AddInManager::Reporter reporter()
    {
        // The lambda captures this, so the Reported object must outlive every session holding the
        // reporter; each test keeps it in scope around its session.
        return [this](const QString&, const QString& text) { texts.append(text); };
    }
};

class AddInLoadingTest : public ::testing::Test {
protected:
    TestAddIn addIn;
    Reported reported;
    SampleWeb sampleWeb;
};

TEST_F(AddInLoadingTest, RegisteredAddInIsConnectedGetsItsCommandUnderToolsAndIsDisconnectedAtExit)
{
    // The entry is registered before start so that start finds and connects it.
    TestAddIn::addEntry(TestAddIn::ConnectProgId);
    EditorSession session(reported.reporter());
    session.start(sampleWeb.path());
    // The application is formatted through its IUnknown pointer, the identity the expected app=
    // text is compared with.
    const QString app = pointerText(static_cast<com::IUnknown*>(session.application()));

    // Connected at start-up with the application, in start-up mode, with its AddIn object.
    EXPECT_EQ(addIn.calls(), (QStringList{
                                 QStringLiteral("OnConnection EditorTest.Connect mode=1 app=%1 instance=EditorTest.Connect custom=0").arg(app),
                                 "OnStartupComplete EditorTest.Connect",
                             }));
    const AddInManager::Entry* entry = session.addIns().find(TestAddIn::ConnectProgId);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->state, AddInManager::State::Connected);
    EXPECT_EQ(entry->errorString, "");
    // Connect reads true from the instance while it is connected and false after shutdown, as
    // checked further down.
    EXPECT_TRUE(entry->instance->Connect());
    EXPECT_EQ(entry->instance->Description(), "Test add-in EditorTest.Connect");
    EXPECT_TRUE(reported.texts.isEmpty());

    // Its command is under Tools in the popup tagged "ORVEX".
    const QList<QMenu*> popups = toolsPopups(session.window());
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups[0]->title(), "&Orvex Add-ins");
    QAction* command = actionCaptioned(popups[0], "Editor Test...");
    ASSERT_NE(command, nullptr);

    // The user's click reaches the add-in's Click handler with the button and CancelDefault by reference.
    command->trigger();
    // One recorded Click carries the button id, its caption, the incoming CancelDefault value and
    // whether it came by reference.
    EXPECT_EQ(addIn.callsStartingWith("Click"), QStringList{"Click id=1 ctrl=Editor Test... cancel=False byref=True"});

    // While the editor runs, the application is the running "FrontPage.Application".
    ComPtr<com::IUnknown> running = com::getObject(QString(), QString::fromLatin1(HostApplicationProgId));
    EXPECT_TRUE(com::sameObject(running, ComPtr<WebApplication>(session.application())));

    // Calls recorded before shutdown are skipped, so only the shutdown sequence is compared.
    const int before = addIn.calls().size();
    session.shutdown();
    EXPECT_EQ(addIn.calls().mid(before), (QStringList{
                                              "OnBeginShutdown EditorTest.Connect",
                                              "OnDisconnection EditorTest.Connect mode=0",
                                              "InstanceEvent EditorTest.Connect id=1 mode=0",
                                          }));
    EXPECT_EQ(entry->state, AddInManager::State::Disconnected);
    EXPECT_FALSE(entry->instance->Connect());
    // After shutdown the lookup must throw MK_E_UNAVAILABLE; if it returns normally, the test
    // fails.
    try {
        com::getObject(QString(), QString::fromLatin1(HostApplicationProgId));
        ADD_FAILURE() << "the application is still running after shutdown";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.code(), com::MK_E_UNAVAILABLE);
    }
}

// One failure case: the ProgId to register, whether its class is registered with a library that
// can't be loaded, and text the error must contain.
struct FailingAddIn {
    const char* progId;
    bool classWithMissingLibrary;
    const char* causeContains;
};

TEST_F(AddInLoadingTest, FailingAddInIsReportedAndTheEditorGoesOnWithTheOthers)
{
    // Three ways to fail: the add-in refuses to connect, its class names a shared library that
    // isn't on disk, or no class is registered for the ProgId at all.
    const FailingAddIn cases[] = {
        {"EditorTest.Refusing", false, "EditorTest.Refusing refuses to connect."},
        {"EditorTest.NoLibrary", true, "libeditortestaddin-missing.so"},
        {"EditorTest.NotRegistered", false, "EditorTest.NotRegistered"},
    };
    for (const FailingAddIn& c : cases) {
        SCOPED_TRACE(c.progId);
        // Clearing the add-ins key lets each case start without the previous iteration's entries.
        com::Registry::instance().removeKey(QString::fromLatin1(AddinsKey));
        if (c.classWithMissingLibrary)
            TestAddIn::registerClassWithMissingLibrary(c.progId);
        TestAddIn::addEntry(c.progId);
        // A working add-in is registered next to the failing one to show that a failure doesn't
        // keep the others from connecting.
        TestAddIn::addEntry(TestAddIn::ConnectProgId);
        Reported seen;
        EditorSession session(seen.reporter());
        session.start();

        const AddInManager::Entry* failed = session.addIns().find(c.progId);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->state, AddInManager::State::Failed);
        EXPECT_TRUE(failed->errorString.contains(c.causeContains)) << failed->errorString.toStdString();
        EXPECT_TRUE(failed->errorString.contains(c.progId)) << failed->errorString.toStdString();
        // A failed entry holds no object.
        EXPECT_FALSE(failed->object);
        // Exactly one report per start, and it is the failing entry's errorString unchanged.
        ASSERT_EQ(seen.texts.size(), 1);
        EXPECT_EQ(seen.texts[0], failed->errorString);

        const AddInManager::Entry* good = session.addIns().find(TestAddIn::ConnectProgId);
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->state, AddInManager::State::Connected);
        session.shutdown();
        // A failed add-in is never told of the shutdown.
        EXPECT_TRUE(addIn.callsStartingWith(QStringLiteral("OnDisconnection %1").arg(c.progId)).isEmpty());
    }
}

TEST_F(AddInLoadingTest, DefaultReporterShowsTheFailureWithoutStoppingTheStart)
{
    TestAddIn::addEntry(TestAddIn::RefusingProgId);
    // The recorder must exist before start so the default reporter's box is captured for
    // inspection.
    controls::MessageBoxRecorder boxes;
    EditorSession session;
    session.start(sampleWeb.path());
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, session.addIns().find(TestAddIn::RefusingProgId)->errorString);
    EXPECT_TRUE(boxes.messages()[0].text.contains("refuses to connect")) << boxes.messages()[0].text.toStdString();
    EXPECT_EQ(boxes.messages()[0].icon, controls::MessageBox::Exclamation);
    EXPECT_NE(session.application()->ActiveWeb(), nullptr);  // the start went on to open the web
}

struct LoadBehaviorCase {
    int loadBehavior;
    bool loaded;
};

TEST_F(AddInLoadingTest, OnlyAddInsWithLoadBehaviorThreeAreLoadedAtStart)
{
    // Only LoadBehavior 3 loads at start; 0, 1, 2 and 9 must leave neither an entry nor a Tools
    // popup.
    const LoadBehaviorCase cases[] = {{3, true}, {0, false}, {1, false}, {2, false}, {9, false}};
    for (const LoadBehaviorCase& c : cases) {
        SCOPED_TRACE(c.loadBehavior);
        TestAddIn::addEntry(TestAddIn::ConnectProgId, c.loadBehavior);
        EditorSession session(reported.reporter());
        session.start();
        EXPECT_EQ(session.addIns().find(TestAddIn::ConnectProgId) != nullptr, c.loaded);
        EXPECT_EQ(toolsPopups(session.window()).size(), c.loaded ? 1 : 0);
    }
}

struct ExistingPopup {
    const char* tag;
    int popupsAfter;
};

TEST_F(AddInLoadingTest, AddInSharesAToolsPopupTaggedExactlyOrvex)
{
    // The tag match is exact and case-sensitive. Only a popup tagged in capitals is reused,
    // leaving one popup afterwards. Lower-case, mixed-case or empty tags make the add-in add its
    // own, leaving two.
    const ExistingPopup cases[] = {{"ORVEX", 1}, {"orvex", 2}, {"Orvex", 2}, {"", 2}};
    for (const ExistingPopup& c : cases) {
        SCOPED_TRACE(c.tag);
        TestAddIn::addEntry(TestAddIn::ConnectProgId);
        EditorSession session(reported.reporter());
        // Another add-in's popup, there before this one connects.
        ComPtr<CommandBarControls> tools = session.application()
                                               ->CommandBars()
                                               .query<CommandBars>()
                                               ->Item(Variant("menu bar"))
                                               ->Controls()
                                               ->Item(Variant("Tools"))
                                               ->Controls();
        // The other popup is added with Temporary set before start, so it is already under Tools
        // when the add-in connects.
        ComPtr<CommandBarControl> other = tools->Add(Variant(int32_t(msoControlPopup)), {}, {}, {}, Variant(true));
        other->SetCaption("Other");
        other->SetTag(c.tag);
        other->Controls()->Add(Variant(int32_t(msoControlButton)), {}, {}, {}, Variant(true))->SetCaption("Other command");
        session.start();

        const QList<QMenu*> popups = toolsPopups(session.window());
        ASSERT_EQ(popups.size(), c.popupsAfter);
        // Whether reused or newly added after the other popup, the add-in's popup is the last one
        // under Tools.
        QMenu* orvex = popups.last();
        EXPECT_EQ(orvex->title(), "&Orvex Add-ins");
        EXPECT_NE(actionCaptioned(orvex, "Editor Test..."), nullptr);
        // The other add-in's command shows up in the same menu only when the popup was shared.
        EXPECT_EQ(actionCaptioned(orvex, "Other command") != nullptr, c.popupsAfter == 1);
    }
}

TEST_F(AddInLoadingTest, WindowShowsTheWebAndTheOpenPages)
{
    EditorSession session(reported.reporter());
    session.start(sampleWeb.path());
    EditorWindow& window = session.window();
    ComPtr<HostWeb> web = session.application()->ActiveWeb();
    ASSERT_NE(web, nullptr);
    // The title names the web by the last component of its folder path.
    EXPECT_TRUE(window.windowTitle().contains(QDir(sampleWeb.path()).dirName())) << window.windowTitle().toStdString();

    // The tree holds the web's root with its folders (first) and files.
    auto* model = qobject_cast<QStandardItemModel*>(window.webView()->model());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->rowCount(), 1);
    QStandardItem* root = model->item(0);
    QStringList shown;
    for (int i = 0; i < root->rowCount(); ++i)
        shown << root->child(i)->text();
    QStringList expected;
    // Names are percent-decoded before comparing, since the tree shows decoded names.
    for (const ComPtr<HostFolder>& f : web->RootFolder()->Folders())
        expected << QUrl::fromPercentEncoding(f->Name().toUtf8());
    const auto files = web->RootFolder()->Files();
    for (const ComPtr<HostFile>& f : files)
        expected << QUrl::fromPercentEncoding(f->Name().toUtf8());
    EXPECT_EQ(shown, expected);
    // The sample web's root holds five entries, folders first.
    EXPECT_EQ(expected.size(), 5);
    const int hidden = int(shown.indexOf("_private"));
    ASSERT_GE(hidden, 0);
    EXPECT_EQ(root->child(hidden)->foreground().color(), QColor(Qt::gray));  // a hidden folder of the web
    const int products = int(shown.indexOf("products"));
    ASSERT_GE(products, 0);
    ASSERT_EQ(root->child(products)->rowCount(), 1);
    EXPECT_EQ(root->child(products)->child(0)->text(), "list.htm");
    // Because folders come first, row folderCount is the first file's row.
    const int folderCount = int(expected.size() - files.size());

    // Activating a page's row opens it; the list of open pages follows.
    window.webView()->activated(root->child(folderCount)->index());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(session.application()->pageWindowCount(), 1);
    ASSERT_EQ(window.pagesView()->model()->rowCount(), 1);
    // The open page's row text ends with the first file's name.
    EXPECT_TRUE(window.pagesView()->model()->index(0, 0).data().toString().endsWith(files[0]->Name()));

    window.show();
    window.webView()->expandAll();
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString shotPath = testsupport::binDir() + QStringLiteral("/../screenshots/webeditor.png");
    QDir().mkpath(QFileInfo(shotPath).absolutePath());
    // The screenshot goes to a screenshots folder next to the binary directory, which mkpath
    // creates when it's absent.
    EXPECT_TRUE(shot.save(shotPath));
}

}  // namespace

namespace {

// The window on the project's sample web with the test add-in connected, saved for a look.
TEST_F(AddInLoadingTest, SampleWebWindowAndToolsMenuScreenshots)
{
    // This test uses the project's sample web in the source tree and is skipped when that folder
    // isn't there.
    const QString webPath = testsupport::sourceDir() + QStringLiteral("/examples/web");
    if (!QFileInfo(webPath).isDir())
        GTEST_SKIP() << "no sample web at " << webPath.toStdString();
    TestAddIn::addEntry(TestAddIn::ConnectProgId);
    EditorSession session(reported.reporter());
    session.start(webPath);
    EditorWindow& window = session.window();
    ComPtr<HostWeb> web = session.application()->ActiveWeb();
    ASSERT_NE(web, nullptr);
    const auto files = web->RootFolder()->Files();
    // At least two files are needed so that two pages can be opened and the pages list shows two
    // rows.
    ASSERT_GE(files.size(), 2u);
    files[0]->OpenPage(PageViewNormal);
    files[1]->OpenPage(PageViewNormal);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.pagesView()->model()->rowCount(), 2);

    window.show();
    window.webView()->expandAll();
    const QString dir = testsupport::binDir() + QStringLiteral("/../screenshots/");
    QDir().mkpath(dir);
    EXPECT_TRUE(window.grab().save(dir + QStringLiteral("webeditor-sample-web.png")));

    // The menus are popped up at fixed offsets from the window so that grab renders them as shown,
    // and both are closed at the end so no popup outlives the test.
    window.toolsMenu()->popup(window.mapToGlobal(QPoint(40, 20)));
    // value(0) gives null when Tools has no submenu, which the assertion then catches.
    QMenu* orvex = toolsPopups(window).value(0);
    ASSERT_NE(orvex, nullptr);
    orvex->popup(window.mapToGlobal(QPoint(200, 40)));
    EXPECT_TRUE(window.toolsMenu()->grab().save(dir + QStringLiteral("webeditor-tools-menu.png")));
    EXPECT_TRUE(orvex->grab().save(dir + QStringLiteral("webeditor-orvex-popup.png")));
    orvex->close();
    window.toolsMenu()->close();
}

}  // namespace
