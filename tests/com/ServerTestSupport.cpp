/*
 * Gives the tests the canonical paths of the built server libraries and a flat dump of a registry
 * subtree. It also offers probes into the dynamic loader that report whether a library is mapped
 * and what its exported counters say, without loading it.
 */
#include "ServerTestSupport.h"

#include <support/TestPaths.h>

#include <com/Registry.h>

#include <QFileInfo>

#include <dlfcn.h>

namespace comtest {

QString serverPath()
{
    // canonicalFilePath resolves links and is empty when the file does not exist.
    return QFileInfo(testsupport::binDir() + QStringLiteral("/libcomtestserver.so")).canonicalFilePath();
}

QString brokenPath()
{
    return QFileInfo(testsupport::binDir() + QStringLiteral("/libcomtestbroken.so")).canonicalFilePath();
}

QStringList registryDump(const QString& key)
{
    com::Registry& reg = com::Registry::instance();
    QStringList lines;
    // A key's values come before its subkeys, depth first, so two dumps of an unchanged tree
    // compare equal line for line.
    for (const QString& name : reg.valueNames(key))
        lines << QStringLiteral("%1|%2=%3").arg(key, name, reg.value(key, name).toString());
    for (const QString& sub : reg.subKeys(key))
        lines << registryDump(key + QLatin1Char('\\') + sub);
    return lines;
}

namespace {
int callCounter(const char* name)
{
    // RTLD_NOLOAD gives a handle only if the library is already loaded, so an unloaded server
    // reports 0 and is not loaded by the probe. dlclose drops the reference this dlopen took, and
    // a missing symbol gives -1.
    void* handle = dlopen(serverPath().toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return 0;
    auto fn = reinterpret_cast<int (*)()>(dlsym(handle, name));
    const int n = fn ? fn() : -1;
    dlclose(handle);
    return n;
}
}  // namespace

int serverConstructed() { return callCounter("comtest_constructed"); }
int serverDestroyed() { return callCounter("comtest_destroyed"); }

bool mappedInProcess(const QString& path)
{
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

}  // namespace comtest
