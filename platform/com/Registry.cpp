#include "Registry.h"

#include "Error.h"
#include "OwnedString.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace com {

// Layout in the file: a registry key is a QSettings group, one group per key name; a value is a
// QSettings key whose name starts with "@" ("@" alone is the default value). Names are escaped
// so that "/" and a leading "@" in a key name cannot be taken for structure, and values never
// share a path with subkeys (removing a key then never takes a value of its parent with it).
// QSettings compares case-sensitively, so every name is looked up case-insensitively here and
// keeps the case in which it was first written.

namespace {

QString escapeName(QString s)
{
    s.replace(QLatin1Char('%'), QLatin1String("%25"));
    s.replace(QLatin1Char('/'), QLatin1String("%2F"));
    s.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return s;
}

QString unescapeName(QString s)
{
    s.replace(QLatin1String("%5C"), QLatin1String("\\"));
    s.replace(QLatin1String("%2F"), QLatin1String("/"));
    s.replace(QLatin1String("%25"), QLatin1String("%"));
    return s;
}

QString escapeKeyName(const QString& name)
{
    QString s = escapeName(name);
    if (s.startsWith(QLatin1Char('@')))
        s.replace(0, 1, QLatin1String("%40"));
    return s;
}

QString unescapeKeyName(QString s)
{
    if (s.startsWith(QLatin1String("%40")))
        s.replace(0, 3, QLatin1String("@"));
    return unescapeName(s);
}

QString storedValueName(const QString& name) { return QLatin1Char('@') + escapeName(name); }

bool isValueName(const QString& stored) { return stored.startsWith(QLatin1Char('@')); }

QString valueNameOf(const QString& stored) { return unescapeName(stored.mid(1)); }

QStringList keyParts(const QString& key)
{
    return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString currentPath()
{
    const QByteArray env = qgetenv(Registry::EnvironmentVariable);
    return env.isEmpty() ? Registry::defaultPath() : QString::fromLocal8Bit(env);
}

}  // namespace

struct Registry::Private {
    QString path;
    std::unique_ptr<QSettings> settings;

    void open(const QString& p)
    {
        path = p;
        settings = std::make_unique<QSettings>(p, QSettings::IniFormat);
    }

    // Children of a group, stored names.
    QStringList childGroups(const QString& group) const
    {
        settings->beginGroup(group);
        QStringList r = settings->childGroups();
        settings->endGroup();
        return r;
    }
    QStringList childKeys(const QString& group) const
    {
        settings->beginGroup(group);
        QStringList r = settings->childKeys();
        settings->endGroup();
        return r;
    }

    // The stored group of a key, matching each name case-insensitively. Names not yet present
    // keep the case given; found is false then.
    QString resolveKey(const QString& key, bool* found = nullptr) const
    {
        QString group;
        bool all = true;
        for (const QString& part : keyParts(key)) {
            QString stored = escapeKeyName(part);
            if (all) {
                const QStringList children = childGroups(group);
                auto it = std::find_if(children.cbegin(), children.cend(), [&](const QString& c) {
                    return c.compare(stored, Qt::CaseInsensitive) == 0;
                });
                if (it != children.cend())
                    stored = *it;
                else
                    all = false;
            }
            group += (group.isEmpty() ? QString() : QStringLiteral("/")) + stored;
        }
        if (found)
            *found = all && !group.isEmpty();
        return group;
    }

    // The stored path of a value of a resolved group; empty when absent.
    QString findValue(const QString& group, const QString& name) const
    {
        const QString wanted = storedValueName(name);
        for (const QString& k : childKeys(group)) {
            if (k.compare(wanted, Qt::CaseInsensitive) == 0)
                return group + QLatin1Char('/') + k;
        }
        return QString();
    }

    int updateDepth = 0;  // inside beginUpdate/endUpdate: writes wait for endUpdate
    bool pending = false;

