/*
 * Reads, writes and deletes per-user text settings as registry values under a key built from
 * application and section. Each write and delete is followed by sync.
 */
#include "Settings.h"

#include "ControlErrors.h"

#include <com/Registry.h>

namespace controls {

QString Settings::registryKey(const QString& application, const QString& section)
{
    // The two-argument arg fills both markers in one pass, so a % sign inside application is not
    // read as a marker for section.
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\%1\\%2").arg(application, section);
}

QString Settings::GetSetting(const QString& application, const QString& section, const QString& key,
                             const QString& defaultValue)
{
    const QVariant value = com::Registry::instance().value(registryKey(application, section), key);
    // An invalid variant means no such value; a stored empty string is valid and comes back empty,
    // not as the default.
    return value.isValid() ? value.toString() : defaultValue;
}

void Settings::SaveSetting(const QString& application, const QString& section, const QString& key, const QString& value)
{
    // An empty name would be the key's default value, which no setting is.
    if (application.isEmpty() || section.isEmpty() || key.isEmpty())
        throw ControlErrors::invalidArgument();
    com::Registry& registry = com::Registry::instance();
    registry.setValue(registryKey(application, section), key, value);
    registry.sync();
}

void Settings::DeleteSetting(const QString& application, const QString& section, const QString& key)
{
    com::Registry& registry = com::Registry::instance();
    const QString path = registryKey(application, section);
    if (key.isEmpty()) {
        if (!registry.keyExists(path))
            throw ControlErrors::invalidArgument();
        registry.removeKey(path);
    } else {
        // Names match regardless of case, so deleting "Width" finds a value stored as "width".
        if (!registry.valueNames(path).contains(key, Qt::CaseInsensitive))
            throw ControlErrors::invalidArgument();
        registry.removeValue(path, key);
    }
    registry.sync();
}

}  // namespace controls
