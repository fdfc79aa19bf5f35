/*
 * Creates registered classes from in-process server libraries. A class id or ProgID is looked up
 * under HKEY_CLASSES_ROOT, the InprocServer32 path is loaded once per process into a table keyed
 * by canonical path, and DllGetClassObject supplies the class factory. The same table serves the
 * registration entry points, module resources and type libraries, and freeUnusedLibraries drops
 * entries whose libraries unload. Failures are thrown as Error with an HRESULT and a message
 * naming the class and library, preferring any description the module left.
 */
#include "Activation.h"

#include "Registry.h"
#include "RunningObjectTable.h"
#include "Server.h"
#include "ServerLibrary.h"

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <memory>

namespace com {

namespace {

const QString ClassesRoot = QStringLiteral("HKEY_CLASSES_ROOT\\");

// The loaded server libraries of the process, by canonical path.
std::map<QString, std::unique_ptr<ServerLibrary>>& libraries()
{
    // A function-local static, created on first use; entries live until freeUnusedLibraries erases
    // them.
    static std::map<QString, std::unique_ptr<ServerLibrary>> table;
    return table;
}

QString canonicalPath(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so the absolute path serves as the key
    // instead.
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// Loads a library once per process; throws CO_E_DLLNOTFOUND naming `what` (a class or the file).
ServerLibrary& loadLibrary(const QString& path, const QString& what)
{
    // Existence is checked before the table is touched, so a missing file gets no entry.
    if (!QFileInfo(path).isFile())
        throw Error(CO_E_DLLNOTFOUND, QStringLiteral("%1: the server library \"%2\" does not exist.").arg(what, path));
    auto& table = libraries();
    auto& slot = table[canonicalPath(path)];
    // Spellings of one file share one ServerLibrary. load is called on every use, also for an
    // entry already present.
    if (!slot)
        slot = std::make_unique<ServerLibrary>(canonicalPath(path));
    if (!slot->load())
        throw Error(CO_E_DLLNOTFOUND, QStringLiteral("%1: the server library \"%2\" cannot be loaded: %3").arg(what, path, slot->errorString()));
    return *slot;
}

// "SylvaneLib.ucTree {…}" when the class has a ProgID, else its class id.
QString className(const Guid& clsid)
{
    const QString progId = progIdFromClassId(clsid);
    return progId.isEmpty() ? QStringLiteral("Class %1").arg(clsid.toString())
                            : QStringLiteral("Class %1 (%2)").arg(progId, clsid.toString());
}

// The module's own description when it left one, else a fallback.
QString moduleError(const QString& fallback)
{
    const QString d = lastErrorDescription();
    return d.isEmpty() ? fallback : d;
}

QString hex(HRESULT hr)
{
    // The cast to unsigned prints a failure code as eight hex digits, not as a negative number.
    return QString::asprintf("0x%08X", uint32_t(hr));
}

// Reads and checks what the registry says about the class before anything is loaded.
QString serverPathOf(const Guid& clsid)
{
    const QString key = ClassesRoot + QStringLiteral("CLSID\\") + clsid.toString();
    Registry& reg = Registry::instance();
    // The class key is checked before its InprocServer32 value, so "not registered" and "no
    // library" get different messages, both with REGDB_E_CLASSNOTREG.
    if (!reg.keyExists(key))
        throw Error(REGDB_E_CLASSNOTREG, QStringLiteral("%1 is not registered.").arg(className(clsid)));
    const QString path = reg.value(key + QStringLiteral("\\InprocServer32")).toString();
    if (path.isEmpty())
        throw Error(REGDB_E_CLASSNOTREG, QStringLiteral("%1 has no server library registered.").arg(className(clsid)));
    return path;
}

void callRegistration(const QString& libraryPath, const char* exportName)
{
    ServerLibrary& lib = loadLibrary(libraryPath, QStringLiteral("The module \"%1\"").arg(libraryPath));
    auto fn = lib.resolve<DllRegisterServerFn>(exportName);
    if (!fn)
        throw Error(E_FAIL, QStringLiteral("The module \"%1\" was loaded but the entry-point %2 was not found.")
                                .arg(libraryPath, QLatin1String(exportName)));
    // The description is cleared before the call, so text left by an earlier call is not reported
    // for this one.
    setLastErrorDescription(QString());
    const HRESULT hr = fn();
    if (failed(hr))
        throw Error(hr, QStringLiteral("The module \"%1\" was loaded but the call to %2 failed with error code %3: %4")
                            .arg(libraryPath, QLatin1String(exportName), hex(hr), moduleError(QStringLiteral("no description"))));
}

QString latestVersion(const QStringList& versions)
{
    auto number = [](const QString& v) {
        const QStringList parts = v.split(QLatin1Char('.'));
        // Versions are read as "major.minor" in hex and compared as number pairs. Example: "10.0"
        // is (16,0) and beats "2.0" (2,0), though "2.0" sorts higher as text. Missing parts count
        // as 0.
        return std::pair(parts.value(0).toInt(nullptr, 16), parts.value(1).toInt(nullptr, 16));
    };
    auto it = std::max_element(versions.cbegin(), versions.cend(), [&](const QString& a, const QString& b) { return number(a) < number(b); });
    // An empty list gives "", which the caller reports as not registered.
    return it == versions.cend() ? QString() : *it;
}

}  // namespace

Guid classIdFromProgId(const QString& progIdOrClsid)
{
    const QString name = progIdOrClsid.trimmed();
    Guid clsid;
    // Text starting with "{" is parsed as a class id and never looked up as a ProgID.
    if (name.startsWith(QLatin1Char('{'))) {
        if (!Guid::tryParse(name, clsid))
            throw Error(CO_E_CLASSSTRING, QStringLiteral("Invalid class string \"%1\".").arg(progIdOrClsid));
        return clsid;
    }
    // An empty name is not looked up in the registry.
    const QString text = name.isEmpty() ? QString() : Registry::instance().value(ClassesRoot + name + QStringLiteral("\\CLSID")).toString();
    if (!Guid::tryParse(text, clsid))
        throw Error(CO_E_CLASSSTRING, QStringLiteral("Invalid class string: no class is registered as \"%1\".").arg(progIdOrClsid));
    return clsid;
}

QString progIdFromClassId(const Guid& clsid)
{
    return Registry::instance().value(ClassesRoot + QStringLiteral("CLSID\\") + clsid.toString() + QStringLiteral("\\ProgID")).toString();
}

ComPtr<IUnknown> createInstance(const Guid& clsid)
{
    const QString path = serverPathOf(clsid);
    ServerLibrary& lib = loadLibrary(path, className(clsid));
    auto getClassObject = lib.resolve<DllGetClassObjectFn>("DllGetClassObject");
    if (!getClassObject)
        throw Error(CLASS_E_CLASSNOTAVAILABLE,
                    QStringLiteral("%1: the server library \"%2\" has no DllGetClassObject.").arg(className(clsid), path));
    setLastErrorDescription(QString());
    ComPtr<IClassFactory> factory;
    const HRESULT hr = getClassObject(clsid, IClassFactory::iid, factory.putVoid());
    // A success code with no factory also fails, reported as CLASS_E_CLASSNOTAVAILABLE.
    if (failed(hr) || !factory)
        throw Error(failed(hr) ? hr : CLASS_E_CLASSNOTAVAILABLE,
                    QStringLiteral("%1: %2").arg(className(clsid), moduleError(QStringLiteral("the server library \"%1\" does not provide the class.").arg(path))));
    ComPtr<IUnknown> object;
    factory->CreateInstance(IUnknown::iid, object.putVoid());
    return object;
}

ComPtr<IUnknown> createObject(const QString& progIdOrClsid)
{
    return createInstance(classIdFromProgId(progIdOrClsid));
}

ComPtr<IUnknown> getObject(const QString& path, const QString& className)
{
    // Only running objects found by class name are offered; any path is refused.
    if (!path.isEmpty())
        throw Error(MK_E_UNAVAILABLE, QStringLiteral("Cannot bind to \"%1\": only running objects are available.").arg(path));
    if (ComPtr<IUnknown> running = RunningObjectTable::instance().find(className))
        return running;
    throw Error(MK_E_UNAVAILABLE, QStringLiteral("No object of class \"%1\" is running.").arg(className));
}

void freeUnusedLibraries()
{
    auto& table = libraries();
    // erase returns the next iterator, so the walk goes on; libraries still in use keep their
    // entries.
    for (auto it = table.begin(); it != table.end();) {
        if (it->second->unloadIfUnused())
            it = table.erase(it);
        else
            ++it;
    }
}

bool isLibraryLoaded(const QString& path)
{
    const auto& table = libraries();
    auto it = table.find(canonicalPath(path));
    // Asks without loading, so a library never loaded, or unloaded, reports false.
    return it != table.end() && it->second->state() == ServerLibrary::State::Loaded;
}

void registerServer(const QString& libraryPath)
{
    callRegistration(libraryPath, "DllRegisterServer");
}

void unregisterServer(const QString& libraryPath)
{
    callRegistration(libraryPath, "DllUnregisterServer");
}

const ModuleResources* loadModuleResources(const QString& libraryPath)
{
    ServerLibrary& lib = loadLibrary(libraryPath, QStringLiteral("The module \"%1\"").arg(libraryPath));
    auto fn = lib.resolve<DllGetResourcesFn>("DllGetResources");
    if (!fn)
        throw Error(E_FAIL, QStringLiteral("The module \"%1\" carries no resources (no DllGetResources).").arg(libraryPath));
    return fn();
}

const TypeLibInfo* loadRegisteredTypeLib(const Guid& libid, const QString& version)
{
    Registry& reg = Registry::instance();
    const QString key = ClassesRoot + QStringLiteral("TypeLib\\") + libid.toString();
    // When no version is given, the highest registered one is used.
    const QString v = version.isEmpty() ? latestVersion(reg.subKeys(key)) : version;
    // The path is read from the locale-neutral "0" subkey under the win32 key.
    const QString path = v.isEmpty() ? QString() : reg.value(key + QLatin1Char('\\') + v + QStringLiteral("\\0\\win32")).toString();
    if (path.isEmpty())
        throw Error(TYPE_E_LIBNOTREGISTERED, QStringLiteral("The type library %1%2 is not registered.")
                                                 .arg(libid.toString(), version.isEmpty() ? QString() : QStringLiteral(" version ") + version));
    const ModuleResources* resources = loadModuleResources(path);
    // The loaded module must hold the requested libid; otherwise it counts as not registered.
    if (!resources || !resources->typeLib || resources->typeLib->libid != libid)
        throw Error(TYPE_E_LIBNOTREGISTERED, QStringLiteral("The module \"%1\" does not hold the type library %2.").arg(path, libid.toString()));
    return resources->typeLib;
}

}  // namespace com
