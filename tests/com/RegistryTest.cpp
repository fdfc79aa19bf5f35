/*
 * Tests the file-backed Registry singleton. The file it uses follows an environment variable, and
 * keys and value names match without regard to case while keeping the case first written. The
 * default value sits under the empty name, apart from subkeys and odd value names, and missing
 * values yield a fallback. Data survives switching files, and an unwritable file raises an error.
 * RegistryFile points the variable at a temporary file and restores the earlier value on
 * destruction, so nested instances switch files in stack order.
 */
#include <com/Error.h>
#include <com/Registry.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using com::Registry;

namespace {

// Points the process registry at a file of its own for one test, and back afterwards.
class RegistryFile {
public:
    // The old value is captured before it is overwritten so the destructor can restore it. m_dir
    // is constructed before the body runs, so path() already names a file inside it.
    RegistryFile() : m_previous(qgetenv(Registry::EnvironmentVariable))
    {
        qputenv(Registry::EnvironmentVariable, path().toLocal8Bit());
    }
    ~RegistryFile() { qputenv(Registry::EnvironmentVariable, m_previous); }
    // Each instance owns a distinct temporary directory, so two RegistryFiles never share a file.
    QString path() const { return m_dir.path() + QStringLiteral("/registry.ini"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

const QString AddinKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\FrontPage\\Addins\\Tagwright.Connect");

}  // namespace

TEST(Registry, FollowsTheEnvironmentVariable)
{
    RegistryFile file;
    // instance() is expected to report the file named by the variable as it is now, which is what
    // lets the nested RegistryFile below redirect it.
    EXPECT_EQ(Registry::instance().path(), file.path());
    {
        RegistryFile other;
        EXPECT_EQ(Registry::instance().path(), other.path());
        // This write goes to the inner file only. Once the inner RegistryFile is destroyed the
        // outer file is current again and must not contain the key.
        Registry::instance().setValue(AddinKey, QStringLiteral("LoadBehavior"), 3);
    }
    // The first file never saw the write made while the other was current.
    EXPECT_EQ(Registry::instance().path(), file.path());
    EXPECT_FALSE(Registry::instance().keyExists(AddinKey));
}

TEST(Registry, KeysAndValueNamesMatchWithoutRegardToCaseAndKeepTheirCase)
{
    RegistryFile file;
    Registry& reg = Registry::instance();
    reg.setValue(AddinKey, QStringLiteral("FriendlyName"), QStringLiteral("Orvex Tagwright"));
    // The same key and value name in upper case address the existing value, so this overwrites it
    // instead of adding a second one.
    reg.setValue(AddinKey.toUpper(), QStringLiteral("FRIENDLYNAME"), QStringLiteral("Changed"));

    EXPECT_EQ(reg.value(AddinKey.toLower(), QStringLiteral("friendlyname")).toString(), QStringLiteral("Changed"));
    // Listing still gives the spelling from the first write, and the lower-case parent path finds
    // the subkey under its original case.
    EXPECT_EQ(reg.valueNames(AddinKey), QStringList{QStringLiteral("FriendlyName")});
    EXPECT_EQ(reg.subKeys(QStringLiteral("hkey_current_user\\software\\microsoft\\office\\frontpage\\addins")),
              QStringList{QStringLiteral("Tagwright.Connect")});
    // An intermediate key is found without regard to case, while a sibling that was never written
    // does not exist.
    EXPECT_TRUE(reg.keyExists(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("HKEY_CURRENT_USER\\Software\\Other")));
}

TEST(Registry, DefaultValueIsTheEmptyNameAndDistinctFromSubkeysAndOtherValues)
{
    RegistryFile file;
    Registry& reg = Registry::instance();
    const QString key = QStringLiteral("HKEY_CLASSES_ROOT\\SylvaneLib.ucTree");
    // A null name addresses the key's default value. The following writes add a subkey CLSID, a
    // value also named CLSID, and value names containing @, slashes, a backslash and a percent
    // escape, all of which must stay distinct.
    reg.setValue(key, QString(), QStringLiteral("ucTree"));
    reg.setValue(key + QStringLiteral("\\CLSID"), QString(), QStringLiteral("{1}"));
    reg.setValue(key, QStringLiteral("CLSID"), QStringLiteral("a value named like the subkey"));
    reg.setValue(key, QStringLiteral("@"), QStringLiteral("at"));
    reg.setValue(key, QStringLiteral("a/b\\c%2F"), QStringLiteral("slashes"));

    EXPECT_EQ(reg.value(key).toString(), QStringLiteral("ucTree"));
    EXPECT_EQ(reg.value(key, QStringLiteral("@")).toString(), QStringLiteral("at"));
    EXPECT_EQ(reg.value(key, QStringLiteral("a/b\\c%2F")).toString(), QStringLiteral("slashes"));
    // The subkey's default value is kept apart from the parent's value named CLSID set above.
    EXPECT_EQ(reg.value(key + QStringLiteral("\\CLSID")).toString(), QStringLiteral("{1}"));

    // Removing the subkey leaves the parent's value of the same name.
    reg.removeKey(key + QStringLiteral("\\clsid"));
    EXPECT_FALSE(reg.keyExists(key + QStringLiteral("\\CLSID")));
    EXPECT_EQ(reg.value(key, QStringLiteral("CLSID")).toString(), QStringLiteral("a value named like the subkey"));

    // After removing the null-named value, the default reads as an invalid QVariant and only the
    // three named values remain.
    reg.removeValue(key, QString());
    EXPECT_FALSE(reg.value(key).isValid());
    QStringList names = reg.valueNames(key);
    // Sorted because the order valueNames returns is not part of what is checked.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("@"), QStringLiteral("CLSID"), QStringLiteral("a/b\\c%2F")}));
}

TEST(Registry, MissingValueGivesTheFallback)
{
    RegistryFile file;
    Registry& reg = Registry::instance();
    // With no key at all the fallback 7 is returned, and it still is once the key exists holding
    // another value. Listing a subkey that was never written gives empty lists.
    EXPECT_EQ(reg.value(AddinKey, QStringLiteral("LoadBehavior"), 7).toInt(), 7);
    reg.setValue(AddinKey, QStringLiteral("Description"), QStringLiteral("x"));
    EXPECT_EQ(reg.value(AddinKey, QStringLiteral("LoadBehavior"), 7).toInt(), 7);
    EXPECT_TRUE(reg.subKeys(AddinKey + QStringLiteral("\\Nothing")).isEmpty());
    EXPECT_TRUE(reg.valueNames(AddinKey + QStringLiteral("\\Nothing")).isEmpty());
}

TEST(Registry, PersistsAcrossReopen)
{
    RegistryFile file;
    Registry::instance().setValue(AddinKey, QStringLiteral("LoadBehavior"), 3);
    Registry::instance().setValue(AddinKey, QStringLiteral("FriendlyName"), QStringLiteral("Orvex Tagwright"));
    {
        RegistryFile elsewhere;
        // An inner file that was never written shows none of the outer file's keys.
        EXPECT_FALSE(Registry::instance().keyExists(AddinKey));
    }
    // Back on the first file: a fresh open reads what was written.
    EXPECT_EQ(Registry::instance().value(AddinKey, QStringLiteral("loadbehavior")).toInt(), 3);
    EXPECT_EQ(Registry::instance().value(AddinKey, QStringLiteral("FriendlyName")).toString(), QStringLiteral("Orvex Tagwright"));
}

TEST(Registry, UnwritableFileIsAnErrorNamingTheFile)
{
    QTemporaryDir dir;
    // A plain file stands where a directory is needed, so the registry path beneath it can never
    // be created.
    QFile blocker(dir.path() + QStringLiteral("/notAFolder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The variable is set by hand rather than with RegistryFile, whose path would be writable, and
    // is restored at the end.
    const QByteArray previous = qgetenv(Registry::EnvironmentVariable);
    const QString path = blocker.fileName() + QStringLiteral("/registry.ini");
    qputenv(Registry::EnvironmentVariable, path.toLocal8Bit());
    try {
        Registry::instance().setValue(AddinKey, QStringLiteral("LoadBehavior"), 3);
        ADD_FAILURE() << "no error";
    } catch (const com::Error& e) {
        // The error's description must contain the full file path, and its code must be a failure
        // HRESULT.
        EXPECT_TRUE(e.description().contains(path)) << e.what();
        EXPECT_TRUE(com::failed(e.code()));
    }
    // The failed write is not kept in memory either.
    EXPECT_FALSE(Registry::instance().keyExists(AddinKey));
    qputenv(Registry::EnvironmentVariable, previous);
}
