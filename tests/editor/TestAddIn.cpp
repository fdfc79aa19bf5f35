/*
 * Handles the test add-in from the test process. The constructor registers the server library,
 * clears the add-ins key and sets EDITORTEST_LOG to calls.log inside its own temporary folder.
 * addEntry then lists an add-in under that key for the editor to load, and calls reads back the
 * lines the add-in appended. The constructor has to run before addEntry because it removes the
 * key, and the destructor removes the key again and unsets the variable.
 */
#include "TestAddIn.h"

#include "support/TestPaths.h"

#include "host/Extensibility.h"

#include "com/Activation.h"
#include "com/Registry.h"

#include <QFile>

namespace {
QString addinsKey()
{
    return QString::fromLatin1(host::AddinsKey);
}
}  // namespace

TestAddIn::TestAddIn()
{
    com::registerServer(libraryPath());
    // Entries left by an earlier test are removed, so the editor loads only the entries this test
    // adds.
    com::Registry::instance().removeKey(addinsKey());
    // The variable is set in this process's environment, so an add-in loaded here writes to this
    // object's log, and so does a child started with the system environment.
    qputenv("EDITORTEST_LOG", logPath().toLocal8Bit());
}

TestAddIn::~TestAddIn()
{
    com::Registry::instance().removeKey(addinsKey());
    qunsetenv("EDITORTEST_LOG");
}

QString TestAddIn::libraryPath()
{
    return testsupport::binDir() + QStringLiteral("/libeditortestaddin.so");
}

void TestAddIn::addEntry(const QString& progId, int loadBehavior)
{
    com::Registry& registry = com::Registry::instance();
    // Entries sit one level under the add-ins key, separated by a backslash. For example,
    // ConnectProgId gives addinsKey() + "\EditorTest.Connect".
    const QString key = addinsKey() + QLatin1Char('\\') + progId;
    registry.setValue(key, QStringLiteral("FriendlyName"), progId + QStringLiteral(" (test)"));
    registry.setValue(key, QStringLiteral("Description"), QStringLiteral("Test add-in %1").arg(progId));
    registry.setValue(key, QStringLiteral("LoadBehavior"), loadBehavior);
}

void TestAddIn::registerClassWithMissingLibrary(const QString& progId)
{
    com::Registry& registry = com::Registry::instance();
    const QString clsid = QStringLiteral("{6E0D39A4-2B61-4C55-9E0A-5F0C1E7D2AFF}");
    // Three entries are written: ProgID to CLSID, CLSID to an InprocServer32 path named
    // libeditortestaddin-missing.so, and CLSID back to ProgID. A lookup by ProgID therefore
    // reaches a class whose library path is that file.
    registry.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\") + progId + QStringLiteral("\\CLSID"), QString(), clsid);
    registry.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\") + clsid + QStringLiteral("\\InprocServer32"), QString(),
                      testsupport::binDir() + QStringLiteral("/libeditortestaddin-missing.so"));
    registry.setValue(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\") + clsid + QStringLiteral("\\ProgID"), QString(), progId);
}

QStringList TestAddIn::calls() const
{
    QFile file(logPath());
    // If the add-in has logged nothing yet, the file does not exist, and the result is an empty
    // list rather than an error.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline that logCall writes, so each
    // entry in the list is one logged call.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList TestAddIn::callsStartingWith(const QString& prefix) const
{
    QStringList result;
    for (const QString& line : calls()) {
        if (line.startsWith(prefix))
            result.append(line);
    }
    return result;
}
