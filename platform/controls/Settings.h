#pragma once

#include <com/Export.h>

#include <QString>

namespace controls {

// The per-user settings store of applications, kept in the registry under
// "HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>", one value
// per key. Values are text.
class PLATFORM_EXPORT Settings {
public:
    static QString GetSetting(const QString& application, const QString& section, const QString& key,
                              const QString& defaultValue = {});
    // Written through to the registry file; throws com::Error when it cannot be written.
    static void SaveSetting(const QString& application, const QString& section, const QString& key, const QString& value);
    // Removes one key, or the whole section when key is empty. A missing one fails with 5.
    static void DeleteSetting(const QString& application, const QString& section, const QString& key = {});

    static QString registryKey(const QString& application, const QString& section);
};

}  // namespace controls
