#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The test add-in library seen from the tests: registers it, lists add-ins for the editor to
// load, and reads back the calls the add-in logged.
class TestAddIn {
public:
    static constexpr const char* ConnectProgId = "EditorTest.Connect";
    static constexpr const char* RefusingProgId = "EditorTest.Refusing";

    // Registers the library into this process's registry and points the add-in's log at a fresh file.
    TestAddIn();
    // Forgets every add-in entry, so the next test starts with none.
    ~TestAddIn();

    static QString libraryPath();
    // An add-in entry as the editor reads it.
    static void addEntry(const QString& progId, int loadBehavior = 3);
    // A class whose server library does not exist.
    static void registerClassWithMissingLibrary(const QString& progId);

    QString logPath() const { return m_dir.filePath(QStringLiteral("calls.log")); }
    QStringList calls() const;
    // The logged lines that begin with prefix.
    QStringList callsStartingWith(const QString& prefix) const;

private:
    QTemporaryDir m_dir;
};
