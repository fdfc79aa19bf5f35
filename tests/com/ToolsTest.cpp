/*
 * Runs the built regsvr and typelib programs as child processes against the test server and the
 * broken library, checking exit status, output and the registry they leave behind. The children
 * inherit this process's environment and so use the same registry file. A registration made by
 * regsvr is therefore visible here and to a later typelib run. Each test undoes its registrations,
 * so the greeter's class key is absent when it ends.
 */
#include "ServerTestSupport.h"
#include "server/ServerIds.h"

#include <support/TestPaths.h>

#include <com/Registry.h>

#include <QProcess>

#include <gtest/gtest.h>

using comtest::serverPath;

namespace {

// exitCode stays -1 when the program times out or crashes, so both fail the exit-code check.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a built program; it inherits this process's registry through the environment.
ToolRun run(const QString& program, const QStringList& args)
{
    QProcess p;
    // The program is looked up in the build's bin directory, not on PATH.
    p.start(testsupport::binDir() + QLatin1Char('/') + program, args);
    ToolRun r;
    // A run longer than 30 seconds returns with no output read.
    if (!p.waitForFinished(30000))
        return r;
    // A crash reports -1 rather than the exit code QProcess holds for it.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// The greeter class's key under CLSID, used to check registration and its removal.
const QString ClassKey = QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\") + comtest::GreeterClsid.toString();

}  // namespace

TEST(RegsvrTool, RegistersAndUnregistersWithMessagesAndExitStatus)
{
    com::Registry& reg = com::Registry::instance();
    // Snapshot of the whole HKEY_CLASSES_ROOT tree, taken before registering so unregistration can
    // be shown to restore it exactly.
    const QStringList before = comtest::registryDump();

    ToolRun r = run(QStringLiteral("regsvr"), {serverPath()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("DllRegisterServer in %1 succeeded.").arg(serverPath()));
    // Registration records the server's canonical path as the default value of InprocServer32 and
    // adds the ProgID key.
    EXPECT_EQ(reg.value(ClassKey + QStringLiteral("\\InprocServer32")).toString(), serverPath());
    EXPECT_TRUE(reg.keyExists(QStringLiteral("HKEY_CLASSES_ROOT\\ComTestLib.Greeter")));

    r = run(QStringLiteral("regsvr"), {QStringLiteral("/u"), serverPath()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("DllUnregisterServer in %1 succeeded.").arg(serverPath()));
    EXPECT_FALSE(reg.keyExists(ClassKey));
    EXPECT_EQ(comtest::registryDump(), before);
}

TEST(RegsvrTool, ReportsFailuresAndStaysQuietWhenSilent)
{
    // Each case gives the arguments, the exit code, a text stderr must contain (or empty for no
    // stderr at all) and whether stdout must be empty.
    struct Case {
        QStringList args;
        int exitCode;
        QString errContains;  // empty: nothing on stderr
        bool outEmpty;
    };
    // /s silences the broken library's error but keeps exit code 1, a missing file is named in the
    // error, no arguments prints usage and an unknown switch is rejected. The last two cases
    // register silently and then unregister with dash switches. That order is what leaves the
    // class key absent at the end.
    const Case cases[] = {
        {{comtest::brokenPath()}, 1, QStringLiteral("refuses to register"), true},
        {{QStringLiteral("/s"), comtest::brokenPath()}, 1, QString(), true},
        {{QStringLiteral("/u"), QStringLiteral("/nonexistent/lib.so")}, 1, QStringLiteral("/nonexistent/lib.so"), true},
        {{}, 1, QStringLiteral("Usage"), true},
        {{QStringLiteral("/x"), serverPath()}, 1, QStringLiteral("Unrecognized argument"), true},
        {{QStringLiteral("/s"), serverPath()}, 0, QString(), true},
        {{QStringLiteral("-u"), QStringLiteral("-s"), serverPath()}, 0, QString(), true},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(QStringLiteral("regsvr"), c.args);
        const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << what;
        if (c.errContains.isEmpty()) {
            EXPECT_TRUE(r.err.isEmpty()) << what << ": " << r.err.toStdString();
        } else {
            EXPECT_TRUE(r.err.contains(c.errContains)) << what << ": " << r.err.toStdString();
        }
        EXPECT_EQ(r.out.isEmpty(), c.outEmpty) << what;
    }
    EXPECT_FALSE(com::Registry::instance().keyExists(ClassKey));
}

TEST(TypelibTool, PrintsTheLibraryByFileLibidAndProgId)
{
    // typelib looks up the library id and ProgID through the registry, so the server is registered
    // first and unregistered at the end.
    ASSERT_EQ(run(QStringLiteral("regsvr"), {QStringLiteral("/s"), serverPath()}).exitCode, 0);
    const QStringList expected = {
        QStringLiteral("Library ComTestLib"),
        QStringLiteral("  GUID:        ") + comtest::LibId.toString(),
        QStringLiteral("  Version:     1.2"),
        QStringLiteral("  Locale:      1033 (0x0409)"),
        QStringLiteral("  Description: \"Component runtime test server\""),
        QStringLiteral("  Greeter [creatable]"),
        QStringLiteral("    ProgID:         ComTestLib.Greeter"),
        QStringLiteral("    Default source: __Greeter"),
        QStringLiteral("  Gauge [control, creatable]"),
        QStringLiteral("  _Greeter [dual, hidden, nonextensible, oleautomation] : IDispatch"),
        QStringLiteral("  __Greeter [hidden, nonextensible, dispatchable] : IDispatch"),
        QStringLiteral("    0x68030000  propget    BSTR Name()  \"The name greeted.\""),
        QStringLiteral("    0x68030000  propput    void Name(BSTR value)  \"The name greeted.\""),
        QStringLiteral("    0x60030002  method     short Add(short a, short b)  \"Adds two 16-bit numbers.\""),
        QStringLiteral("    0x60030004  method     void Twice([ByRef] long Value)  \"Doubles the caller's variable.\""),
        QStringLiteral("    0x00000001  method     void Announced(BSTR Text, [ByRef] VARIANT_BOOL Handled)  \"Occurs when the greeter announces something.\""),
        QStringLiteral("    Grumpy = -2  \"Grumpy\""),
        QStringLiteral("  FileVersion:     1.02.0007"),
        QStringLiteral("  OLESelfRegister: yes"),
        QStringLiteral("  30000: 16 x 15, 24-bit"),
    };
    // The same listing is expected whether the library is named by file, by library id or by a
    // class ProgID. Only the presence of each expected line is checked, not their order.
    for (const QString& arg : {serverPath(), comtest::LibId.toString(), QStringLiteral("ComTestLib.Greeter")}) {
        const ToolRun r = run(QStringLiteral("typelib"), {arg});
        EXPECT_EQ(r.exitCode, 0) << arg.toStdString() << ": " << r.err.toStdString();
        const QStringList lines = r.out.split(QLatin1Char('\n'));
        for (const QString& line : expected)
            EXPECT_TRUE(lines.contains(line)) << arg.toStdString() << " lacks: " << line.toStdString();
    }
    // Members come in slot order.
    const QString out = run(QStringLiteral("typelib"), {serverPath()}).out;
    // Member order is checked by text position: Greet before Add, Add before Fail.
    EXPECT_LT(out.indexOf(QStringLiteral(" Greet(")), out.indexOf(QStringLiteral(" Add(")));
    EXPECT_LT(out.indexOf(QStringLiteral(" Add(")), out.indexOf(QStringLiteral(" Fail(")));
    ASSERT_EQ(run(QStringLiteral("regsvr"), {QStringLiteral("/u"), QStringLiteral("/s"), serverPath()}).exitCode, 0);
}

TEST(TypelibTool, UnknownNamesFailWithAMessage)
{
    // An unknown ProgID, an unregistered id, the broken library and no argument each must exit 1
    // with a message on stderr and nothing on stdout.
    const QStringList args[] = {{QStringLiteral("No.Such.Class")}, {QStringLiteral("{11111111-2222-3333-4444-555555555555}")},
                                {comtest::brokenPath()}, {}};
    for (const QStringList& a : args) {
        const ToolRun r = run(QStringLiteral("typelib"), a);
        EXPECT_EQ(r.exitCode, 1) << a.join(' ').toStdString();
        EXPECT_FALSE(r.err.trimmed().isEmpty()) << a.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}