    // Picks up what other processes wrote since the last look (not while our writes wait,
    // since a sync would write them).
    void refresh() const
    {
        if (updateDepth == 0)
            settings->sync();
    }
};

Registry::Registry() : d(std::make_unique<Private>())
{
    d->open(currentPath());
}

Registry::~Registry() = default;

Registry& Registry::instance()
{
    static Registry registry;
    registry.reopenIfMoved();
    return registry;
}

QString Registry::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/orvex/registry.ini");
}

void Registry::reopenIfMoved() const
{
    const QString p = currentPath();
    if (p != d->path)
        d->open(p);
}

QString Registry::path() const
{
    return d->path;
}

bool Registry::keyExists(const QString& key) const
{
    d->refresh();
    bool found = false;
    d->resolveKey(key, &found);
    return found;
}

QVariant Registry::value(const QString& key, const QString& name, const QVariant& fallback) const
{
    d->refresh();
    bool found = false;
    const QString group = d->resolveKey(key, &found);
    if (!found)
        return fallback;
    const QString stored = d->findValue(group, name);
    return stored.isEmpty() ? fallback : d->settings->value(stored, fallback);
}

void Registry::setValue(const QString& key, const QString& name, const QVariant& value)
{
    checkWritable();
    d->refresh();
    const QString group = d->resolveKey(key);
    if (group.isEmpty())
        throw Error(E_INVALIDARG, QStringLiteral("A registry value needs a key."));
    QString stored = d->findValue(group, name);
    if (stored.isEmpty())
        stored = ownedCopy(group + QLatin1Char('/') + storedValueName(name));
    d->settings->setValue(stored, ownedCopy(value));
    written();
}

void Registry::removeValue(const QString& key, const QString& name)
{
    checkWritable();
    d->refresh();
    bool found = false;
    const QString group = d->resolveKey(key, &found);
    if (!found)
        return;
    const QString stored = d->findValue(group, name);
    if (stored.isEmpty())
        return;
    d->settings->remove(stored);
    written();
}

void Registry::removeKey(const QString& key)
{
    checkWritable();
    d->refresh();
    bool found = false;
    const QString group = d->resolveKey(key, &found);
    if (!found)
        return;
    d->settings->remove(group);
    written();
}

QStringList Registry::subKeys(const QString& key) const
{
    d->refresh();
    bool found = false;
    const QString group = d->resolveKey(key, &found);
    if (!found && !keyParts(key).isEmpty())
        return {};
    QStringList r;
    for (const QString& g : d->childGroups(group))
        r << unescapeKeyName(g);
    return r;
}

QStringList Registry::valueNames(const QString& key) const
{
    d->refresh();
    bool found = false;
    const QString group = d->resolveKey(key, &found);
    if (!found)
        return {};
    QStringList r;
    for (const QString& k : d->childKeys(group)) {
        if (isValueName(k))
            r << valueNameOf(k);
    }
    return r;
}

namespace {
// Why the registry file cannot be written, or empty when it can.
QString unwritableCause(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return QStringLiteral("its folder does not exist and cannot be made");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("access denied");
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("its folder is not writable");
    return QString();
}

Error writeFault(const QString& path, const QString& cause)
{
    return Error(STG_E_WRITEFAULT, QStringLiteral("The registry file \"%1\" cannot be written: %2.").arg(path, cause));
}
}  // namespace

void Registry::checkWritable() const
{
    const QString cause = unwritableCause(d->path);
    if (!cause.isEmpty())
        throw writeFault(d->path, cause);
}

void Registry::written()
{
    d->pending = true;
    if (d->updateDepth == 0)
        sync();
}

void Registry::beginUpdate()
{
    checkWritable();
    ++d->updateDepth;
}

void Registry::endUpdate()
{
    if (d->updateDepth > 0 && --d->updateDepth == 0 && d->pending)
        sync();
}

void Registry::sync()
{
    d->pending = false;
    checkWritable();
    d->settings->sync();
    if (d->settings->status() == QSettings::NoError)
        return;
    // QSettings keeps an error once met; a fresh instance starts clean for the next write.
    d->open(d->path);
    throw writeFault(d->path, QStringLiteral("the file could not be saved"));
}

}  // namespace com
