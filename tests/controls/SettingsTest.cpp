/*
 * Tests string settings stored by application, section and key: reading with a default, writing
 * through to the registry-style file com::Registry keeps, overwriting, deleting, and refusing
 * empty names. Each test uses names of its own, so no test reads values another one wrote, even
 * though they share one file.
 */
#include "ErrorNumber.h"

#include <controls/Settings.h>

#include <com/Registry.h>

#include <QSettings>

#include <gtest/gtest.h>

using controls::Settings;
using controlstest::raisedBy;

namespace {

TEST(SettingsTest, MissingValueReadsAsTheDefault)
{
    EXPECT_EQ(Settings::GetSetting("Orvex Tagwright", "Settings", "NeverWritten", "False"), "False");
    // Without a default, a missing value reads as an empty string.
    EXPECT_EQ(Settings::GetSetting("Orvex Tagwright", "Settings", "NeverWritten"), "");
}

TEST(SettingsTest, SavedValueIsInTheRegistryFileUnderTheProgramSettingsKey)
{
    Settings::SaveSetting("Orvex Tagwright", "Settings", "AutoParse", "True");
    EXPECT_EQ(Settings::GetSetting("Orvex Tagwright", "Settings", "AutoParse", "False"), "True");
    // Settings sit under this fixed key path, with the application and the section added as its
    // last two parts.
    const QString key = "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Orvex Tagwright\\Settings";
    EXPECT_EQ(com::Registry::instance().value(key, "AutoParse").toString(), "True");

    // A fresh reader of the same file sees it: the value was written through.
    const QString path = com::Registry::instance().path();
    // A separate QSettings on the same path rereads the file, so finding the value there shows it
    // reached disk. Keys are matched by suffix and regardless of case, so the test does not depend
    // on how the registry path is laid out as INI groups.
    QSettings fresh(path, QSettings::IniFormat);
    bool found = false;
    for (const QString& k : fresh.allKeys())
        if (k.endsWith("AutoParse", Qt::CaseInsensitive) && fresh.value(k).toString() == "True")
            found = true;
    EXPECT_TRUE(found) << path.toStdString();
}

TEST(SettingsTest, OverwriteAndDelete)
{
    Settings::SaveSetting("App", "Sec", "K", "one");
    Settings::SaveSetting("App", "Sec", "K", "two");
    EXPECT_EQ(Settings::GetSetting("App", "Sec", "K"), "two");
    Settings::DeleteSetting("App", "Sec", "K");
    EXPECT_EQ(Settings::GetSetting("App", "Sec", "K", "gone"), "gone");
    // Deleting a key that is already gone raises 5 instead of passing silently.
    EXPECT_EQ(raisedBy([] { Settings::DeleteSetting("App", "Sec", "K"); }).number, 5);
}

TEST(SettingsTest, ApplicationsAndSectionsAreSeparate)
{
    Settings::SaveSetting("App1", "S", "K", "a");
    Settings::SaveSetting("App2", "S", "K", "b");
    Settings::SaveSetting("App1", "T", "K", "c");
    EXPECT_EQ(Settings::GetSetting("App1", "S", "K"), "a");
    EXPECT_EQ(Settings::GetSetting("App2", "S", "K"), "b");
    EXPECT_EQ(Settings::GetSetting("App1", "T", "K"), "c");
}

TEST(SettingsTest, EmptyNamesAreRefused)
{
    // An empty application name or an empty key name raises 5.
    EXPECT_EQ(raisedBy([] { Settings::SaveSetting("", "S", "K", "v"); }).number, 5);
    EXPECT_EQ(raisedBy([] { Settings::SaveSetting("A", "S", "", "v"); }).number, 5);
}

}  // namespace
