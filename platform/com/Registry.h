#pragma once

#include "Export.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;

namespace com {

// The per-user registry: one hierarchical store in one file, kept with QSettings.
// Its path is $ORVEX_REGISTRY, else <user configuration folder>/orvex/registry.ini.
// Keys are written with "\" separators as on the real platform
// ("HKEY_CURRENT_USER\Software\Microsoft\Office\FrontPage\Addins\Tagwright.Connect");
// the value name "" is the key's default value. Key names compare case-insensitively.
class PLATFORM_EXPORT Registry {
public:
    static constexpr const char* EnvironmentVariable = "ORVEX_REGISTRY";

    // The process-wide view; reopened when the environment variable changes (tests).
    static Registry& instance();
    static QString defaultPath();

    QString path() const;

    bool keyExists(const QString& key) const;
    QVariant value(const QString& key, const QString& name = QString(), const QVariant& fallback = {}) const;
    void setValue(const QString& key, const QString& name, const QVariant& value);
    void removeValue(const QString& key, const QString& name);
    // Removes the key with all its values and subkeys.
    void removeKey(const QString& key);
    QStringList subKeys(const QString& key) const;
    QStringList valueNames(const QString& key) const;
    // Writes pending changes to the file; throws com::Error when the file cannot be written.
    void sync();
    // Every change is written at once; between beginUpdate and endUpdate the changes are
    // written together by endUpdate (registration writes a few dozen values).
    void beginUpdate();
    void endUpdate();

    ~Registry();

private:
    Registry();
    void reopenIfMoved() const;
    // Throws the write fault before anything is changed, so a failed write leaves no trace.
    void checkWritable() const;
    void written();
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace com
