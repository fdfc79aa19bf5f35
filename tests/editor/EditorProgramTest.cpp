#include "SampleWeb.h"
#include "TestAddIn.h"

#include "support/TestPaths.h"

#include "com/Registry.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// The webeditor program itself: started on a small web with the test add-in registered. The
// add-in, told by $EDITORTEST_QUIT, checks the running application, clicks its own command and
// ends the program once it runs.
TEST(EditorProgramTest, ProgramConnectsTheAddInRunsItsCommandAndDisconnectsItAtExit)
{
    TestAddIn addIn;
    SampleWeb web;
    TestAddIn::addEntry(TestAddIn::ConnectProgId);
    com::Registry::instance().sync();

    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("EDITORTEST_QUIT"), QStringLiteral("1"));
    env.insert(QStringLiteral("EDITORTEST_LOG"), addIn.logPath());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.setProcessEnvironment(env);
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(testsupport::binDir() + QStringLiteral("/webeditor"), {web.path()});
    ASSERT_TRUE(editor.waitForStarted());
    // A generous bound that only a hung editor reaches.
    ASSERT_TRUE(editor.waitForFinished(60000)) << "webeditor did not end";
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);

    const QStringList calls = addIn.calls();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_TRUE(calls[0].startsWith("OnConnection EditorTest.Connect mode=1 app=0x")) << calls[0].toStdString();
    EXPECT_EQ(calls.mid(1), (QStringList{
                                "OnStartupComplete EditorTest.Connect",
                                "Running same=True",
                                "ActiveWeb open",
                                "Click id=1 ctrl=Editor Test... cancel=False byref=True",
                                "OnBeginShutdown EditorTest.Connect",
                                "OnDisconnection EditorTest.Connect mode=0",
                                "InstanceEvent EditorTest.Connect id=1 mode=0",
                            }));
}

}  // namespace
